#pragma once

#include "engine/core/Behaviour.h"

namespace qv {

class Canvas;
class RectTransform;

// Puts the settings screen's two columns side by side on a landscape screen and one above the
// other in portrait, so that every control stays whole from 4:3 to 20:9 and on a standing phone.
class SettingsLayout : public Behaviour {
public:
    static constexpr float columnWidth = 780;   // canvas units
    static constexpr float columnHeight = 560;
    static constexpr float columnGap = 40;
    static constexpr float titleRoom = 30;  // the columns sit this far below the middle

    Canvas* canvas = nullptr;
    RectTransform* left = nullptr;
    RectTransform* right = nullptr;

    void OnEnable() override { Arrange(); }
    void Update() override { Arrange(); }

    bool portrait() const { return portrait_; }

private:
    void Arrange();
    bool arranged_ = false;
    bool portrait_ = false;
};

}  // namespace qv
