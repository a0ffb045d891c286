/*
 * Presses the settings screen's widgets the way a player does and follows each choice to where it
 * must show up: the widget itself, the stored record, the mixer, the event log or the opened
 * links. SetUp brings up the menu, Show opens the screen, and Click aims at a widget by its path
 * below the screen. Stored reads back from PlayerPrefs what a press has saved, while record() is
 * the game's copy in memory, so the two can be told apart.
 */
#include <cmath>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/Log.h"
#include "engine/platform/LinkOpener.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/GameVersion.h"
#include "frontend/QualityManager.h"
#include "frontend/SettingsManager.h"
#include "services/CustomAnalytics.h"
#include "state/GameConfig.h"
#include "state/SaveHelper.h"
#include "state/SaveManager.h"

namespace qv {
namespace {

constexpr int kMenuScene = 0;
constexpr const char* kScreen = "Menu/SettingsGo";

std::string Path(const std::string& widget) { return std::string(kScreen) + "/" + widget; }

// The menu of a 2400 x 1080 phone for a returning player, the settings screen opened from the
// top bar, the analytics events and warnings caught from the log, and the links the game asked
// to open.
class SettingsScreen : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.ok()) << session.error();
        LinkOpener::Install(&links);
        ASSERT_TRUE(menutest::ShowMenu(session));
    }
    // LinkOpener holds a pointer to this fixture's links, which is destroyed before session, so it
    // is taken out here first. GoogleTest runs TearDown even when an assertion in SetUp has
    // failed.
    void TearDown() override { LinkOpener::Install(nullptr); }

    // The top bar's settings button, as a player opens the screen.
    void Show() {
        // Cleared before the click, so that the event of opening the screen is still in the log
        // when Show returns. Tests that compare the whole list clear it again afterwards.
        log.events.clear();
        ASSERT_TRUE(menutest::Click(session, "Menu/TopBar/SettingsButton"));
        ASSERT_TRUE(menutest::Shown(session, kScreen));
    }
    // A failed ASSERT leaves only this helper, not the test that called it.
    void Click(const std::string& widget) {
        const auto centre = gametest::WidgetCentre(session, Path(widget));
        ASSERT_TRUE(centre) << widget;
        gametest::ClickAt(session, *centre);
    }
    // The record as the store holds it now, not as the game has it in memory.
    SaveState Stored() {
        // Undoes Encrypt(Serialize(...)) on the text under the manager's own key; text that
        // decrypts but does not parse gives a default SaveState.
        std::optional<SaveState> s =
            SaveHelper::Deserialize<SaveState>(*SaveHelper::Decrypt(PlayerPrefs::GetString(SaveManager::storeKey)));
        return s ? *s : SaveState();
    }
    // Follows the state pointer on each call. Writing through it changes memory alone, until
    // something stores the record.
    SaveState& record() { return *SaveManager::instance->state; }
    SettingsManager& manager() { return *session.systems().ui.Find<SettingsManager>(kScreen); }
    // A null image counts as unlit.
    bool Lit(Image* image) { return image && image->color == manager().onOffColors[1]; }
    float Mixer(const char* name) {
        // NaN equals nothing, itself included, so a name for which GetFloat fills in no value
        // fails every EXPECT_EQ on the result.
        float db = NAN;
        AudioSystem::current()->mixer().GetFloat(name, db);
        return db;
    }

    GameSession session{{.width = 2400, .height = 1080}};
    RecordingLinkOpener links;
    menutest::EventLog log;
    // Another name for log.events, not a copy; it must stay declared after log, which it is bound
    // to.
    std::vector<std::string>& events = log.events;
};

TEST_F(SettingsScreen, AFreshRecordShowsTheDefaults) {
    Show();
    SettingsManager& m = manager();
    EXPECT_EQ(m.volSlider->value(), 0);
    EXPECT_EQ(m.musicSlider->value(), 0);
    // Compares both ways: levels 0 to 3 must be dark and 4 lit, so a second lit button fails as
    // well.
    for (int level = 0; level < 5; ++level) EXPECT_EQ(Lit(m.qualityImgs[static_cast<size_t>(level)]), level == 4) << level;
    for (Text* label : {m.actionCamText, m.cinematicCamText, m.motionBlurText}) EXPECT_EQ(label->text, "ON");
    EXPECT_TRUE(Lit(m.actionCamImg) && Lit(m.cinematicCamImg) && Lit(m.motionBlurImg));
    EXPECT_TRUE(Lit(m.tiltControlImg));
    EXPECT_FALSE(Lit(m.touchControlImg));
    EXPECT_EQ(m.accSlider->value(), 4);
    EXPECT_EQ(m.versionText->text, std::string("v") + gameVersion);
    EXPECT_TRUE(log.Has("Settings Screen"));
    EXPECT_EQ(Mixer("soundVol"), 0);
}

