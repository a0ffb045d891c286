#pragma once

namespace qv {

class HCHomeManager;
class LevelSequenceManager;
class Transform;
namespace menuui {
struct ScreenRoot;
}

// The screens of the switcher other than home and settings. Each is built hidden under
// `screens`, logs its screen event when shown, and its back button leads where the screen
// graph says. Their contents (season cards, level cards, the garage, the car hunt's tasks)
// come with their own controllers.
menuui::ScreenRoot BuildCareerScreen(Transform* screens);
menuui::ScreenRoot BuildCareerLevelsScreen(Transform* screens);
menuui::ScreenRoot BuildGarageScreen(Transform* screens);
menuui::ScreenRoot BuildCarHuntScreen(Transform* screens);
// The plain home of levels in sequence, hidden under `screens`; see menu.homeStyle (docs/config.md).
HCHomeManager* BuildLevelSequenceHome(Transform* screens, LevelSequenceManager* sequence);

}  // namespace qv
