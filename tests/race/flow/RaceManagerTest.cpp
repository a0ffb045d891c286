/*
 * Builds a menu and then a race scene by hand, lets the race manager set itself up, and checks car
 * figures, standings, captions, the finish sequence and the ways back to the menu. Boot comes
 * first: it loads the menu with the garage, quality, audio and analytics objects and selects a
 * car. StartRace then loads a race whose content comes from Build. Tests write distances straight
 * into the followers and step the harness until the standings timer has run. Analytics events are
 * collected from the log output.
 */
#include <memory>
#include <optional>

#include "FlowFixture.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/path/TrackPathFollower.h"
#include "engine/ui/Text.h"
#include "frontend/AudioManager.h"
#include "frontend/QualityManager.h"
#include "garage/GarageAssets.h"
#include "race/car/CarController.h"
#include "race/results/FinishScreen.h"
#include "race/flow/RaceManager.h"
#include "services/CustomAnalytics.h"

namespace qv::test {
namespace {

// Gives a source real samples to play, so that isPlaying can still be true when a test looks a
// frame after the start.
std::shared_ptr<const AudioClip> Tone(const char* name) {
    return std::make_shared<const AudioClip>(name, std::vector<float>(44100, 0.25f));
}

// The nitro figure is the one the tests read back from a car as boostTime.
CarProperties Car(float maxSpeed, float acceleration, float nitro, float handling) {
    CarProperties p;
    p.maxSpeed = maxSpeed;
    p.acceleration = acceleration;
    p.nitro = nitro;
    p.handling = handling;
    return p;
}

// A car that never goes live: the race manager only sets its figures and reads its follower.
CarController* ParkedCar(const std::string& name, float distance) {
    GameObject* go = GameObject::Create(name);
    auto* car = go->AddComponent<CarController>();
    // Disabled before any frame runs, so the distance written below is the one the standings read.
    car->SetEnabled(false);
    car->pathFollower = go->AddComponent<TrackPathFollower>();
    car->pathFollower->distanceTravelled = distance;
    return car;
}

// Tests name only the fields they change. The splitScreen list merely adds cars; the mode itself
// comes from splitScreenPlay in the save record, which a test sets before StartRace.
struct RaceSetup {
    float player = 0;
    std::vector<float> opponents{0, 0};
    bool mirror = false;
    bool isTutorial = false;
    std::vector<float> splitScreen;  // the two split-screen cars' distances, when set
};

// The objects of one race scene, wired by hand as the scene builder would.
struct RaceScene {
    RaceManager* rm = nullptr;
    // A copy of the race manager's list as Build leaves it: the player at index 0, then the
    // opponents in order. Followers that a test adds later do not appear here.
    std::vector<TrackPathFollower*> followers;
    Transform* mirrored = nullptr;
    GameObject* track = nullptr;
    GameObject* results = nullptr;
    Text* caption = nullptr;
    AudioSource* finishSound = nullptr;
};

// Holds raw pointers into the race scene loaded last. Each StartRace refills them, so a reference
// or pointer taken from an earlier race must not be used after the next one.
class RaceManagerTest : public FlowFixture {
protected:
    RaceManagerTest() {
        menuExtras = [this] {
            auto* garage = GameObject::Create("GarageAssets")->AddComponent<GarageAssets>();
            auto cars = std::make_shared<CarScriptable>();
            // Boot selects index 1, so tests expect 300, 5, 2.5 and 40. The first car differs in
            // all four figures, which makes a wrong index show up.
            cars->carPropertiesScriptables = {{Car(250, 4, 3, 30)}, {Car(300, 5, 2.5f, 40)}};
            garage->cars = cars;
            GameObject::Create("QualityManager")->AddComponent<QualityManager>();
            auto* audio = GameObject::Create("AudioManager")->AddComponent<AudioManager>();
            audio->buttonClick = GameObject::Create("Click", audio->transform())->AddComponent<AudioSource>();
            audio->buttonClick->clip = Tone("click");
            audio->buttonClickError = GameObject::Create("Error", audio->transform())->AddComponent<AudioSource>();
            audio->music = GameObject::Create("Music", audio->transform())->AddComponent<AudioSource>();
            audio->musicClips = {Tone("music")};
            GameObject::Create("CustomAnalytics")->AddComponent<CustomAnalytics>();
        };
        Log::SetSink([this](LogLevel, std::string_view m) {
            constexpr std::string_view prefix = "analytics event: ";
            // Only the text after the prefix is kept, so "analytics event: Tutorial Skip" is
            // stored as "Tutorial Skip". Other log lines are dropped.
            if (m.starts_with(prefix)) events.emplace_back(m.substr(prefix.size()));
        });
    }
    // The sink captures this fixture, so it is taken out here, before the events vector it writes
    // to is destroyed.
    ~RaceManagerTest() override { Log::SetSink({}); }

