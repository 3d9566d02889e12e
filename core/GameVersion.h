// The build's own version number, compared with the web service's current version.
#pragma once

inline constexpr int kGameBuildVersion = 1;
