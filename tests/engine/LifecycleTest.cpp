#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/app/Harness.h"
#include "engine/core/Routine.h"

namespace qv::test {
namespace {

using Log = std::vector<std::string>;

TEST(Lifecycle, SceneObjectsAwakeInCreationOrderParentsFirstThenStartBeforeFirstUpdate) {
    Log log;  // outlives the harness, whose teardown still calls OnDisable
    Harness h;
    h.world().RegisterScene(0, "Test", [&log](Scene&) {
        GameObject* child = GameObject::Create("child");
        GameObject* parent = GameObject::Create("parent");
        child->transform->SetParent(parent->transform);
        child->AddComponent<Recorder>(&log, "child");
        parent->AddComponent<Recorder>(&log, "parent");
        log.push_back("built");
    });
    h.LoadNow(0);
    h.Frames(2);
    const Log expected = {"built",         "parent.Awake",      "parent.OnEnable", "child.Awake",
                          "child.OnEnable", "child.Start",       "parent.Start",    "child.Update",
                          "parent.Update",  "child.LateUpdate",  "parent.LateUpdate", "child.Update",
                          "parent.Update",  "child.LateUpdate",  "parent.LateUpdate"};
    EXPECT_EQ(log, expected);
}

TEST(Lifecycle, DeactivationCallsOnDisableAndReactivationOnEnableWithoutAnotherAwakeOrStart) {
    Log log;  // outlives the harness, whose teardown still calls OnDisable
    Harness h;
    GameObject* parent = nullptr;
    h.world().RegisterScene(0, "Test", [&](Scene&) {
        parent = GameObject::Create("parent");
        GameObject::Create("child", parent->transform)->AddComponent<Recorder>(&log, "c");
    });
    h.LoadNow(0);
    h.Frames(1);
    log.clear();
    parent->SetActive(false);
    h.Frames(1);
    parent->SetActive(true);
    h.Frames(1);
    EXPECT_EQ(log, (Log{"c.OnDisable", "c.OnEnable", "c.Update", "c.LateUpdate"}));
}

TEST(Lifecycle, AnObjectFirstActivatedLaterGetsAwakeThen) {
    Log log;  // outlives the harness, whose teardown still calls OnDisable
    Harness h;
    GameObject* go = nullptr;
    h.world().RegisterScene(0, "Test", [&](Scene&) {
        go = GameObject::Create("late");
        go->SetActive(false);
        go->AddComponent<Recorder>(&log, "late");
    });
    h.LoadNow(0);
    h.Frames(3);
    EXPECT_TRUE(log.empty());
    go->SetActive(true);
    EXPECT_EQ(log, (Log{"late.Awake", "late.OnEnable"}));
}

TEST(Lifecycle, DestroyStopsCallsAtOnceAndFreesAtTheEndOfTheFrame) {
    Log log;  // outlives the harness, whose teardown still calls OnDisable
    Harness h;
    GameObject* go = nullptr;
    h.world().RegisterScene(0, "Test", [&](Scene&) {
        go = GameObject::Create("doomed");
        go->AddComponent<Recorder>(&log, "d");
    });
    h.LoadNow(0);
    h.Frames(1);
    log.clear();
    Weak<GameObject> handle(go);
    GameObject::Destroy(go);
    EXPECT_EQ(log, (Log{"d.OnDisable", "d.OnDestroy"}));
    EXPECT_FALSE(handle);
    h.Frames(2);
    EXPECT_EQ(log.size(), 2u);
    EXPECT_EQ(h.world().activeScene()->objects().size(), 0u);
}

// Notes, as it wakes, how many components its object has by then.
class ComponentCounter : public Behaviour {
public:
    explicit ComponentCounter(Log* log) : log_(log) {}
    void Awake() override { log_->push_back("woke beside " + std::to_string(gameObject->components().size())); }

private:
    Log* log_;
};

// A hidden screen whose panel (a recorder and a counter, and a hidden part with children of its
// own to come) is made later.
struct LaterScreen {
    GameObject* screen = nullptr;
    int made = 0;
    int partMade = 0;

