#include <gtest/gtest.h>

#include <vector>

#include "engine/app/EngineSystems.h"
#include "engine/app/Harness.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"

namespace qv::test {
namespace {

// Widens a panel at the end of each frame and reads its laid-out width at the start of the next.
class Widener : public Behaviour {
public:
    RectTransform* panel = nullptr;
    std::vector<float> seen;
    int frame = 0;

    void Update() override { seen.push_back(panel->rect().width); }
    void LateUpdate() override { panel->sizeDelta.x = 100.0f * static_cast<float>(++frame); }
};

// A run that draws nothing lays its UI out only when a layout is read, and what is read is the
// layout every frame's end would have given.
TEST(HeadlessLayout, ReadsSeeTheLayoutOfTheFrameBefore) {
    EngineSystems systems({.width = 1280, .height = 720});
    Harness h;
    systems.Attach(h.loop(), h.world());
    Widener* widener = nullptr;
    Canvas* canvas = nullptr;
    h.world().RegisterScene(0, "Panel", [&](Scene&) {
        canvas = UiFactory::CreateCanvas("Canvas");
        Image* panel = UiFactory::CreateImage("Panel", canvas->transform(), glm::vec4(1));
        panel->gameObject->GetComponent<RectTransform>()->Place({0.5f, 0.5f}, {0, 0}, {50, 50});
        widener = GameObject::Create("Widener")->AddComponent<Widener>();
        widener->panel = panel->gameObject->GetComponent<RectTransform>();
    });
    h.LoadNow(0);
    h.Frames(4);
    EXPECT_EQ(widener->seen, (std::vector<float>{0, 100, 200, 300}))
        << "nothing was laid out before the first frame; then each frame sees the one before";
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), 720.0f / 1080.0f);
    EXPECT_FLOAT_EQ(widener->panel->rect().width, 400) << "read between frames: the last frame's end";
}

}  // namespace
}  // namespace qv::test
