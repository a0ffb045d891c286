#pragma once

namespace qv {

class GameObject;
class Transform;

// The settings screen of the menu, built hidden under the menu's canvas; the screen switcher
// shows it. Returns the screen's root object.
GameObject* BuildSettingsScreen(Transform* canvas);

}  // namespace qv
