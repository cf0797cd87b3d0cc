#pragma once
// Builds the mission manager's entries from the mission records: each task as a component on an object of
// its own under `parent`, each kind's runtime entry starting from what its record says.
#include "platform/core/object.h"

namespace ferrowind {

class QuestsManager;
struct MissionsFile;

void LoadMissionContent(QuestsManager& manager, const MissionsFile& content, fw::Object& parent);

}  // namespace ferrowind
