#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "engine/input/GamepadButton.h"
#include "engine/input/KeyCode.h"

namespace qv {

struct PadBinding {
    int pad;  // 0 for player 1's pad, 1 for player 2's
    GamepadButton button;
};

// A named button and the keys and pad buttons that press it.
struct VirtualButton {
    std::string name;
    std::vector<KeyCode> keys;
    std::vector<PadBinding> pads;
};

// The table from virtual button names to physical keys and pad buttons. The game hands its
// own to the engine at start-up (GameHooks::buttons); a system starts with none.
class ButtonBindings {
public:
    const std::vector<VirtualButton>& buttons() const { return buttons_; }
    const VirtualButton* Find(std::string_view name) const;
    // Adds the button, or replaces the one with the same name.
    void Set(VirtualButton button);

private:
    std::vector<VirtualButton> buttons_;
};

}  // namespace qv
