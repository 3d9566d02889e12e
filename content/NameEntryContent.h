// The name entry panel ("PanelName": a title, the name field and its validate button) and
// the hub's name plate, which shows the player's name and counts the welcome taps.
#pragma once

class NameEntryPanel;

namespace NameEntryContent {

// The panel on its own canvas, hidden until opened, with its controller.
NameEntryPanel* AddNameEntry();

}  // namespace NameEntryContent
