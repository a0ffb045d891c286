#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/core/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "progression/LoadingManager.h"

// The level loader's panel: two seconds of real time, the mode's title, the three options.
namespace qv {
namespace {

using namespace menutest;

constexpr const char* kPanel = "Menu/LevelLoader/LevelLoadingGo";

LoadingManager& Loader() { return *LoadingManager::instance; }

TEST(LevelLoader, TheGraphicsLineCountsLevelsFromOne) {
    for (const auto& [level, text] : {std::pair{0, "1/5 LEVEL"}, {2, "3/5 LEVEL"}, {4, "5/5 LEVEL"}}) {
        GameSession s;
        ASSERT_TRUE(ShowMenu(s, [level = level](SaveState& save) {
            save.qualityLev = level;
            save.accSensitivity = 6.5f;
        }));
        EXPECT_EQ(Loader().graphicsText->text, text);
        EXPECT_FLOAT_EQ(Loader().accSensitivitySlider->value(), 6.5f);
        EXPECT_FALSE(Shown(s, kPanel)) << "hidden until a load is asked for";
    }
}

// The wait is real time: slow motion left over from a race does not stretch it.
TEST(LevelLoader, LoadsAfterTwoSecondsOfRealTime) {
    for (float timeScale : {1.0f, 0.1f}) {
        GameSession s;
        ASSERT_TRUE(ShowMenu(s));
        EventLog log;
        const double start = Time::realtimeAsDouble();
        Loader().LoadLevel(5, "SEASON 1");
        Time::timeScale = timeScale;
        EXPECT_TRUE(Shown(s, kPanel));
        EXPECT_EQ(Loader().seasonNameText->text, "SEASON 1");
        EXPECT_TRUE(log.Has("Race Level"));
        while (gametest::ActiveIndex(s) == kMenuScene && Time::realtimeAsDouble() - start < 5) s.Frames(1);
        EXPECT_EQ(gametest::ActiveIndex(s), 5) << timeScale;
        EXPECT_NEAR(Time::realtimeAsDouble() - start, LoadingManager::loadDelayRealSeconds, 2.5 * s.fixedStep());
        Time::timeScale = 1;
    }
}

// A car-hunt load shows the car-hunt part, keeps the season line and loads by name.
TEST(LevelLoader, ACarHuntLoadKeepsTheSeasonLineAndLoadsByName) {
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    Record().carHuntPlay = true;  // as the car-hunt screen's play button sets it
    EventLog log;
    Loader().seasonNameText->text = "EARLIER";
    Loader().LoadCarHuntLevel(99, "Red Canyon");
    EXPECT_TRUE(Shown(s, std::string(kPanel) + "/CarHuntGo"));
    EXPECT_FALSE(Shown(s, std::string(kPanel) + "/CareerGo"));
    EXPECT_EQ(Loader().seasonNameText->text, "EARLIER");
    EXPECT_TRUE(log.Has("Race Car Hunt"));
    s.Seconds(LoadingManager::loadDelayRealSeconds + 0.1);
    ASSERT_NE(s.world().activeScene(), nullptr);
    EXPECT_EQ(s.world().activeScene()->name(), "Red Canyon");
}

struct OptionCase {
    const char* name;
    const char* button;
    bool SaveState::*field;
    Text* LoadingManager::*text;
    Image* LoadingManager::*image;
};
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class LoaderOption : public ::testing::TestWithParam<OptionCase> {};

// Each press flips the option on the panel and in the store at once; two presses during the
// wait leave it as it was, and the race still comes.
TEST_P(LoaderOption, FlipsAndStoresAtOnce) {
    const OptionCase& c = GetParam();
    GameSession s;
    ASSERT_TRUE(ShowMenu(s));
    Loader().LoadLevel(26, "CHALLENGE FRIENDS!");
    const std::string path = std::string(kPanel) + "/" + c.button;
    const bool before = Record().*c.field;
    for (bool expected : {!before, before}) {
        ASSERT_TRUE(Click(s, path));
        SaveManager::instance->Load();  // what the store holds now
        EXPECT_EQ(Record().*c.field, expected);
        EXPECT_EQ((Loader().*c.text)->text, expected ? "ON" : "OFF");
        EXPECT_EQ((Loader().*c.image)->color, Loader().onOffColors[expected ? 1 : 0]);
    }
    ASSERT_TRUE(gametest::FramesUntilScene(s, 26, 200));
}

INSTANTIATE_TEST_SUITE_P(
    Panel, LoaderOption,
    ::testing::Values(OptionCase{"ActionCam", "ActionCamButton", &SaveState::actionCam, &LoadingManager::actionCamText,
                                 &LoadingManager::actionCamImg},
                      OptionCase{"CinematicCam", "CinematicCamButton", &SaveState::cinematicCam,
                                 &LoadingManager::cinematicCamText, &LoadingManager::cinematicCamImg},
                      OptionCase{"MotionBlur", "MotionBlurButton", &SaveState::motionBlur,
                                 &LoadingManager::motionBlurText, &LoadingManager::motionBlurImg}),
    [](const auto& tc) { return std::string(tc.param.name); });

}  // namespace
}  // namespace qv