    void Boot() {
        LoadMenu();
        record().carSelected = 1;
        h.Frames(1);
    }

    // Loads a race scene; the authored groups start the opposite of what set-up leaves.
    RaceScene& StartRace(const RaceSetup& setup) {
        scene_ = RaceScene{};
        // The setup is copied into the stored function, because the scene load runs it later and
        // the caller's object is often a temporary.
        race = [this, setup] { Build(setup); };
        LoadRace();
        return scene_;
    }

    void Build(const RaceSetup& setup) {
        RaceScene& s = scene_;
        RaceManager* rm = s.rm = GameObject::Create("RaceManager")->AddComponent<RaceManager>();
        rm->isTutorial = setup.isTutorial;
        rm->mirror = setup.mirror;
        s.track = GameObject::Create("Track");
        s.track->SetActive(false);
        rm->playerController = ParkedCar("Player", setup.player);
        // The cars hang under the switched-off track, so they are inactive in the scene until
        // set-up shows the track.
        rm->playerController->transform()->SetParent(s.track->transform);
        // The player has to go in first: the standings tests write the player's distance through
        // index 0.
        rm->pathFollower.push_back(rm->playerController->pathFollower);
        for (size_t i = 0; i < setup.opponents.size(); ++i) {
            CarController* car = ParkedCar("Opponent" + std::to_string(i), setup.opponents[i]);
            car->transform()->SetParent(s.track->transform);
            rm->carControllers.push_back(car);
            rm->pathFollower.push_back(car->pathFollower);
        }
        for (float d : setup.splitScreen) rm->ssPlayerControllers.push_back(ParkedCar("SplitCar", d));
        // A marker value: set-up of a split-screen race must bring it to 0, so a 2 that survives
        // shows that set-up left it alone.
        rm->ssFinishCar = 2;
        rm->trackGos = {s.track};
        s.results = GameObject::Create("Results");
        rm->finishGos = {s.results};
        auto* screen = s.results->AddComponent<FinishScreen>();
        screen->finishText = s.caption = GameObject::Create("Caption", s.results->transform)->AddComponent<Text>();
        rm->cinematicGo = GameObject::Create("Cinematic");
        rm->controlsGo = GameObject::Create("Controls");
        rm->FCUIGo = GameObject::Create("FinishOverlay");
        rm->placeText = GameObject::Create("Place")->AddComponent<Text>();
        s.finishSound = rm->finishSound = GameObject::Create("FinishSound")->AddComponent<AudioSource>();
        s.finishSound->clip = Tone("finish");
        s.mirrored = GameObject::Create("Mirrored")->transform;
        // Three different factors, so that a flip of the wrong axis or a swap of axes cannot go
        // unnoticed.
        s.mirrored->localScale = glm::vec3(2, 3, 4);
        rm->gosToMirror = {s.mirrored};
        s.followers = rm->pathFollower;
    }

    RaceManager& rm() { return *scene_.rm; }
    AudioManager& audio() { return *AudioManager::instance; }

