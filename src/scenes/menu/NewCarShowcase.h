#pragma once

namespace qv {

class Button;
class HomeManager;

// The new car (the one the home screen's new-car button opens the garage on) on display in a
// picture inside that button: its own small set, far from the home car and the garage stage,
// with a camera that draws into the picture. Home shows the set while it is shown.
void BuildNewCarShowcase(HomeManager* home, Button* newCar);

}  // namespace qv
