/*
 * Takes the RacingControls singleton through menu and race loads and checks the order of its
 * events, its choice between tilt and turn buttons, and the track UI that forwards to it. The
 * controls outlive scene loads and copy their settings from the save record at each load, so tests
 * change the record before LoadRace. Injected buttons and tilt are picked up when a frame is
 * stepped, while turn calls and UI clicks act at once. An EventLog notes the names of raised
 * events in the order heard.
 */
#include <array>

#include "FlowFixture.h"
#include "race/car/GameTrackUI.h"

namespace qv::test {
namespace {

class RacingControlsTest : public FlowFixture {
protected:
    // The menu, then a race scene loaded with these settings, and a listener on every event.
    EventLog& StartRace(bool splitScreen, int controlType) {
        LoadMenu();
        record().splitScreenPlay = splitScreen;
        record().mobileControlType = controlType;
        LoadRace();
        // Created after LoadRace, so it belongs to the race scene. It would go with that scene at
        // the next load unless it is moved under the controls.
        auto* log = GameObject::Create("Listener")->AddComponent<EventLog>();
        log->Listen(controls());
        return *log;
    }
};

TEST_F(RacingControlsTest, OneFrameRaisesSpinsThenBoostsThenPowerPlaysAndBackLast) {
    EventLog& log = StartRace(false, 0);
    // Pressed in the reverse of the expected order, so the order heard must come from the controls
    // and not from the input.
    for (const char* name : {"Powerplay2", "Powerplay", "Boost2", "Boost", "Spin2", "Spin"}) input.InjectButton(name, true);
    input.InjectKey(KeyCode::Escape, true);
    h.Frames(1);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"Spin", "Spin2", "Boost", "Boost2", "Powerplay", "Powerplay2", "Back"}));
}

TEST_F(RacingControlsTest, AHeldButtonRaisesOnceAndAgainOnlyAfterARelease) {
    EventLog& log = StartRace(false, 0);
    input.InjectButton("Boost", true);
    input.InjectKey(KeyCode::Escape, true);
    h.Frames(30);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"Boost", "Back"}));
    input.InjectButton("Boost", false);
    // The release needs a frame of its own; without it the controls would see the button as held
    // throughout.
    h.Frames(1);
    input.InjectButton("Boost", true);
    h.Frames(5);
    EXPECT_EQ(log.heard, (std::vector<std::string>{"Boost", "Back", "Boost"}));
}

TEST_F(RacingControlsTest, SteeringFollowsTiltOnlyInAOnePlayerTiltRaceAndTurnButtonsEverywhereElse) {
    struct Case {
        bool splitScreen;
        int controlType;
        bool tiltSteers;
    };
    const glm::vec3 tilt(0.25f, -0.5f, -0.8f);
    LoadMenu();
    input.InjectAcceleration(tilt);
    for (const Case c : {Case{false, 0, true}, Case{false, 1, false}, Case{true, 0, false}, Case{true, 1, false}}) {
        SCOPED_TRACE(testing::Message() << "splitScreen " << c.splitScreen << ", control type " << c.controlType);
        record().splitScreenPlay = c.splitScreen;
        record().mobileControlType = c.controlType;
        LoadRace();
        RacingControls& rc = controls();
        rc.moveContex = rc.moveContex2 = glm::vec2(0);  // scene loads keep them; start each case from rest
        h.Frames(3);
        // Only x and y of the tilt reach the vector; z is dropped.
        const glm::vec2 expectedTilt = c.tiltSteers ? glm::vec2(tilt.x, tilt.y) : glm::vec2(0);
        EXPECT_EQ(rc.moveContex, expectedTilt);

        // True turns left, to -1 on x, and false turns right, to 1. In a tilt race both calls must
        // leave no trace: the first vector stays at the tilt and the second at zero.
        rc.OnTouchTurnDown(true);
        rc.OnTouchTurnDown2(false);
        // Several frames pass without another call, to show that a held turn keeps its value.
        h.Frames(5);
        EXPECT_EQ(rc.moveContex, c.tiltSteers ? expectedTilt : glm::vec2(-1, 0));
        EXPECT_EQ(rc.moveContex2, c.tiltSteers ? glm::vec2(0) : glm::vec2(1, 0));
        rc.OnTouchTurnUp();
        rc.OnTouchTurnUp2();
        // Read without stepping a frame, so the release itself must zero a button-steered vector,
        // yet must not wipe out the tilt.
        EXPECT_EQ(rc.moveContex, expectedTilt);
        EXPECT_EQ(rc.moveContex2, glm::vec2(0));
    }
}

TEST_F(RacingControlsTest, TheVectorKeepsNoPerButtonStateSoReleasingRightStopsWhileLeftIsHeld) {
    StartRace(false, 1);
    controls().OnTouchTurnDown(true);
    controls().OnTouchTurnDown(false);
    EXPECT_EQ(controls().moveContex, glm::vec2(1, 0));
    // The call does not say which side was released, so it clears the vector whatever was pressed
    // before.
    controls().OnTouchTurnUp();
    EXPECT_EQ(controls().moveContex, glm::vec2(0));
}

