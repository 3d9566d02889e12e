/*
 * Answers questions about a skin button from the first catalogue entry linked to its panel, with a
 * neutral answer (false or -1) when there is none.
 */
#include "hub_ui/SkinEntries.h"

#include <string>

#include "hub/ButtonParameter.h"
#include "hub/DescriptionStorer.h"

namespace {
// Null for a missing panel, an empty list or an empty first reference, so callers need a single
// check.
const ButtonParameter* FirstEntry(const DescriptionStorer* panel) {
  return panel && !panel->linkedBP.empty() ? panel->linkedBP[0].get() : nullptr;
}
}  // namespace

bool SkinEntries::Owned(const DescriptionStorer* panel) {
  const ButtonParameter* entry = FirstEntry(panel);
  return entry && entry->TalentLevel() > 0;
}

bool SkinEntries::IsColor(const DescriptionStorer* panel) {
  const ButtonParameter* entry = FirstEntry(panel);
  return entry && entry->buttonType == ButtonType::Color;
}

int SkinEntries::ListOf(const DescriptionStorer* panel) {
  const ButtonParameter* entry = FirstEntry(panel);
  if (!entry) return -1;
  // "SHSK" is tested first, so a name containing both marks counts as a ship.
  if (entry->TalentName().find("SHSK") != std::string::npos) return 0;
  if (entry->TalentName().find("DRSK") != std::string::npos) return 1;
  return -1;
}
