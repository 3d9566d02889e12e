/*
 * Reads two required text settings, pairing each key with the field it fills.
 */
#include "content/LinksContent.h"

#include <utility>

#include "content/DataTable.h"

namespace LinksContent {

Links Read(DataTable& t) {
  Links links;
  // The pointers lead into the local record, so one loop body reads, stores and checks both
  // entries.
  for (auto [key, into] : {std::pair{"storePage", &links.storePage}, std::pair{"socialPage", &links.socialPage}}) {
    const std::string where = std::string("\"") + key + "\"";
    *into = t.Text(t.root(), key, where, {}, true);
    // An empty address would open nothing.
    if (into->empty() && t.root().contains(key) && t.root()[key].is_string()) t.Fault(where, "it is empty");
  }
  return links;
}

Links Read() {
  DataTable t(kFile);
  return Read(t);
}

}  // namespace LinksContent
