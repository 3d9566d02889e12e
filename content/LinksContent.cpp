#include "content/LinksContent.h"

#include "content/DataTable.h"
#include "platform/Log.h"

namespace LinksContent {

Links Read() {
  DataTable t("links.json");
  Links links;
  links.storePage = t.Text(t.root(), "storePage", "\"storePage\"", {}, true);
  links.socialPage = t.Text(t.root(), "socialPage", "\"socialPage\"", {}, true);
  for (const std::string& fault : t.faults()) Log::Error(fault);
  return links;
}

}  // namespace LinksContent