    std::vector<std::string> events;

private:
    RaceScene scene_;
};

TEST_F(RaceManagerTest, SetUpGivesTheCarsTheirFiguresMirrorsAndShowsOnlyTheTrack) {
    for (bool mirror : {false, true}) {
        SCOPED_TRACE(mirror ? "mirrored" : "not mirrored");
        Boot();
        // Set after the menu has loaded, so the resolution checked at the end has to come from the
        // race load.
        record().qualityLev = 1;
        RaceScene& s = StartRace({.opponents = {0, 0, 0}, .mirror = mirror});
        const CarController& player = *rm().playerController;
        EXPECT_EQ(player.maxSpeed, 300);
        EXPECT_EQ(player.acceleration, 5);
        EXPECT_EQ(player.boostTime, 2.5f);
        EXPECT_EQ(player.handling, 40);
        EXPECT_EQ(player.invertControls, mirror);
        std::vector<float> speeds;
        for (const CarController* o : rm().carControllers) {
            // Opponents end up 1 to 3 below the selected car's top speed of 300 and share its
            // other figures exactly.
            EXPECT_GE(o->maxSpeed, 297);
            EXPECT_LE(o->maxSpeed, 299);
            EXPECT_EQ(o->acceleration, 5);
            EXPECT_EQ(o->boostTime, 2.5f);
            EXPECT_EQ(o->handling, 40);
            EXPECT_FALSE(o->invertControls);
            speeds.push_back(o->maxSpeed);
        }
        // Fails only if all three speeds are equal; two of them may match.
        EXPECT_TRUE(speeds[0] != speeds[1] || speeds[1] != speeds[2]) << "each opponent draws its own";
        EXPECT_EQ(s.mirrored->localScale, mirror ? glm::vec3(-2, 3, 4) : glm::vec3(2, 3, 4));
        EXPECT_FALSE(rm().cinematicGo->activeSelf());
        EXPECT_FALSE(rm().controlsGo->activeSelf());
        EXPECT_TRUE(s.track->activeSelf());
        EXPECT_FALSE(s.results->activeSelf());
        EXPECT_FALSE(rm().FCUIGo->activeSelf());
        EXPECT_EQ(rm().ssFinishCar, 2) << "a one-player race leaves the split-screen figures alone";
        // Both sides shrink to 0.4 of full size: 1920 becomes 768 and 1080 becomes 432, which
        // keeps the shape of the picture.
        EXPECT_EQ(QualityManager::instance->resolution(), glm::ivec2(768, 432)) << "1920 x 1080 at level 1";
    }
}

TEST_F(RaceManagerTest, SplitScreenCarsRaceTheSelectedCarUnchanged) {
    Boot();
    record().splitScreenPlay = true;
    StartRace({.splitScreen = {0, 0}});
    EXPECT_EQ(rm().ssFinishCar, 0);
    for (const CarController* car : rm().ssPlayerControllers) {
        // The full 300, with no random reduction such as the opponents get.
        EXPECT_EQ(car->maxSpeed, 300);
        EXPECT_EQ(car->acceleration, 5);
        EXPECT_EQ(car->boostTime, 2.5f);
        EXPECT_EQ(car->handling, 40);
    }
}

TEST_F(RaceManagerTest, StandingsCountTiesForThePlayer) {
    struct Case {
        float player;
        std::vector<float> others;
        int place;
        const char* readout;
    };
    // The place is one more than the number of followers strictly ahead. At 60 against 60, 70, 80,
    // 90 and 95, four are ahead, which gives 5 of 6; counting the tie against the player would
    // give 6.
    const Case cases[] = {
        {100, {50, 60, 70, 80, 90}, 1, "1 / 6"},
        {60, {60, 70, 80, 90, 95}, 5, "5 / 6"},
        {0, {5, 5}, 3, "3 / 3"},
        {10, {}, 1, "1 / 1"},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.readout);
        // Without opponents the list holds just the player, and the loop below appends bare
        // followers, since standings need only their distances.
        StartRace({.opponents = {}});
        for (size_t i = 0; i < c.others.size(); ++i) {
            rm().pathFollower.push_back(GameObject::Create("Other")->AddComponent<TrackPathFollower>());
            rm().pathFollower.back()->distanceTravelled = c.others[i];
        }
        rm().pathFollower[0]->distanceTravelled = c.player;
        // Set-up ran the standings before these distances were written, so a full period has to
        // pass for the timer to run them again.
        h.Seconds(RaceManager::standingsPeriodSeconds + 0.05);
        EXPECT_EQ(rm().playerPlace, c.place);
        EXPECT_EQ(rm().placeText->text, c.readout);
    }
}

TEST_F(RaceManagerTest, StandingsRunEveryHalfSecondOfGameTime) {
    Boot();
    RaceScene& s = StartRace({.player = 0, .opponents = {10, 20}});
    EXPECT_EQ(rm().playerPlace, 3) << "the first run is at set-up";
    Time::timeScale = 0.25f;
    s.followers[0]->distanceTravelled = 15;
    h.Seconds(1.8);  // 0.45 s of game time
    EXPECT_EQ(rm().playerPlace, 3);
    // 2.2 s in all is 0.55 s of game time, past the half second. At 15 the player is behind only
    // the follower at 20, hence second place. A timer on real time would have run before the
    // earlier check.
    h.Seconds(0.4);
    EXPECT_EQ(rm().playerPlace, 2);
}

TEST_F(RaceManagerTest, SplitScreenOrderGoesToPlayerTwoOnATie) {
    struct Case {
        float p1, p2;
        std::array<int, 2> pos;
    };
    Boot();
    record().splitScreenPlay = true;
    for (const Case& c : {Case{10, 5, {1, 2}}, Case{5, 10, {2, 1}}, Case{7, 7, {2, 1}}}) {
        SCOPED_TRACE(testing::Message() << c.p1 << " vs " << c.p2);
        StartRace({.splitScreen = {c.p1, c.p2}});
        // Clears what set-up may have written, so the result can only come from a timed run. Index
        // 0 holds player one's place and index 1 player two's; player one leads only when strictly
        // ahead, so 7 vs 7 gives 2 and 1.
        rm().ssPlayerPos = {0, 0};
        h.Seconds(RaceManager::standingsPeriodSeconds + 0.05);
        EXPECT_EQ(rm().ssPlayerPos, c.pos);
    }
}

TEST_F(RaceManagerTest, PlaceCaptions) {
    // Among these places only 1, 2 and 3 have endings of their own, and 11 takes "th". Zero and
    // negative places have no rank and fall back to the plain caption.
    const std::pair<int, const char*> cases[] = {{1, "1st PLACE"}, {2, "2nd PLACE"}, {3, "3rd PLACE"}, {4, "4th PLACE"},
                                                 {5, "5th PLACE"}, {11, "11th PLACE"}, {0, "FINISH"}, {-1, "FINISH"}};
    for (const auto& [place, caption] : cases) EXPECT_EQ(RaceManager::PlaceCaption(place), caption) << place;
}

TEST_F(RaceManagerTest, FinishShowsResultsAfterOneGameSecondAndThePlaceAfterOneRealAndOneGameSecondMore) {
    for (float scale : {1.0f, 0.5f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << scale);
        Boot();
        RaceScene& s = StartRace({.player = 50, .opponents = {60, 40, 30}});
        h.Seconds(RaceManager::standingsPeriodSeconds + 0.05);
        // Set-up hides the controls, so they are shown again here to give OnFinish something to
        // hide.
        rm().controlsGo->SetActive(true);
        Time::timeScale = scale;
        rm().OnFinish();
        EXPECT_TRUE(rm().FCUIGo->activeSelf());
        EXPECT_FALSE(rm().controlsGo->activeSelf());
        EXPECT_TRUE(s.finishSound->isPlaying());
        // At scale 0.5 the results are due 2 s after the finish, with checks at 1.95 s and 2.05 s.
        // The place follows one real second and two more seconds later, at 5 s, with checks at 4.9
        // s and 5.1 s.
        const double resultsAt = 1.0 / scale;
        h.Seconds(resultsAt - 0.05);
        EXPECT_TRUE(s.track->activeSelf());
        EXPECT_FALSE(s.results->activeSelf());
        h.Seconds(0.1);
        EXPECT_FALSE(s.track->activeSelf());
        EXPECT_TRUE(s.results->activeSelf());
        EXPECT_EQ(s.caption->text, "FINISH");
        h.Seconds(1.0 + 1.0 / scale - 0.15);
        EXPECT_EQ(s.caption->text, "FINISH");
        h.Seconds(0.2);
        EXPECT_EQ(s.caption->text, "2nd PLACE");
        // Back to normal speed before the next pass boots and waits for the standings.
        Time::timeScale = 1;
    }
}

TEST_F(RaceManagerTest, LeavingTheTutorialEndsItForGoodAndAnOrdinaryRaceLeavesTheRecordAlone) {
    enum class Way { BackKey, BackButton, HomeButton };
    struct Case {
        bool tutorial;
        Way way;
        std::vector<std::string> events;
    };
    // Back and Home both end the tutorial and differ only in the event: leaving by Back counts as
    // a skip, by Home as completion. Outside the tutorial neither sends an event.
    const Case cases[] = {
        {true, Way::BackKey, {"Tutorial Skip"}},
        {true, Way::BackButton, {"Tutorial Skip"}},
        {true, Way::HomeButton, {"Tutorial Complete"}},
        {false, Way::BackKey, {}},
        {false, Way::HomeButton, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "tutorial " << c.tutorial << ", way " << static_cast<int>(c.way));
        Boot();
        record().showTutorial = true;
        SaveManager::instance->UpdateState();
        StartRace({.isTutorial = c.tutorial});
        // Click sound and events left over from loading are cleared, so the checks see only what
        // leaving the race causes.
        audio().buttonClick->Stop();
        events.clear();
        if (c.way == Way::BackKey) {
            input.InjectKey(KeyCode::Escape, true);
            h.Frames(1);
            // Released again so that the next case with this key starts from a fresh press.
            input.InjectKey(KeyCode::Escape, false);
        } else {
            c.way == Way::BackButton ? rm().OnClickBack() : rm().OnClickHome();
            h.Frames(1);
        }
        EXPECT_TRUE(audio().buttonClick->isPlaying());
        EXPECT_EQ(activeSceneIndex(), 0);
        // The flag was set to true above, so it must turn false in a tutorial and stay true in an
        // ordinary race.
        EXPECT_EQ(record().showTutorial, !c.tutorial);
        EXPECT_EQ(events, c.events);
    }
}

TEST_F(RaceManagerTest, ARaceThatIsNoLongerActiveDoesNotHearTheBackKey) {
    Boot();
    StartRace({});
    rm().gameObject->SetActive(false);
    input.InjectKey(KeyCode::Escape, true);
    h.Frames(1);
    // Scene 1 is the race; a back key that was heard would have led to the menu, scene 0.
    EXPECT_EQ(activeSceneIndex(), 1);
}

}  // namespace
}  // namespace qv::test
