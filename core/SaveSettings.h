// Fixed settings of the save: the scrambler's key and alphabet and the library name
// written into the binary save file. Changing any of them makes existing saves unreadable.
#pragma once

namespace SaveSettings {

// Key with which the save string is scrambled before it is stored or sent (22 ASCII characters).
inline constexpr const char kSaveKey[] = "QA6TCvY4dhKMlRdZQ9QsTX";

// The scrambler's alphabet: A-Z, a-z, 0-9, "-", "_" and "." in an order of our own, every
// character safe in a URL query. The encoder only ever produces the first 64; the 65th is
// only ever read. The web service decodes the online copy and the score message with this
// same alphabet, so both sides must change together.
inline constexpr const char kScramblerAlphabet[] =
    "pkceEKQ9jbCiYvdR7ISqnNoZ45g1fGlu_0PAUM26LFx-yWaDHmT.sOBV83wtXJzhr";

// Name of the library that holds the save file's class, as written into the binary file.
inline constexpr const char kLibraryName[] = "SpaceGame";

static_assert(sizeof(kSaveKey) - 1 == 22, "the save key has 22 characters");
static_assert(sizeof(kScramblerAlphabet) - 1 == 65, "the alphabet has 65 characters");

}  // namespace SaveSettings
