#pragma once
// The workshop's settings panel and its key bindings panel, with the desktop pause that goes with them:
// builds the "Settings Panel" (sound and vibration switches, the three volumes, mouse, screen, focus,
// privacy, controls and the data reset), the "Key Bindings Panel", the game's settings component and the
// pause key's handling, and puts a Settings button on the pause menu and a Quit button on the main menu.
#include "platform/core/object.h"

namespace ferrowind {

class GameManager;
class SoundManager;
struct WorkshopData;

void BuildSettingsPanel(GameManager& hub, SoundManager& sound, fw::Object& dialogs, const WorkshopData& data);

// The pause menu's and the main menu's entries into the panel; after both menus are built.
void BuildSettingsEntries(GameManager& hub, const WorkshopData& data);

}  // namespace ferrowind
