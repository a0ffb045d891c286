#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Text.h"
#include "progression/HCHomeManager.h"
#include "progression/HCTutorial.h"
#include "progression/LevelSequenceManager.h"
#include "race/car/FixedTouchField.h"

namespace qv {
namespace {

using namespace menutest;

struct SequenceCase {
    const char* name;
    int quickplayLevel;
    const char* levelText;
    bool hint;  // shown while nobody touches the steering field
};
void PrintTo(const SequenceCase& c, std::ostream* os) { *os << c.name; }

class LevelSequence : public ::testing::TestWithParam<SequenceCase> {};

// The home names the next level and puts the time back to normal; the steering hint of a race
// shows only before the first level was finished in the first three, and never under a finger.
TEST_P(LevelSequence, HomeAndHintFollowTheLevel) {
    const SequenceCase& c = GetParam();
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(ShowMenu(s, [&c](SaveState& save) { save.quickplayLevel = c.quickplayLevel; }));
    ASSERT_TRUE(LevelSequenceManager::instance);
    EXPECT_FALSE(LevelSequenceManager::instance->singleRefScenes.empty());
    GameObject* home = s.systems().ui.Find("Menu/LevelSequenceHomeGo");
    ASSERT_TRUE(home);
    Time::timeScale = 0.1f;  // a race left in slow motion
    home->SetActive(true);
    EXPECT_EQ(home->GetComponent<HCHomeManager>()->levelText->text, c.levelText);
    EXPECT_EQ(Time::timeScale, 1.0f);

    ASSERT_TRUE(s.Load(2));
    s.Frames(2);
    auto* hint = s.systems().ui.Find<HCTutorial>("RaceScreen/SteerHint");
    ASSERT_TRUE(hint && hint->touchField);
    EXPECT_EQ(hint->tutorialCG->alpha, c.hint ? 1 : 0);
    hint->touchField->Pressed = true;
    s.Frames(1);
    EXPECT_EQ(hint->tutorialCG->alpha, 0);
    hint->touchField->Pressed = false;
    s.Frames(1);
    EXPECT_EQ(hint->tutorialCG->alpha, c.hint ? 1 : 0) << "back when the finger lifts";
}

INSTANTIATE_TEST_SUITE_P(Sequence, LevelSequence,
                         ::testing::Values(SequenceCase{"FirstLevel", 0, "LEVEL 1", true},
                                           SequenceCase{"FifthLevel", 4, "LEVEL 5", false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace qv