    void Build(Log& log) {
        screen = GameObject::Create("screen");
        screen->SetActive(false);
        screen->AddComponent<Recorder>(&log, "screen");
        screen->transform->MakeChildrenLater([this, &log] {
            ++made;
            log.push_back("made");
            GameObject* panel = GameObject::Create("panel", screen->transform);
            panel->AddComponent<ComponentCounter>(&log);
            panel->AddComponent<Recorder>(&log, "panel");
            GameObject* part = GameObject::Create("part", panel->transform);
            part->SetActive(false);
            part->transform->MakeChildrenLater([this] {
                ++partMade;
                GameObject::Create("knob", screen->transform->Find("panel/part"));
            });
        });
    }
};

// A scene of one hidden screen whose children are to be made later.
class LaterChildren : public ::testing::Test {
protected:
    void SetUp() override {
        h.world().RegisterScene(0, "Test", [this](Scene&) { s.Build(log); });
        h.LoadNow(0);
    }

    Log log;  // outlives the harness, whose teardown still calls OnDisable
    Harness h;
    LaterScreen s;
};

TEST_F(LaterChildren, AreMadeAsTheObjectFirstShowsAndWakeAsIfTheyHadBeenThereFromTheStart) {
    h.Frames(2);
    EXPECT_EQ(s.made, 0);
    EXPECT_TRUE(log.empty());

    s.screen->SetActive(true);
    // Made while still hidden, so the screen wakes before its panel and the panel's components
    // wake together; the hidden part keeps its own children for later.
    EXPECT_EQ(log, (Log{"made", "screen.Awake", "screen.OnEnable", "woke beside 3", "panel.Awake",
                        "panel.OnEnable"}));
    EXPECT_EQ(s.partMade, 0);
    s.screen->SetActive(false);
    s.screen->SetActive(true);
    EXPECT_EQ(s.made, 1);
    s.screen->transform->Find("panel/part")->gameObject->SetActive(true);
    EXPECT_EQ(s.partMade, 1);
    EXPECT_FALSE(Transform::AnyChildrenLater());
}

TEST_F(LaterChildren, AreMadeForWhateverLooksForThemWithoutWakingThem) {
    Transform* panel = s.screen->transform->Find("panel");
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(s.screen->GetComponentsInChildren<ComponentCounter>(true).size(), 1u);
    EXPECT_EQ(log, (Log{"made"}));
    // A child that joins before the screen has shown still comes after the children made.
    GameObject* late = GameObject::Create("late");
    late->transform->SetParent(s.screen->transform);
    EXPECT_EQ(s.screen->transform->GetChild(1), late->transform);
    s.screen->SetActive(true);
    EXPECT_EQ(s.made, 1);
    EXPECT_EQ(log.size(), 6u);
}

TEST_F(LaterChildren, OfAnObjectDestroyedUnseenAreNeverMadeAndThoseOfAShowingOneAreMadeAtOnce) {
    GameObject::Destroy(s.screen);
    h.Frames(1);
    EXPECT_EQ(s.made, 0);
    EXPECT_FALSE(Transform::AnyChildrenLater());
    int shownMade = 0;
    GameObject::Create("shown")->transform->MakeChildrenLater([&] { ++shownMade; });
    EXPECT_EQ(shownMade, 1);
}

// Records the frame's steps to check the order of one frame.
class StepProbe : public Behaviour {
public:
    explicit StepProbe(Log* log) : log_(log) {}
    void Start() override { StartRoutine(Frames()); StartRoutine(Ends()); }
    void Update() override { log_->push_back("Update"); }
    void LateUpdate() override { log_->push_back("LateUpdate"); }
    Routine Frames() {
        for (;;) {
            co_await NextFrame();
            log_->push_back("NextFrame");
        }
    }
    Routine Ends() {
        for (;;) {
            co_await EndOfFrame();
            log_->push_back("EndOfFrame");
        }
    }

private:
    Log* log_;
};

TEST(FrameOrder, UpdateThenRoutinesThenContactsThenLateUpdateThenDrawThenEndOfFrame) {
    Log log;  // outlives the harness, whose teardown still calls OnDisable
    Harness h;
    h.loop().AddHook(FrameHook::PlatformEvents, [&] { log.push_back("Events"); });
    h.loop().AddHook(FrameHook::TriggerContacts, [&] { log.push_back("Contacts"); });
    h.loop().AddHook(FrameHook::Draw, [&] { log.push_back("Draw"); });
    h.world().RegisterScene(0, "Test", [&](Scene&) { GameObject::Create("probe")->AddComponent<StepProbe>(&log); });
    h.LoadNow(0);
    h.Frames(2);
    const Log expected = {"Events", "Update", "Contacts", "LateUpdate", "Draw", "EndOfFrame",
                          "Events", "Update", "NextFrame", "Contacts", "LateUpdate", "Draw", "EndOfFrame"};
    EXPECT_EQ(log, expected);
}

TEST(FrameOrder, LongLivedBehavioursUpdateBeforeTheScenes) {
    Log log;  // outlives the harness, whose teardown still calls OnDisable
    Harness h;
    h.world().RegisterScene(0, "Test", [&](Scene&) {
        GameObject::Create("scene")->AddComponent<Recorder>(&log, "scene");
        GameObject* keeper = GameObject::Create("keeper");
        keeper->AddComponent<Recorder>(&log, "keeper");
        GameObject::DontDestroyOnLoad(keeper);
    });
    h.LoadNow(0);
    log.clear();
    h.Frames(1);
    EXPECT_EQ(log, (Log{"keeper.Start", "scene.Start", "keeper.Update", "scene.Update", "keeper.LateUpdate",
                        "scene.LateUpdate"}));
}

// Looks-only behaviours still start, but step only while pictures are made.
TEST(FrameOrder, LooksOnlyBehavioursStepOnlyWhilePicturesAreMade) {
    Log log;  // outlives the harness, whose teardown still calls OnDisable
    Harness h;
    Recorder* looks = nullptr;
    h.world().RegisterScene(0, "Test", [&](Scene&) {
        GameObject::Create("logic")->AddComponent<Recorder>(&log, "logic");
        looks = GameObject::Create("looks")->AddComponent<Recorder>(&log, "looks");
        looks->SetVisualOnly(true);
    });
    h.LoadNow(0);
    log.clear();
    h.world().SetPicturesMade(false);
    h.Frames(1);
    EXPECT_EQ(log, (Log{"logic.Start", "looks.Start", "logic.Update", "logic.LateUpdate"}));
    log.clear();
    h.world().SetPicturesMade(true);
    h.Frames(1);
    EXPECT_EQ(log, (Log{"logic.Update", "looks.Update", "logic.LateUpdate", "looks.LateUpdate"}));
    // No longer looks-only: stepped again without pictures.
    log.clear();
    h.world().SetPicturesMade(false);
    looks->SetVisualOnly(false);
    h.Frames(1);
    EXPECT_EQ(log, (Log{"logic.Update", "looks.Update", "logic.LateUpdate", "looks.LateUpdate"}));
}

// Only an Update of its own: the base LateUpdate runs once and the behaviour leaves that walk.
class UpdateOnly : public Behaviour {
public:
    UpdateOnly(Log* log, std::string label) : log_(log), label_(std::move(label)) {}
    void Update() override { log_->push_back(label_ + ".Update"); }

private:
    Log* log_;
    std::string label_;
};

class Silent : public Behaviour {};

// Behaviours whose class has no Update or LateUpdate of its own leave that walk after the
// first; those that have one keep being called in creation order, newcomers included.
TEST(FrameOrder, OnlyBehavioursWithTheirOwnCallsStayInTheFramesWalks) {
    Log log;  // outlives the harness, whose teardown still calls OnDisable
    Harness h;
    Silent* silent = nullptr;
    UpdateOnly* only = nullptr;
    h.world().RegisterScene(0, "Test", [&](Scene&) {
        GameObject::Create("a")->AddComponent<Recorder>(&log, "a");
        silent = GameObject::Create("silent")->AddComponent<Silent>();
        only = GameObject::Create("b")->AddComponent<UpdateOnly>(&log, "b");
        GameObject::Create("c")->AddComponent<Recorder>(&log, "c");
    });
    h.LoadNow(0);
    h.Frames(2);
    EXPECT_FALSE(silent->takesUpdate());
    EXPECT_FALSE(silent->takesLateUpdate());
    EXPECT_TRUE(only->takesUpdate());
    EXPECT_FALSE(only->takesLateUpdate());
    GameObject::Create("d")->AddComponent<Recorder>(&log, "d");
    h.Frames(1);
    log.clear();
    h.Frames(1);
    EXPECT_EQ(log, (Log{"a.Update", "b.Update", "c.Update", "d.Update", "a.LateUpdate", "c.LateUpdate", "d.LateUpdate"}));
}

}  // namespace
}  // namespace qv::test
