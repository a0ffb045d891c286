#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "race/flow/RaceManager.h"
#include "race/results/FinishScreen.h"

// The results screen stays whole on every shape: on a wide screen the panel on the left and the
// caption over the podium car, on a tall one the caption, the panel and the next button in a
// centred column. The caption ran off the right edge of a tall screen.
namespace qv {
namespace {

struct Shape {
    const char* name;
    int width, height;
    bool tall;
};
void PrintTo(const Shape& c, std::ostream* os) { *os << c.name; }

bool Overlap(const UiRect& a, const UiRect& b) {
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

class ResultsLayout : public ::testing::TestWithParam<Shape> {};

TEST_P(ResultsLayout, CaptionPanelAndNextStayWholeAndApart) {
    const Shape& shape = GetParam();
    GameSession s({.width = shape.width, .height = shape.height});
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(gametest::LoadFirstRace(s));
    ASSERT_TRUE(RaceManager::instance && !RaceManager::instance->finishGos.empty());
    GameObject* screen = RaceManager::instance->finishGos.front();
    FinishScreen* results = screen->GetComponent<FinishScreen>();
    ASSERT_TRUE(results);
    screen->SetActive(true);
    results->finishText->text = "1st PLACE";
    s.Frames(1);

    const glm::vec2 size = s.input().drawableSize();
    const UiRect caption = results->finishText->rectTransform()->screenRect();
    const UiRect panel = results->careerGo->GetComponent<RectTransform>()->screenRect();
    const UiRect next = GameObject::Find("NextButton")->GetComponent<RectTransform>()->screenRect();
    for (const UiRect& r : {caption, panel, next}) {
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, size.x + 0.5f);
        EXPECT_LE(r.y + r.height, size.y + 0.5f);
    }
    EXPECT_LE(results->finishText->shownSize().x, caption.width + 0.5f) << "the caption's letters fit its box";
    EXPECT_FALSE(Overlap(panel, next));
    EXPECT_FALSE(Overlap(caption, next));
    if (!shape.tall) return;
    EXPECT_FALSE(Overlap(caption, panel));
    for (const UiRect& r : {caption, panel, next}) EXPECT_NEAR(r.x + r.width / 2, size.x / 2, 1.0f);
}

INSTANTIATE_TEST_SUITE_P(Shapes, ResultsLayout,
                         ::testing::Values(Shape{"Desktop16x9", 1920, 1080, false}, Shape{"Desktop4x3", 1024, 768, false},
                                           Shape{"Phone20x9", 2400, 1080, false}, Shape{"Portrait9x16", 720, 1280, true},
                                           Shape{"PhonePortrait", 1080, 2400, true}, Shape{"TabletPortrait", 1536, 2048, true}),
                         [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace qv
