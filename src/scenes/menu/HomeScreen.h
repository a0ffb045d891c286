#pragma once

namespace qv {

class HomeManager;
class Transform;

// The home screen, hidden under `screens`, with its controller, the profile label, every
// mode button, the small buttons and the free-coins and thanks panels. The car on show is
// built by the menu scene and handed to the controller.
HomeManager* BuildHomeScreen(Transform* screens);

}  // namespace qv
