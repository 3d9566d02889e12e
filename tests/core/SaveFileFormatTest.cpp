/*
 * Pins the save file format in both directions. Writing goes from record to save string, through
 * the scrambler and into a serialized LocalData, which must equal a stored file byte for byte;
 * reading undoes those steps down to the plain save string. The last test feeds in near misses
 * that must be refused.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "core/LocalData.h"
#include "core/PlayerSettings.h"
#include "core/SaveString.h"
#include "platform/BinaryFormatter.h"

namespace {

// Binary mode keeps the bytes untranslated. A file that cannot be opened yields an empty string,
// which shows up as a failed comparison.
std::string ReadTestFile(const std::string& name) {
  std::ifstream in(std::string(TEST_DATA_DIR) + "/" + name, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// new_save.binary was laid out byte by byte from the published record layouts: header,
// library "SpaceGame, Version=0.0.0.0, ...", class "LocalData" with one string member
// "playerLocalData", the string record (a two-byte length prefix here) and the end.
TEST(SaveFileFormat, NewRecordsFileMatchesTheGoldenBytes) {
  LocalData data;
  data.playerLocalData = SaveString::Scramble(SaveString::Write(PlayerSettings()));
  EXPECT_EQ(data.Serialize(), ReadTestFile("new_save.binary"));
}

TEST(SaveFileFormat, GoldenFileReadsBackToTheNewRecord) {
  LocalData data;
  std::string error;
  ASSERT_TRUE(LocalData::Deserialize(ReadTestFile("new_save.binary"), data, error)) << error;
  // Trailing newlines of the text file are stripped, as they are not part of the save string.
  std::string plain = ReadTestFile("new_save_plain.txt");
  while (!plain.empty() && plain.back() == '\n') plain.pop_back();
  EXPECT_EQ(SaveString::Unscramble(data.playerLocalData), plain);
}

TEST(SaveFileFormat, OnlyALocalDataObjectIsAccepted) {
  LocalData data;
  // A marker value: a refused read must leave the caller's object untouched, which the final check
  // confirms.
  data.playerLocalData = "kept";
  std::string error;
  const std::string otherClass =
      BinaryFormatter::Serialize("SpaceGame, Version=0.0.0.0, Culture=neutral, PublicKeyToken=null", "LocalArchive",
                                 {{"playerLocalData", "x"}});
  EXPECT_FALSE(LocalData::Deserialize(otherClass, data, error));
  EXPECT_FALSE(error.empty());
  const std::string otherMember = BinaryFormatter::Serialize("SpaceGame", "LocalData", {{"localStoreLine", "x"}});
  EXPECT_FALSE(LocalData::Deserialize(otherMember, data, error));
  // One byte too few and one too many are both refused, so the data must end exactly where the
  // format does.
  const std::string golden = ReadTestFile("new_save.binary");
  EXPECT_FALSE(LocalData::Deserialize(golden.substr(0, golden.size() - 1), data, error));
  EXPECT_FALSE(LocalData::Deserialize(golden + '\x0b', data, error));
  EXPECT_EQ(data.playerLocalData, "kept");
}

}  // namespace
