// The save and talent steps of the hub's loading, shared with a run started directly: the
// save record is loaded (or made), the first talent string written for a new player, and the
// talent statistics derived from it.
#pragma once
#include "platform/GameObject.h"
#include "platform/Ref.h"
#include "platform/Task.h"

namespace SaveLoading {
// Reads the save file (with its backup and preference fallbacks), else the preference copy,
// else a backup left without its file, else the web copy, else makes a new record; then
// applies the preference switches. Awaited from a task of the loading component.
Task LoadDataRoutine();
// With a talent string: the catalogue's levels are read from it. Without one (a new player):
// the first talent and colour strings are written. Returns false in the second case.
// `loader` names the caller in the log.
bool ApplyTalentStrings(const char* loader);
// Makes the talent statistics from their template when missing and derives them from the save.
void LoadTalentStatistics(const Ref<GameObject>& treeConverterTemplate);
}  // namespace SaveLoading