// The level is only stored: the next race draws at its size, and logs its event.
TEST_F(SettingsScreen, AQualityChosenHereTakesEffectInTheNextRace) {
    Show();
    events.clear();
    const glm::ivec2 menuSize = QualityManager::instance->resolution();
    Click("Left/QualityRow/Controls/Quality1");
    EXPECT_EQ(Stored().qualityLev, 1);
    EXPECT_TRUE(Lit(manager().qualityImgs[1]));
    EXPECT_FALSE(Lit(manager().qualityImgs[4]));
    // Compares the whole list, so the click must log this one event and nothing else.
    EXPECT_EQ(events, std::vector<std::string>{"Change Quality"});
    EXPECT_EQ(QualityManager::instance->resolution(), menuSize) << "still the menu's size";
    const std::optional<SceneListing> race = gametest::FirstRace(false);
    ASSERT_TRUE(race);
    events.clear();
    ASSERT_TRUE(session.Load(race->index));
    session.Frames(2);
    // The race draws at 0.4 of the screen on both axes: 2400 * 0.4 = 960 and 1080 * 0.4 = 432.
    EXPECT_EQ(QualityManager::instance->resolution(), glm::ivec2(960, 432));
    EXPECT_TRUE(log.Has("Quality M"));
    events.clear();
    ASSERT_TRUE(menutest::ReturnToMenu(session));
    EXPECT_EQ(QualityManager::instance->resolution(), glm::ivec2(2400, 1080));
    EXPECT_TRUE(log.Has("Quality UHD"));
    EXPECT_EQ(Stored().qualityLev, 1) << "the menu's own level is not the player's";
}

struct ToggleCase {
    const char* button;
    // A pointer to member, so that one test body can read a different flag of the stored record
    // for each case.
    bool SaveState::*flag;
};

void PrintTo(const ToggleCase& c, std::ostream* os) { *os << c.button; }

// SettingsScreen already derives from Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class SettingsToggle : public SettingsScreen, public ::testing::WithParamInterface<ToggleCase> {};

TEST_P(SettingsToggle, EachPressFlipsTheFlagStoresItAndRelabels) {
    const ToggleCase& c = GetParam();
    Show();
    // The name serves twice: ActionCam gives Right/ActionCamRow/Controls/ActionCam. A new case
    // needs a row named the same way.
    const std::string path = std::string("Right/") + c.button + "Row/Controls/" + c.button;
    Text* label = session.systems().ui.Find<Text>(Path(path + "/Text"));
    ASSERT_TRUE(label);
    // The flag starts on in a fresh record, so the first press must store false and the second
    // true.
    Click(path);
    EXPECT_FALSE(Stored().*c.flag);
    EXPECT_EQ(label->text, "OFF");
    Click(path);
    EXPECT_TRUE(Stored().*c.flag);
    EXPECT_EQ(label->text, "ON");
}

INSTANTIATE_TEST_SUITE_P(Toggles, SettingsToggle,
                         ::testing::Values(ToggleCase{"ActionCam", &SaveState::actionCam},
                                           ToggleCase{"CinematicCam", &SaveState::cinematicCam},
                                           ToggleCase{"MotionBlur", &SaveState::motionBlur}));

// Every movement of a slider reaches the mixer and the store at once, unchanged.
TEST_F(SettingsScreen, DraggingTheSoundSliderStoresEveryStep) {
    Show();
    Slider* slider = manager().volSlider;
    const UiRect r = slider->gameObject->GetComponent<RectTransform>()->screenRect();
    const float y = r.y + r.height / 2;
    // Presses just inside the right end and keeps the button down, so the moves below count as one
    // drag. On a slider at x 100 and 400 wide the press is at 498, then the pointer goes to 400,
    // 300 and 200.
    session.input().InjectMouse({r.x + r.width - 2, y}, true);
    session.Frames(1);
    for (float share : {0.75f, 0.5f, 0.25f}) {
        session.input().InjectMouse({r.x + r.width * share, y}, true);
        session.Frames(1);
        const float value = slider->value();
        EXPECT_LT(value, 0);
        // Exact equality on purpose: the float must come back from the store, and from the mixer
        // below, without rounding.
        EXPECT_EQ(Stored().volume, value) << share;
        EXPECT_EQ(Mixer("sfxVol"), value);
    }
    session.input().InjectMouse({r.x, y}, false);
    session.Frames(1);
    EXPECT_EQ(Stored().musicVol, 0) << "the music slider was not touched";
}

TEST_F(SettingsScreen, SteeringChoiceLightsOneButtonAndSensitivityIsStored) {
    Show();
    Click("Left/SteeringRow/Controls/Touch");
    EXPECT_EQ(Stored().mobileControlType, 1);
    EXPECT_TRUE(Lit(manager().touchControlImg));
    EXPECT_FALSE(Lit(manager().tiltControlImg));
    manager().accSlider->SetValue(7.5f);
    EXPECT_EQ(Stored().accSensitivity, 7.5f);
}

