#pragma once

#include <functional>

#include "engine/app/Harness.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSystem.h"

namespace qv::test {

// A headless run with input and UI wired into the frame as the app wires them, on a screen of
// the reference size unless told otherwise (so canvas units are pixels).
struct UiTestScene {
    Harness harness;
    InputSystem input;
    UiSystem ui;
    Canvas* canvas = nullptr;

    explicit UiTestScene(glm::ivec2 screen = {1920, 1080}) {
        input.SetDrawableSize(screen);
        harness.loop().AddHook(FrameHook::PlatformEvents, [this] { input.BeginFrame(); });
        harness.loop().AddHook(FrameHook::PointerEvents, [this] { ui.ProcessPointers(); });
        harness.loop().AddHook(FrameHook::Draw, [this] { ui.Layout(); });
    }

    // Builds the scene's objects under a canvas named "Canvas".
    void Build(const std::function<void(Transform* root)>& build) {
        harness.world().RegisterScene(0, "Test", [this, build](Scene&) {
            canvas = UiFactory::CreateCanvas("Canvas");
            build(canvas->transform());
        });
        harness.LoadNow(0);
        harness.Frames(1);
    }

    // A button of `size` centred at `centre` (canvas units from the lower-left corner).
    static Button* PlaceButton(const char* name, Transform* parent, glm::vec2 centre, glm::vec2 size) {
        Button* b = UiFactory::CreateButton(name, parent, "", glm::vec4(1));
        b->gameObject->GetComponent<RectTransform>()->Place({0, 0}, centre, size);
        return b;
    }

    void Frame() { harness.Frames(1); }
    void Mouse(glm::vec2 at, bool down) { input.InjectMouse(at, down); }
    void Finger(int id, TouchPhase phase, glm::vec2 at) { input.InjectTouch(id, phase, at); }
};

}  // namespace qv::test
