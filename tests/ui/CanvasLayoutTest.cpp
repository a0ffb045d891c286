/*
 * Builds small UI trees in a test scene and compares the screen rectangles with worked numbers,
 * measured in pixels from the bottom-left corner with y upward. The checks go from the canvas
 * scale, through the other ways of matching a screen, to nested rectangles under a scaled and
 * turned parent. After a transform changes, a Frame runs before rectangles are read or rays cast.
 */
#include <gtest/gtest.h>

#include "UiTestScene.h"

namespace qv::test {
namespace {

// The expected values are rounded to two decimals, hence the tolerance of 0.01 pixel.
void ExpectRect(const UiRect& got, const UiRect& want, const std::string& what) {
    EXPECT_NEAR(got.x, want.x, 0.01) << what;
    EXPECT_NEAR(got.y, want.y, 0.01) << what;
    EXPECT_NEAR(got.width, want.width, 0.01) << what;
    EXPECT_NEAR(got.height, want.height, 0.01) << what;
}

struct ScreenCase {
    glm::ivec2 screen;
    float scale;
    UiRect cornerButton;  // anchored bottom-right, 40 in from both edges, 300 x 120
    UiRect topBar;        // stretched along the top, 100 in from each side, 150 high
};

// The canvas matches width and height half and half: scale = sqrt(w/1920 * h/1080).
TEST(Canvas, AnchoredRectsScaleWithTheScreen) {
    // For 2400 x 1080 the scale is sqrt(1.25 * 1) = 1.11803. The corner button is then 335.41 wide
    // and 44.72 from the right edge, so x = 2400 - 44.72 - 335.41 = 2019.87. For 1080 x 1920 the
    // two ratios cancel and the scale is 1.
    const ScreenCase table[] = {
        {{1920, 1080}, 1.0f, {1580, 40, 300, 120}, {100, 930, 1720, 150}},
        {{1280, 720}, 0.66667f, {1053.33f, 26.67f, 200, 80}, {66.67f, 620, 1146.67f, 100}},
        {{3840, 2160}, 2.0f, {3160, 80, 600, 240}, {200, 1860, 3440, 300}},
        {{2400, 1080}, 1.11803f, {2019.87f, 44.72f, 335.41f, 134.16f}, {111.80f, 912.29f, 2176.39f, 167.71f}},
        {{1080, 1920}, 1.0f, {740, 40, 300, 120}, {100, 1770, 880, 150}},
        {{1024, 768}, 0.61584f, {814.61f, 24.63f, 184.75f, 73.90f}, {61.58f, 675.62f, 900.83f, 92.38f}},
    };
    for (const ScreenCase& c : table) {
        const std::string what = std::to_string(c.screen.x) + "x" + std::to_string(c.screen.y);
        UiTestScene s(c.screen);
        RectTransform *corner = nullptr, *bar = nullptr;
        s.Build([&](Transform* root) {
            corner = UiFactory::CreateRect("Corner", root);
            corner->Place({1, 0}, {-40, 40}, {300, 120}, {1, 0});
            bar = UiFactory::CreateRect("Bar", root);
            bar->anchorMin = {0, 1};
            bar->anchorMax = {1, 1};
            bar->pivot = {0.5f, 1};
            // The anchors span the full width, so -200 is added to it: 1920 - 200 = 1720, centred
            // by the pivot to leave 100 on each side. Vertically the anchors meet, so 150 is the
            // height itself, hanging from the top at y = 1080 - 150 = 930.
            bar->sizeDelta = {-200, 150};
        });
        EXPECT_NEAR(s.canvas->scaleFactor(), c.scale, 1e-4) << what;
        ExpectRect(corner->screenRect(), c.cornerButton, what + " corner");
        ExpectRect(bar->screenRect(), c.topBar, what + " bar");
    }
}

TEST(Canvas, OtherMatchModes) {
    struct Row {
        glm::vec2 screen;
        ScreenMatchMode mode;
        float match;
        float scale;
    };
    // Expand takes the smaller of the two ratios and Shrink the larger: 1080/1920 = 0.5625 and
    // 1920/1080 = 1.77778. Match 0 follows the width alone, 2400/1920 = 1.25, and match 1 the
    // height alone.
    const Row table[] = {
        {{2400, 1080}, ScreenMatchMode::Expand, 0, 1.0f},
        {{1080, 1920}, ScreenMatchMode::Expand, 0, 0.5625f},
        {{1080, 1920}, ScreenMatchMode::Shrink, 0, 1.77778f},
        {{2400, 1080}, ScreenMatchMode::MatchWidthOrHeight, 0, 1.25f},
        {{2400, 1080}, ScreenMatchMode::MatchWidthOrHeight, 1, 1.0f},
    };
    for (const Row& r : table) {
        EXPECT_NEAR(Canvas::ScaleFor(r.screen, {1920, 1080}, r.mode, r.match), r.scale, 1e-4);
    }
}

TEST(Canvas, NestedRectsFollowTheirParentsPivotScaleAndRoll) {
    UiTestScene s;
    RectTransform *panel = nullptr, *chip = nullptr;
    s.Build([&](Transform* root) {
        panel = UiFactory::CreateRect("Panel", root);
        panel->sizeDelta = {800, 600};
        chip = UiFactory::CreateImage("Chip", panel->transform(), glm::vec4(1))->rectTransform();
        chip->Place({0, 1}, {20, -20}, {100, 50}, {0, 1});
    });
    // The panel's top-left corner is at (560, 840). The chip starts 20 to the right, and its
    // bottom is at 840 - 20 - 50 = 770.
    ExpectRect(chip->screenRect(), {580, 770, 100, 50}, "top-left of the panel");
    panel->transform()->localScale = glm::vec3(2, 2, 1);
    s.Frame();
    // The doubled panel's corner is at (160, 1140), and the chip's offset and size double too: x =
    // 160 + 40, y = 1140 - 40 - 100.
    ExpectRect(chip->screenRect(), {200, 1000, 200, 100}, "scaled about the panel's centre");
    panel->transform()->localScale = glm::vec3(1);
    panel->transform()->SetLocalEulerAngles({0, 0, 90});
    s.Frame();
    // From the panel's centre the chip covers x -380 to -280 and y 230 to 280. A left turn maps
    // (x, y) to (-y, x), giving x 680 to 730 and y 160 to 260 on the screen.
    ExpectRect(chip->screenRect(), {680, 160, 50, 100}, "turned a quarter left");
    EXPECT_EQ(s.ui.Raycast({700, 200}), chip->gameObject);
    EXPECT_EQ(s.ui.Raycast({600, 795}), nullptr) << "where it was before the turn";
}

}  // namespace
}  // namespace qv::test
