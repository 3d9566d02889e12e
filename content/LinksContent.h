// The game's outside addresses, settings of data/links.json: its page in the application
// store (the rating request) and on the social network (the hub tutorial's link).
#pragma once
#include <string>

class DataTable;

namespace LinksContent {

constexpr const char* kFile = "links.json";

struct Links {
  std::string storePage;
  std::string socialPage;
};
// Read once per call; a missing or bad entry is reported and left empty (opening it does nothing).
Links Read();
// The same from a given table, its faults recorded in it.
Links Read(DataTable& table);

}  // namespace LinksContent