TEST_F(RacingControlsTest, AChangedControlTypeTakesEffectAtTheNextSceneLoad) {
    StartRace(false, 0);
    record().mobileControlType = 1;
    record().splitScreenPlay = true;
    // Even an updated record does not reach a running race: the controls go on with the values
    // they copied at the last load, and tilt still steers.
    SaveManager::instance->UpdateState();
    input.InjectAcceleration({0.5f, 0.5f, -0.7f});
    h.Frames(2);
    EXPECT_EQ(controls().mobileControlType, 0);
    EXPECT_FALSE(controls().splitScreen);
    EXPECT_EQ(controls().moveContex, glm::vec2(0.5f, 0.5f));
    LoadRace();
    EXPECT_EQ(controls().mobileControlType, 1);
    EXPECT_TRUE(controls().splitScreen);
}

TEST_F(RacingControlsTest, TheMenuCopyMadeOnReturningDestroysItselfAndRaisesNothing) {
    EventLog& log = StartRace(false, 0);
    RacingControls* first = RacingControls::instance;
    log.transform()->SetParent(first->transform());  // keep the listener across loads
    // The second menu load creates another RacingControls, which has to give way to the one
    // already registered as the instance.
    LoadMenu();
    h.Frames(1);
    EXPECT_EQ(RacingControls::instance, first);
    int live = 0;
    // Both scenes are searched because the surviving controls are kept apart from the active
    // scene, where a new copy would appear. Objects already marked as destroyed do not count.
    for (Scene* s : {&h.world().persistentScene(), h.world().activeScene()}) {
        for (const auto& go : s->objects()) live += !go->IsDestroyed() && go->GetComponent<RacingControls>() ? 1 : 0;
    }
    EXPECT_EQ(live, 1);
    input.InjectButton("Spin", true);
    h.Frames(1);
    // A single entry also shows that the button was not raised by two sets of controls.
    EXPECT_EQ(log.heard, std::vector<std::string>{"Spin"});
}

TEST_F(RacingControlsTest, TrackUIShowsTheGroupsOfTheModeWhateverTheControlType) {
    struct Case {
        bool splitScreen;
        int controlType;
    };
    for (const Case c : {Case{false, 0}, Case{false, 1}, Case{true, 0}, Case{true, 1}}) {
        SCOPED_TRACE(testing::Message() << "splitScreen " << c.splitScreen << ", control type " << c.controlType);
        std::array<GameObject*, 4> groups{};
        // Captures the groups and the case by reference. That holds because LoadRace runs the
        // function within the same pass of the loop, and the next pass stores a new one.
        race = [&] {
            GameObject* ui = GameObject::Create("GameTrackUI");
            // Kept inactive while it is wired, so the groups are chosen only when the test
            // switches the object on after the load.
            ui->SetActive(false);
            auto* track = ui->AddComponent<GameTrackUI>();
            for (GameObject*& g : groups) g = GameObject::Create("Group");
            // Each starts the opposite of what the mode wants.
            groups[0]->SetActive(false);
            groups[1]->SetActive(c.splitScreen);
            groups[2]->SetActive(!c.splitScreen);
            groups[3]->SetActive(c.splitScreen);
            track->mobileControlsGo = groups[0];
            track->mobileControlGameModeBtnsGo = {groups[1], groups[2]};
            track->nonSplitScreenGo = groups[3];
        };
        LoadMenu();
        record().splitScreenPlay = c.splitScreen;
        record().mobileControlType = c.controlType;
        LoadRace();
        SceneManager::GetActiveScene()->Find("GameTrackUI")->SetActive(true);
        // Group 0 shows in both modes, groups 1 and 3 only with one player, and group 2 only in
        // split screen.
        EXPECT_TRUE(groups[0]->activeSelf());
        EXPECT_EQ(groups[1]->activeSelf(), !c.splitScreen);
        EXPECT_EQ(groups[2]->activeSelf(), c.splitScreen);
        EXPECT_EQ(groups[3]->activeSelf(), !c.splitScreen);
    }
}

TEST_F(RacingControlsTest, TrackUIButtonsForwardAndActionEventsRunInsideTheClick) {
    GameTrackUI* ui = nullptr;
    race = [&] { ui = GameObject::Create("GameTrackUI")->AddComponent<GameTrackUI>(); };
    // Split screen with control type 0, so the turn buttons steer even though that type means tilt
    // for one player.
    EventLog& log = StartRace(true, 0);
    ui->OnClickSpin();
    ui->OnClickBoost();
    ui->OnClickPowerPlay();
    ui->OnClickSpin2();
    ui->OnClickBoost2();
    ui->OnClickPowerPlay2();
    // No frame is stepped between the clicks and this check, so each event must be raised before
    // its click returns.
    EXPECT_EQ(log.heard, (std::vector<std::string>{"Spin", "Boost", "Powerplay", "Spin2", "Boost2", "Powerplay2"}));
    ui->OnTouchTurnDown(false);
    ui->OnTouchTurnDown2(true);
    EXPECT_EQ(controls().moveContex, glm::vec2(1, 0));
    EXPECT_EQ(controls().moveContex2, glm::vec2(-1, 0));
    ui->OnTouchTurnUp();
    ui->OnTouchTurnUp2();
    EXPECT_EQ(controls().moveContex, glm::vec2(0));
    EXPECT_EQ(controls().moveContex2, glm::vec2(0));
}

}  // namespace
}  // namespace qv::test
