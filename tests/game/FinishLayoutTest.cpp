#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "MenuTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/flow/RaceManager.h"
#include "race/results/FinishScreen.h"

// The career finish panel as the player reads it once the multiplier advert is offered: the
// offer says what it is and stands clear of the TOTAL row, inside the panel, on the screen.
namespace qv {
namespace {

struct Shape {
    const char* name;
    int width, height;
};
void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

constexpr float kMinGapPixels = 16;  // between the TOTAL row and the offer, at these sizes
constexpr const char* kPanel = "FinishScreen/CareerPanel";
constexpr const char* kOffer = "FinishScreen/CareerPanel/AdOffer";

UiRect RectOf(GameSession& s, const std::string& path) {
    s.systems().ui.Layout();
    GameObject* go = s.systems().ui.Find(path);
    EXPECT_TRUE(go) << path;
    return go ? go->GetComponent<RectTransform>()->screenRect() : UiRect{};
}

bool Inside(const UiRect& in, const UiRect& out) {
    return in.x >= out.x - 0.5f && in.y >= out.y - 0.5f && in.x + in.width <= out.x + out.width + 0.5f &&
           in.y + in.height <= out.y + out.height + 0.5f;
}

class FinishLayout : public ::testing::TestWithParam<Shape> {
protected:
    GameSession s{{.width = GetParam().width, .height = GetParam().height}};
};

TEST_P(FinishLayout, TheAdvertOfferHasItsCaptionAndStandsClearOfTheTotal) {
    ASSERT_TRUE(menutest::ShowMenu(s));
    ASSERT_TRUE(gametest::LoadFirstRace(s));
    ASSERT_TRUE(RaceManager::instance && !RaceManager::instance->finishGos.empty());
    RaceManager::instance->finishGos.front()->SetActive(true);  // as the finish sequence does
    s.Seconds(3);  // the test advert loads
    ASSERT_TRUE(menutest::Shown(s, kOffer)) << "offered once an advert is ready";
    const std::string offer = kOffer;
    GameObject* caption = s.systems().ui.Find(offer + "/WatchAdButton/Caption");
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->GetComponent<Text>()->text, "WATCH AN AD FOR 5X COINS");

    const UiRect panel = RectOf(s, kPanel), ad = RectOf(s, kOffer);
    const UiRect total = RectOf(s, std::string(kPanel) + "/Total");
    EXPECT_TRUE(Inside(ad, panel));
    EXPECT_GE(panel.y, 0);
    EXPECT_LE(panel.y + panel.height, static_cast<float>(GetParam().height) + 0.5f);
    EXPECT_GE(total.y - (ad.y + ad.height), kMinGapPixels);  // screen rects run y up
    const UiRect words = RectOf(s, offer + "/WatchAdButton/Caption");
    const UiRect from = RectOf(s, offer + "/WatchAdButton/From"), to = RectOf(s, offer + "/WatchAdButton/To");
    for (const UiRect& r : {words, from, to}) EXPECT_TRUE(Inside(r, ad));
    EXPECT_GE(words.y + 0.5f, std::max(from.y + from.height, to.y + to.height)) << "the caption sits above the amounts";
}

INSTANTIATE_TEST_SUITE_P(Shapes, FinishLayout,
                         ::testing::Values(Shape{"Desktop720p", 1280, 720}, Shape{"Wide2400x1080", 2400, 1080},
                                           Shape{"Tablet4by3", 1024, 768}),
                         [](const ::testing::TestParamInfo<Shape>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace qv
