// What the hangar reads of a skin button's catalogue entry: whether it is owned, whether it
// is a skin or colour, and the model list it belongs to ("SHSK" ships, "DRSK" drones).
#pragma once

class DescriptionStorer;

namespace SkinEntries {

// The panel's first entry is at a level above 0.
bool Owned(const DescriptionStorer* panel);
// The panel's first entry is of the Color kind (a skin or colour).
bool IsColor(const DescriptionStorer* panel);
// The list of the panel's first entry: 0 a ship ("SHSK"), 1 a drone ("DRSK"), -1 neither or
// no entry.
int ListOf(const DescriptionStorer* panel);

}  // namespace SkinEntries