TEST_F(SettingsScreen, FollowLinksOpenTheConfiguredPagesAndLogTheirEvents) {
    Show();
    events.clear();
    Click("Right/FollowRow/Controls/FollowInsta");
    Click("Right/FollowRow/Controls/FollowYoutube");
    const GameConfig& config = *GameConfig::current();
    EXPECT_EQ(links.opened, (std::vector<std::string>{config.socialProfileLink, config.videoChannelLink}));
    EXPECT_EQ(events, (std::vector<std::string>{"Follow Instagram", "Follow Youtube"}));
}

TEST_F(SettingsScreen, TheFeedbackMailCarriesTheRecordEscaped) {
    // The name has a space and a plus, which must arrive as %20 and %2B.
    record().playerID = "QX631234567890123";
    record().userName = "Ann Lee+1";
    Show();
    Click("Right/HelpRow/Controls/ContactUs");
    ASSERT_EQ(links.opened.size(), 1u);
    // The address and the ?, = and & that divide the link stay raw; only the subject and body are
    // escaped. The version is put in as it is, so it may hold only characters that MyEscapeURL
    // leaves alone.
    const std::string expected = "mailto:" + GameConfig::current()->feedbackMail +
                                 "?subject=Quorvane%20Feedback&body=PlayerId%3A%20QX631234567890123%0AUsername%3A%20"
                                 "Ann%20Lee%2B1%0AGame%20Version%20Code%3A%20" +
                                 gameVersion + "%0A%0AFeedback%3A%0A";
    EXPECT_EQ(links.opened[0], expected);
}

// Escaping goes byte by byte with two upper-case hex digits: a newline becomes %0A, and the two
// UTF-8 bytes C3 A9 become %C3%A9.
TEST(MyEscapeURL, EscapesReservedAndNonAsciiBytes) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {
        {"a b", "a%20b"},
        {"1+1", "1%2B1"},
        {"line\nnext", "line%0Anext"},
        {"caf\xC3\xA9", "caf%C3%A9"},
        {"AZaz09-_.~()*", "AZaz09-_.~()*"},
        {"@&;:<>=?\"'/\\!#%$,{}|^[]`", "%40%26%3B%3A%3C%3E%3D%3F%22%27%2F%5C%21%23%25%24%2C%7B%7D%7C%5E%5B%5D%60"},
        {"", ""},
    };
    for (const auto& c : cases) EXPECT_EQ(SettingsManager::MyEscapeURL(c.in), c.out) << c.in;
}

TEST_F(SettingsScreen, TutorialReplaysTheTutorialRaceAndBackGoesHome) {
    Show();
    Click("Back");
    EXPECT_EQ(menutest::ShownScreen(session), "HomeGo");
    // Back has left the screen, so it is opened again before the next click.
    Show();
    const SaveState before = Stored();
    Click("Right/HelpRow/Controls/Tutorial");
    ASSERT_TRUE(gametest::FramesUntilScene(session, SettingsManager::tutorialScene));
    // Comparing the serialized text covers every field that is stored, without naming them.
    EXPECT_EQ(SaveHelper::Serialize(Stored()), SaveHelper::Serialize(before)) << "the record is not changed";
}

// A record stored elsewhere with settings the game does not offer: each is used as the
// nearest valid value (a volume that is not a number as the default), the rest of the record
// is kept, and the screen shows and works.
TEST_F(SettingsScreen, StoredSettingsOutsideTheirRangesAreBroughtIntoThem) {
    SaveState odd = record();
    odd.coins = 777;
    odd.qualityLev = 9;
    odd.accSensitivity = -3;
    odd.mobileControlType = 5;
    odd.musicVol = INFINITY;
    odd.volume = NAN;
    // Written straight to the store; the game's own copy stays as it was until Load reads this
    // one.
    PlayerPrefs::SetString(SaveManager::storeKey, SaveHelper::Encrypt(SaveHelper::Serialize(odd)));
    log.warnings.clear();
    SaveManager::instance->Load();
    EXPECT_EQ(record().coins, 777);
    // Quality 9 comes down to 4 and control type 5 to 1, sensitivity -3 goes up to 1, and both the
    // infinite and the NaN volume end at 0.
    EXPECT_EQ(record().qualityLev, 4);
    EXPECT_EQ(record().volume, 0);
    EXPECT_EQ(record().musicVol, 0);
    EXPECT_EQ(record().accSensitivity, 1);
    EXPECT_EQ(record().mobileControlType, 1);
    // One warning for each of the five odd settings; the coins are valid and add none.
    EXPECT_EQ(log.warnings.size(), 5u);
    Show();
    EXPECT_TRUE(Lit(manager().qualityImgs[4]));
    EXPECT_TRUE(Lit(manager().touchControlImg));
    Click("Left/QualityRow/Controls/Quality2");
    EXPECT_EQ(Stored().qualityLev, 2);
    // A later change stores the whole record, so the coins must still be in it.
    EXPECT_EQ(Stored().coins, 777);
}

}  // namespace
}  // namespace qv
