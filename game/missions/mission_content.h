#pragma once
// Reads the mission entries and their task lists from scene data and builds each task as a component on
// an object of its own under `parent`, handing the entries to the mission manager.
#include "platform/core/object.h"

namespace ferrowind {

class QuestsManager;
class SceneData;

// Entries that name an unknown kind or template are skipped with an error; a missing file leaves the
// manager with no entries (no missions are given, nothing crashes).
void LoadMissionContent(QuestsManager& manager, const SceneData& data, fw::Object& parent);

}  // namespace ferrowind
