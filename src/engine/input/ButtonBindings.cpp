/*
 * Keeps buttons in a list searched from the front; Set keeps names unique.
 */
#include "engine/input/ButtonBindings.h"

namespace qv {

// The pointer holds only until the next Set, which may move the list.
const VirtualButton* ButtonBindings::Find(std::string_view name) const {
    for (const VirtualButton& b : buttons_) {
        if (b.name == name) return &b;
    }
    return nullptr;
}

void ButtonBindings::Set(VirtualButton button) {
    for (VirtualButton& b : buttons_) {
        if (b.name == button.name) {
            b = std::move(button);
            return;
        }
    }
    buttons_.push_back(std::move(button));
}

}  // namespace qv
