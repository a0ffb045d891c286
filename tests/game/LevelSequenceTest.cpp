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
#include "state/GameConfig.h"

namespace qv {
namespace {

using namespace menutest;

constexpr const char* kLevelHome = "Menu/Screens/LevelSequenceHomeGo";
constexpr const char* kLevelText = "Menu/Screens/LevelSequenceHomeGo/LevelText";
constexpr const char* kPlay = "Menu/Screens/LevelSequenceHomeGo/PlayButton";

// The configuration's home style for one session; the shipped configuration comes back after.
class HomeStyle {
public:
    explicit HomeStyle(const char* style) : shipped_(*GameConfig::current()) {
        GameConfig chosen = shipped_;
        chosen.homeStyle = style;
        GameConfig::Apply(chosen);
    }
    ~HomeStyle() { GameConfig::Apply(shipped_); }

private:
    GameConfig shipped_;
};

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
    GameObject* home = s.systems().ui.Find(kLevelHome);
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
                                           SequenceCase{"FifthLevel", 4, "LEVEL 5", false},
                                           SequenceCase{"LargestStoredLevel", INT32_MAX, "LEVEL 2147483648", false}),
                         [](const auto& p) { return std::string(p.param.name); });

struct StyleCase {
    const char* name;
    const char* style;
    bool plainHome;
};
void PrintTo(const StyleCase& c, std::ostream* os) { *os << c.name; }

class HomeStyles : public ::testing::TestWithParam<StyleCase> {};

// The configuration picks the home; the other is never shown. The plain one is home for every
// way back: the back key asks to quit from it, and the settings screen's back returns to it.
TEST_P(HomeStyles, TheConfiguredHomeIsTheOneShown) {
    const StyleCase& c = GetParam();
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    HomeStyle style(c.style);
    ASSERT_TRUE(ShowMenu(s, [](SaveState& save) { save.quickplayLevel = 4; }));
    EXPECT_EQ(Shown(s, "Menu/Screens/HomeGo"), !c.plainHome);
    EXPECT_EQ(Shown(s, kLevelHome), c.plainHome);
    if (!c.plainHome) return;
    EXPECT_EQ(s.systems().ui.Find<Text>(kLevelText)->text, "LEVEL 5");
    ASSERT_TRUE(Click(s, "Menu/TopBar/SettingsButton"));
    EXPECT_FALSE(Shown(s, kLevelHome));
    PressKey(s, KeyCode::Escape);
    EXPECT_TRUE(Shown(s, kLevelHome)) << "the settings' back leads home";
    s.Seconds(1);  // past the back key's guard against a held key
    PressKey(s, KeyCode::Escape);
    EXPECT_TRUE(Shown(s, "Menu/Popups/QuitGo"));
}

INSTANTIATE_TEST_SUITE_P(Homes, HomeStyles,
                         ::testing::Values(StyleCase{"Career", GameConfig::careerHome, false},
                                           StyleCase{"Levels", GameConfig::levelsHome, true}),
                         [](const auto& p) { return std::string(p.param.name); });

struct PlayCase {
    const char* name;
    int quickplayLevel;
    size_t entry;  // of the level sequence; -1 counts from the end
};
void PrintTo(const PlayCase& c, std::ostream* os) { *os << c.name; }

class LevelPlay : public ::testing::TestWithParam<PlayCase> {};

// PLAY races the level the home names, from the sequence in order and round again after its
// last; never the tutorial, and never as a car-hunt race. The race's end brings the player back
// to the plain home, one level on after a podium finish.
TEST_P(LevelPlay, PlayRacesTheLevelTheHomeNames) {
    const PlayCase& c = GetParam();
    GameSession s;
    ASSERT_TRUE(s.ok()) << s.error();
    HomeStyle style(GameConfig::levelsHome);
    const std::vector<SceneField>& scenes = LevelSequenceManager::Scenes();
    ASSERT_GT(scenes.size(), 4u);
    const int level = c.quickplayLevel < 0 ? static_cast<int>(scenes.size()) + 1 : c.quickplayLevel;
    ASSERT_TRUE(ShowMenu(s, [level](SaveState& save) {
        save.quickplayLevel = level;
        save.carHuntPlay = true;  // the last race was the car hunt's
    }));
    ASSERT_TRUE(Click(s, kPlay));
    ASSERT_TRUE(gametest::FramesUntilScene(s, scenes[c.entry].m_SceneIndex)) << "in " << gametest::ActiveIndex(s);
    EXPECT_FALSE(Record().carHuntPlay);
    ASSERT_TRUE(ReturnToMenu(s, [](SaveState& save) { save.quickplayLevel += 1; }));
    EXPECT_TRUE(Shown(s, kLevelHome));
    EXPECT_EQ(s.systems().ui.Find<Text>(kLevelText)->text, "LEVEL " + std::to_string(level + 2));
}

INSTANTIATE_TEST_SUITE_P(Levels, LevelPlay,
                         ::testing::Values(PlayCase{"FirstLevel", 0, 0}, PlayCase{"FifthLevel", 4, 4},
                                           PlayCase{"PastTheLastLevel", -1, 1}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace qv
