/*
 * Builds the menu once per window shape and platform, opens its screens, panels and popups in
 * turn, and measures the screen rectangles of what can be pressed there. Each test steers the menu
 * through its managers or by clicks, then hands the widget paths on view to one shared check. That
 * check gathers the rectangles under the paths and compares them with the screen, a least size and
 * one another. Where a manager is called directly, a frame runs before measuring.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "frontend/HomeManager.h"
#include "frontend/PopupManager.h"

// Every menu screen stays whole on the shapes a phone or a desktop gives it, landscape and
// portrait: each button inside the screen, big enough to hit and clear of every other.
namespace qv {
namespace {

using namespace menutest;

struct Shape {
    const char* name;
    int width, height;
    // Picks the session's platform, and with it which of the MobileGo and PcGo groups is expected.
    bool phone;
};
void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

constexpr float kMinButtonPixels = 44;  // the smallest side a finger hits reliably, at these sizes

std::vector<UiRect> ShownButtons(GameSession& s, std::string_view under) {
    std::vector<UiRect> rects;
    GameObject* root = s.systems().ui.Find(under);
    // The empty list makes the caller's check fail, so a mistyped path can't pass unnoticed.
    if (!root) return rects;
    // Cards of a scrolling row run off the screen on purpose: the row itself must be whole.
    for (Button* b : root->GetComponentsInChildren<Button>()) {
        if (!b->gameObject->GetComponentInParent<ScrollRect>()) rects.push_back(b->gameObject->GetComponent<RectTransform>()->screenRect());
    }
    for (ScrollRect* row : root->GetComponentsInChildren<ScrollRect>()) {
        rects.push_back(row->gameObject->GetComponent<RectTransform>()->screenRect());
    }
    return rects;
}

// Rectangles may share up to one pixel: with a at x 0 and 100 wide, b at x 99 is clear of it,
// while b at 98 overlaps if their heights also meet.
bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width - 1 && b.x < a.x + a.width - 1 && a.y < b.y + b.height - 1 && b.y < a.y + a.height - 1;
}

// The roots must not contain one another, or a button listed twice would overlap itself. Numbers
// in the failure messages index the joined list, root after root, buttons before scrolling rows.
void ExpectWholeAndApart(GameSession& s, const std::vector<std::string>& roots) {
    std::vector<UiRect> all;
    for (const std::string& r : roots) {
        const auto rects = ShownButtons(s, r);
        EXPECT_FALSE(rects.empty()) << r;
        all.insert(all.end(), rects.begin(), rects.end());
    }
    const glm::vec2 screen = s.input().drawableSize();
    for (size_t i = 0; i < all.size(); ++i) {
        const UiRect& r = all[i];
        EXPECT_GE(r.x, 0) << i;
        EXPECT_GE(r.y, 0) << i;
        EXPECT_LE(r.x + r.width, screen.x + 0.5f) << i;
        EXPECT_LE(r.y + r.height, screen.y + 0.5f) << i;
        EXPECT_GE(std::min(r.width, r.height), kMinButtonPixels) << i;
        for (size_t j = i + 1; j < all.size(); ++j) EXPECT_FALSE(Overlap(r, all[j])) << i << " and " << j;
    }
}

class MenuLayout : public ::testing::TestWithParam<Shape> {
protected:
    // A fatal failure here makes googletest skip the test body.
    void SetUp() override { ASSERT_TRUE(ShowMenu(s)); }
    GameSession s{{.width = GetParam().width,
                   .height = GetParam().height,
                   .platform = GetParam().phone ? PlatformKind::Phone : PlatformKind::Desktop}};
};

TEST_P(MenuLayout, HomeAndTopBar) {
    EXPECT_EQ(Shown(s, "Menu/Screens/HomeGo/MobileGo"), GetParam().phone);
    EXPECT_EQ(Shown(s, "Menu/Screens/HomeGo/PcGo"), !GetParam().phone);
    EXPECT_EQ(Shown(s, "Menu/TopBar/MobileGo"), GetParam().phone);
    ExpectWholeAndApart(s, {"Menu/Screens/HomeGo/Buttons", "Menu/TopBar"});
}

TEST_P(MenuLayout, PanelsAndPopups) {
    HomeManager::instance->OnClickFreeCar();
    s.Frames(1);
    // Only the panel's own root is measured, so home buttons behind it don't count as overlaps.
    ExpectWholeAndApart(s, {"Menu/Screens/HomeGo/AdPanel"});
    HomeManager::instance->OnClickFreeCarBack();
    PopupManager::instance->ShowQuitPopup();
    s.Frames(1);
    ExpectWholeAndApart(s, {"Menu/Popups/QuitGo"});
    PopupManager::instance->OnClickQuitNo();
    PopupManager::instance->ShowMsgPopup("Congratulations! You won 250 coins!");
    s.Frames(1);
    ExpectWholeAndApart(s, {"Menu/Popups/MsgGo"});
}

TEST_P(MenuLayout, LoadingPanel) {
    HomeManager::instance->OnClickSplitScreen();
    s.Frames(1);
    ExpectWholeAndApart(s, {"Menu/LevelLoader/LevelLoadingGo"});
}

TEST_P(MenuLayout, OtherScreensBackButtons) {
    for (const char* button : {"CareerButton", "CarHuntButton", "GarageButton"}) {
        ASSERT_TRUE(Click(s, std::string("Menu/Screens/HomeGo/Buttons/") + button)) << button;
        const std::string screen = "Menu/Screens/" + ShownScreen(s);
        ExpectWholeAndApart(s, {screen, "Menu/TopBar"});
        // Back to home, since the next button's path lies under HomeGo.
        ASSERT_TRUE(Click(s, screen + "/BackButton"));
    }
}

// The two portrait shapes share 1080 by 2400 and differ only in platform.
INSTANTIATE_TEST_SUITE_P(Shapes, MenuLayout,
                         ::testing::Values(Shape{"Desktop4x3", 1024, 768, false}, Shape{"Desktop16x9", 1920, 1080, false},
                                           Shape{"Phone20x9", 2400, 1080, true}, Shape{"PhonePortrait", 1080, 2400, true},
                                           Shape{"DesktopPortrait", 1080, 2400, false}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace qv
