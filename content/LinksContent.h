// The game's outside addresses, settings of data/links.json: its page in the application
// store (the rating request) and on the social network (the hub tutorial's link).
#pragma once
#include <string>

namespace LinksContent {

struct Links {
  std::string storePage;
  std::string socialPage;
};
// Read once per call; a missing or bad entry is reported and left empty (opening it does nothing).
Links Read();

}  // namespace LinksContent
