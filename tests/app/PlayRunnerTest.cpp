/*
 * Runs short play scripts against a live scene and checks the verdict, the clicks and the input
 * the game saw. The fixture attaches the systems to a harness, builds a canvas of widgets and
 * gives PlayRunner a callback that advances the harness by one frame, so the script drives the
 * loop. A HandWatcher in the scene records the input of each frame for the tests to read
 * afterwards. Platform, clock offset and time scale are shared by the whole process, so each test
 * must leave them as it found them.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <vector>

#include "engine/app/EngineSystems.h"
#include "engine/app/Harness.h"
#include "engine/app/PlayRunner.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/platform/ClockTicks.h"
#include "engine/platform/Platform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/FadeGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"

namespace qv::test {
namespace {

// What the player's hands did, frame by frame, as the game reads it.
class HandWatcher : public Behaviour {
public:
    // Mouse and touch are kept side by side, so a test can check that a press came by one and not
    // by the other as well.
    struct Seen {
        bool mouseHeld;
        glm::vec2 mouse;
        int touches;
        glm::vec2 touch;
        bool spaceHeld;
    };
    std::vector<Seen> frames;
    GameObject* showLater = nullptr;  // switched on at the 30th frame

    // The length of the record is also the frame counter, so a test that clears `frames` starts
    // the count to 30 again.
    void Update() override {
        frames.push_back({Input::GetMouseButton(0), Input::mousePosition(), Input::touchCount(),
                          Input::GetTouch(0).position, Input::GetKey(KeyCode::Space)});
        if (showLater && frames.size() == 30) showLater->SetActive(true);
    }
};

// A 1280 x 720 screen (the canvas at 2/3 scale) with a widget for every way a press can fail.
class PlayRunnerTest : public ::testing::Test {
protected:
    // The scene must be registered before it is loaded. LoadNow runs Build, so `go` and `watcher`
    // are set when a test body begins.
    void SetUp() override {
        systems.Attach(h.loop(), h.world());
        h.world().RegisterScene(0, "Panel", [this](Scene&) { Build(); });
        h.LoadNow(0);
    }
    // Runs even when an ASSERT ends the test early, so held or scaled time does not leak into the
    // next test.
    void TearDown() override {
        Platform::Set(Platform::builtFor);
        ClockTicks::SetOffset(0);
        Time::timeScale = 1;
        Time::held = false;
    }

    void Build() {
        // Positions are in canvas units from the centre with y upwards. At 2/3 scale, 5000 to the
        // right is 3333 pixels, far past the 640 between the centre and the screen's edge, which
        // puts Away out of view.
        Transform* root = UiFactory::CreateCanvas("Canvas")->transform();
        Place(UiFactory::CreateButton("Go", root, "GO", glm::vec4(1)), {-600, 300});
        go = root->Find("Go")->gameObject->GetComponent<Button>();
        go->onClick.AddListener([this] { ++clicks; });
        Place(UiFactory::CreateButton("Locked", root, "", glm::vec4(1)), {-200, 300})->interactable = false;
        Place(UiFactory::CreateButton("Under", root, "", glm::vec4(1)), {200, 300});
        // Same place and size as Under but created after it, so it lies on top and takes the
        // press.
        Place(UiFactory::CreateImage("Cover", root, glm::vec4(0, 0, 0, 1)), {200, 300});
        Place(UiFactory::CreateButton("Away", root, "", glm::vec4(1)), {5000, 0});
        GameObject* faded = UiFactory::CreateRect("Faded", root)->gameObject;
        // The button inside keeps its own full colour; only the group above hides it, so the
        // runner has to look at the ancestors to find out why.
        faded->AddComponent<FadeGroup>()->alpha = 0;
        Place(UiFactory::CreateButton("Button", faded->transform, "", glm::vec4(1)), {-600, 0});
        GameObject* dimmed = UiFactory::CreateRect("Dimmed", root)->gameObject;
        // The refusal comes from the group here and from the button itself in Locked, and the two
        // get different verdicts.
        dimmed->AddComponent<FadeGroup>()->interactable = false;
        Place(UiFactory::CreateButton("Button", dimmed->transform, "", glm::vec4(1)), {-200, 0});
        GameObject* later = UiFactory::CreateText("Later", root, "Ready", 40)->gameObject;
        later->SetActive(false);
        watcher = GameObject::Create("Watcher")->AddComponent<HandWatcher>();
        watcher->showLater = later;
    }

    // Returns the widget so that a caller can go on to set a field, as Locked does. The button and
    // image types differ, and the `template` keyword is needed because the type of `gameObject`
    // depends on T.
    template <class T>
    static T* Place(T* widget, glm::vec2 at) {
        widget->gameObject->template GetComponent<RectTransform>()->Place({0.5f, 0.5f}, at, {300, 100});
        return widget;
    }

    // Works on the fixture's own world and systems, so a second Play in one test carries on with
    // the scene, time scale and clock offset that the first one left.
    PlayOutcome Play(std::string_view script) {
        PlayTarget target{&h.world(), &systems.ui, &systems.input, nullptr, nullptr, h.fixedStep()};
        return PlayRunner::PlayText(script, std::move(target), [this] { h.Frames(1); });
    }

    // Declared before the harness and so destroyed after it: the loop and world go while the
    // systems attached to them still stand.
    EngineSystems systems{{.width = 1280, .height = 720}};
    Harness h;
    Button* go = nullptr;
    HandWatcher* watcher = nullptr;
    int clicks = 0;
};

// `found` is looked for in the message whether the script holds or not, so a passing case needs a
// piece of the success message too.
struct LineCase {
    const char* name;
    const char* script;
    bool holds;
    const char* found;  // a piece of the verdict
};

// GoogleTest finds this by argument-dependent lookup and prints the name instead of the raw bytes
// of the struct.
void PrintTo(const LineCase& c, std::ostream* os) { *os << c.name; }

// The fixture is already a ::testing::Test, so only the parameter interface is added;
// TestWithParam would bring in a second Test base.
class PlayRunnerLines : public PlayRunnerTest, public ::testing::WithParamInterface<LineCase> {};

// What each check finds, in the words the verdict uses; the last line named is the one that failed.
TEST_P(PlayRunnerLines, HoldOrSayWhatWasFound) {
    const LineCase& c = GetParam();
    const PlayOutcome outcome = Play(c.script);
    EXPECT_EQ(outcome.held(), c.holds) << outcome.message;
    EXPECT_NE(outcome.message.find(c.found), std::string::npos) << outcome.message;
}

// Later comes on at the watcher's 30th frame, half a second in. The 0.25 s timeout is about 15
// frames and ends too early, while `until` without a time waits long enough. The case that reads a
// different text runs 30 frames first, so that it fails on the words and not on a hidden widget.
INSTANTIATE_TEST_SUITE_P(Checks, PlayRunnerLines, ::testing::Values(
    LineCase{"ClickAButton", "click Canvas/Go\nexpect Go", true, "every line held (2 lines, 2 frames)"},
    LineCase{"ClickNothingThere", "click Canvas/Stop", false, "line 1 did not hold: click Canvas/Stop\n  found: there is no 'Stop' in Canvas (it holds Go, Locked,"},
    LineCase{"ClickNoCanvas", "click Menu/Go", false, "there is no canvas or widget 'Menu' (the canvases are Canvas)"},
    LineCase{"ClickLocked", "click Canvas/Locked", false, "Canvas/Locked cannot be pressed: it is not interactable"},
    LineCase{"ClickUnderAGroupThatForbids", "click Canvas/Dimmed/Button", false, "a fading group above it does not let it"},
    LineCase{"ClickCovered", "click Canvas/Under", false, "Canvas/Under is covered at its centre by Canvas/Cover"},
    LineCase{"ClickOffScreen", "click Canvas/Away", false, "Canvas/Away is not shown: it is off the screen"},
    LineCase{"ClickFadedOut", "click Canvas/Faded/Button", false, "is not shown: Canvas/Faded's fading group is at 0"},
    LineCase{"ClickInactive", "click Canvas/Later", false, "Canvas/Later is not shown: it is switched off"},
    LineCase{"ExpectTheLabelOfAButton", "expect-text Canvas/Go GO", true, "held"},
    LineCase{"ExpectTextThatDiffers", "frames 30\nexpect-text Canvas/Later Steady", false, "line 2 did not hold: expect-text Canvas/Later Steady\n  found: Canvas/Later reads \"Ready\""},
    LineCase{"ExpectTextOfAnImage", "expect-text Canvas/Cover x", false, "Canvas/Cover shows no text"},
    LineCase{"UntilItComes", "until Canvas/Later\nexpect-text Canvas/Later Ready", true, "held"},
    LineCase{"UntilTimesOut", "until Canvas/Later 0.25", false, "after 0.25 s, Canvas/Later is not shown: it is switched off"},
    LineCase{"ExpectSceneByIndexAndName", "expect-scene 0\nexpect-scene Panel", true, "held"},
    LineCase{"ExpectSceneWrong", "expect-scene 3", false, "the scene is 0 \"Panel\""},
    LineCase{"TapOffScreen", "tap 1281 10", false, "1281 10 is off the 1280 x 720 screen"},
    LineCase{"ShotWithoutDrawing", "shot x.png", false, "this run takes no pictures"},
    LineCase{"FinishUnknown", "until-finish", false, "this game does not say when its run is over"},
    LineCase{"BadScript", "wait\nclick", false, "line 1: SECONDS is missing (wait SECONDS)\nline 2: PATH is missing"}));

// A click is a press in one frame and its release in the next, at the widget's centre, by the
// mouse on a desktop and by a finger on a phone.
TEST_F(PlayRunnerTest, AClickPressesOnceWhereTheWidgetIs) {
    // Go is 600 left of the canvas centre and 300 above it. At 2/3 scale that is 400 and 200
    // pixels, so the point is x 240, y 560 counted from the bottom.
    const glm::vec2 centre = *systems.ui.ScreenCenter("Canvas/Go");
    for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Phone}) {
        SCOPED_TRACE(Platform::Name(kind));
        Platform::Set(kind);
        clicks = 0;
        // Both passes share one fixture, so the clicks and frames of the desktop pass must not
        // count for the phone.
        watcher->frames.clear();
        ASSERT_TRUE(Play("click Canvas/Go").held());
        EXPECT_EQ(clicks, 1);
        ASSERT_EQ(watcher->frames.size(), 3u) << "the first frame, the press, the release";
        const HandWatcher::Seen& pressed = watcher->frames[1];
        if (kind == PlatformKind::Phone) {
            EXPECT_EQ(pressed.touches, 1);
            EXPECT_EQ(pressed.touch, centre);
            // A finger must not show up as a mouse button too, or the game would see two presses.
            EXPECT_FALSE(pressed.mouseHeld);
        } else {
            EXPECT_TRUE(pressed.mouseHeld);
            EXPECT_EQ(pressed.mouse, centre);
        }
        EXPECT_FALSE(watcher->frames[2].mouseHeld);
    }
}

// Script points count from the top-left corner, as pictures do; a drag moves along its line over
// its real seconds, with the mouse on a desktop and a finger on a phone.
TEST_F(PlayRunnerTest, ADragMovesFromTheTopLeftAlongItsLine) {
    for (PlatformKind kind : {PlatformKind::Desktop, PlatformKind::Phone}) {
        SCOPED_TRACE(Platform::Name(kind));
        Platform::Set(kind);
        watcher->frames.clear();
        const PlayOutcome outcome = Play("drag 100 20 400 20 0.5");
        ASSERT_TRUE(outcome.held()) << outcome.message;
        // Only frames with the pointer down are kept, so those before the press and after the
        // release drop out and the ends of the path are the ends of the drag.
        std::vector<glm::vec2> path;
        for (const HandWatcher::Seen& s : watcher->frames) {
            const bool down = kind == PlatformKind::Phone ? s.touches > 0 : s.mouseHeld;
            if (down) path.push_back(kind == PlatformKind::Phone ? s.touch : s.mouse);
        }
        ASSERT_GE(path.size(), 30u) << "half a second of frames at 60 a second";
        // The script's y of 20 is counted from the top, the game's from the bottom: 720 - 20 =
        // 700.
        EXPECT_EQ(path.front(), glm::vec2(100, 700));
        EXPECT_EQ(path.back(), glm::vec2(400, 700));
        // Equal neighbours are allowed, since the pointer may rest for a frame at either end.
        for (size_t i = 1; i < path.size(); ++i) EXPECT_GE(path[i].x, path[i - 1].x);
    }
}

// wait counts game time, so slow motion stretches it; a game that stands still fails the wait
// instead of hanging the run.
TEST_F(PlayRunnerTest, WaitFollowsGameTimeAndGivesUpWhenItStops) {
    Time::timeScale = 0.5f;
    PlayOutcome outcome = Play("wait 1");
    ASSERT_TRUE(outcome.held()) << outcome.message;
    // One second of game time at half speed takes two real seconds, which is 120 frames at 60 a
    // second.
    EXPECT_NEAR(static_cast<double>(outcome.frames), 120, 1);
    Time::timeScale = 0;
    outcome = Play("wait 1");
    EXPECT_FALSE(outcome.held());
    EXPECT_NE(outcome.message.find("game time stood still for 10 s of real time (the time scale is 0"), std::string::npos) << outcome.message;
}

// While the game holds its clocks (the player is away), the script's own clock still runs: its
// timeouts come and its hands move, so a run cannot hang.
TEST_F(PlayRunnerTest, AHeldGameClockHangsNoScript) {
    Time::held = true;
    PlayOutcome outcome = Play("hold Space 0.5\nuntil Canvas/Never 1");
    EXPECT_NE(outcome.message.find("line 2 did not hold: until Canvas/Never 1\n  found: after 1 s, there is no"), std::string::npos) << outcome.message;
    // Unlike the two lines above, wait counts game time, so it can only give up, and the reason
    // differs from that of a zero time scale.
    outcome = Play("wait 1");
    EXPECT_NE(outcome.message.find("the game holds its clocks"), std::string::npos) << outcome.message;
    Time::held = false;
}

TEST_F(PlayRunnerTest, KeysAreHeldForTheirTime) {
    watcher->frames.clear();
    ASSERT_TRUE(Play("key space\nhold Space 0.5").held());
    std::vector<int> runs;  // lengths of the stretches with Space down
    bool was = false;
    for (const HandWatcher::Seen& s : watcher->frames) {
        // A stretch opens when Space goes from up to down. This has to come before the count
        // below, because `runs` is empty until the first press.
        if (s.spaceHeld && !was) runs.push_back(0);
        if (s.spaceHeld) ++runs.back();
        was = s.spaceHeld;
    }
    // Two stretches also prove that Space was up for at least one frame between the two script
    // lines.
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0], 1) << "a key press lasts one frame";
    // Half a second at 60 frames a second.
    EXPECT_NEAR(runs[1], 30, 1);
}

TEST_F(PlayRunnerTest, TheClockMovesByTheHoursGiven) {
    const int64_t before = ClockTicks::LocalNow();
    ASSERT_TRUE(Play("clock +36\nclock -12").held());
    // Each clock line adds to the offset instead of replacing it: 36 - 12 = 24 hours.
    EXPECT_EQ(ClockTicks::offset(), 24 * ClockTicks::perHour);
    // The real clock runs on between the two readings, so up to a second of difference is allowed.
    EXPECT_NEAR(static_cast<double>(ClockTicks::LocalNow() - before), 24.0 * ClockTicks::perHour, ClockTicks::perSecond);
}

}  // namespace
}  // namespace qv::test
