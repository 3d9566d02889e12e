// The templates the hub and the run take from the template store, built ahead of the first
// scene that needs them so that no scene switch pays for building them.
#pragma once
#include <vector>

namespace SceneTemplates {

// The templates the hub's and the run's scene builders ask for by name; the templates these
// builders ask for in turn are built with them.
const std::vector<const char*>& Roots();

// Builds every one of them that is not built yet. The builders draw no random number, print
// nothing and read only the game's tables, so a template built ahead is the one a scene would
// have built on first use.
void BuildAhead();

}  // namespace SceneTemplates
