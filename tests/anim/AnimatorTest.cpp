/*
 * Tests the Animator on a small car rig: moving between states, sampling clips, firing clip
 * events, and following game or real time. The fixture builds a scene with a Car that carries the
 * animator and a child named Body that the clips move. Tests either run frames through the
 * harness, which exercises the whole update, or call Tick with exact steps where the timing has to
 * be precise. Time is static state shared between tests, so it is reset before and after each one.
 */
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

namespace qv::test {

namespace {

// Moves Body from x = 0 to x = 10 in a straight line, so a test can read the clip's time from the
// position: x is 10 times the share played.
std::shared_ptr<AnimationClip> Slide(const char* name, float seconds, bool loop = false) {
    auto clip = std::make_shared<AnimationClip>(name, loop);
    clip->AddKey("Body", TransformProperty::Position, 0, {0, 0, 0});
    clip->AddKey("Body", TransformProperty::Position, seconds, {10, 0, 0});
    return clip;
}

// A car rig: Idle; "flatspin" from any state to Spin, which returns to Idle once played;
// "startcam" == 2 moves Idle to StartCam.
std::shared_ptr<AnimatorController> CarController() {
    auto c = std::make_shared<AnimatorController>();
    // Idle has no clip. The tests expect the rig to start in this state, the first one added.
    const int idle = c->AddState("Idle", nullptr);
    const int spin = c->AddState("Spin", Slide("Spin", 0.5f));
    const int cam = c->AddState("StartCam", Slide("Cam", 1.0f));
    c->AddTrigger("flatspin");
    c->AddInteger("startcam", 0);
    c->AddTransition({AnimatorTransition::anyState, spin, {{"flatspin", ConditionMode::If, 0}}});
    // Has no conditions; the exit time of 1.0 alone lets it go, after one full play of the clip.
    c->AddTransition({spin, idle, {}, true, 1.0f});
    c->AddTransition({idle, cam, {{"startcam", ConditionMode::Equals, 2}}});
    return c;
}

// The scene builder fills in animator and body, so both stay null until LoadNow has run it.
class AnimatorTest : public ::testing::Test {
protected:
    Harness harness;
    Animator* animator = nullptr;
    Transform* body = nullptr;

    void SetUp() override {
        Time::Reset();
        harness.world().RegisterScene(0, "S", [this](Scene&) {
            GameObject* car = GameObject::Create("Car");
            // The name and the place under the car must match the "Body" path in the clips' keys,
            // or nothing would move.
            body = GameObject::Create("Body", car->transform)->transform;
            animator = car->AddComponent<Animator>();
            animator->controller = CarController();
        });
        harness.LoadNow(0);
    }
    void TearDown() override { Time::Reset(); }
};

}  // namespace

TEST_F(AnimatorTest, TriggersAndIntegersMoveBetweenStates) {
    harness.Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle");

    animator->SetInteger("startcam", 1);
    harness.Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "1 is not the start camera's value";
    EXPECT_EQ(animator->GetInteger("startcam"), 1);

    animator->SetTrigger("flatspin");
    // Set and reset happen with no frame between them, so the animator never gets to act on the
    // trigger.
    animator->ResetTrigger("flatspin");
    harness.Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "a reset trigger does nothing";

    animator->SetTrigger("flatspin");
    harness.Frames(1);
    EXPECT_EQ(animator->currentStateName(), "Spin");
    EXPECT_FALSE(animator->IsTriggerSet("flatspin")) << "the transition used the trigger up";

    // Longer than the 0.5 s spin, so its exit time has passed.
    harness.Seconds(0.6);
    EXPECT_EQ(animator->currentStateName(), "Idle") << "back once the spin has played";

    animator->SetInteger("startcam", 2);
    harness.Frames(1);
    EXPECT_EQ(animator->currentStateName(), "StartCam");
}

TEST_F(AnimatorTest, ClipKeysInterpolateOnTheNamedChild) {
    animator->Play("StartCam");
    struct Step {
        float seconds;
        float x;
    };
    // Cumulative times; the clip is 1 s long and does not loop, so it holds its last key.
    const Step steps[] = {{0.0f, 0}, {0.25f, 2.5f}, {0.5f, 5}, {0.75f, 7.5f}, {1.0f, 10}, {1.5f, 10}};
    float t = 0;
    for (const Step& s : steps) {
        // Tick takes a step and the table holds total times, so the difference is passed: 0.25 for
        // the early rows and 0.5 for the last.
        animator->Tick(s.seconds - t);
        t = s.seconds;
        EXPECT_NEAR(body->localPosition.x, s.x, 1e-4f) << "at " << s.seconds;
    }

    AnimationClip clip;
    clip.AddKey("", TransformProperty::EulerAngles, 2, {0, 90, 0});
    clip.AddKey("", TransformProperty::EulerAngles, 0, {0, 0, 0});
    clip.AddKey("", TransformProperty::Scale, 1, {2, 2, 2});
    // The two Euler keys share one curve and the scale key makes the second.
    ASSERT_EQ(clip.curves().size(), 2u);
    EXPECT_FLOAT_EQ(clip.length(), 2.0f);
    // Sorted, the keys run from 0 to 90 degrees over 2 s, so 0.5 s gives 22.5.
    EXPECT_EQ(clip.curves()[0].Evaluate(0.5f), glm::vec3(0, 22.5f, 0)) << "keys added out of order are sorted";
    EXPECT_EQ(clip.curves()[1].Evaluate(-1), glm::vec3(2)) << "a single key holds everywhere";
}

TEST_F(AnimatorTest, ClipEventsCallTheirHandlers) {
    auto clip = std::make_shared<AnimationClip>("Skid", true);
    clip->SetLength(1.0f);
    clip->AddEvent({0.0f, "StartSkid"});
    clip->AddEvent({0.5f, "AddSkidMarks", 1.5f});
    animator->controller->AddState("Skid", clip);
    std::vector<std::string> calls;
    animator->AddEventHandler("StartSkid", [&](const AnimationEvent&) { calls.push_back("start"); });
    animator->AddEventHandler("AddSkidMarks", [&](const AnimationEvent& e) {
        calls.push_back("marks " + std::to_string(static_cast<int>(e.floatParameter * 10)));
    });

    animator->Play("Skid");
    // The event at time 0 counts as passed by the first step.
    animator->Tick(0.4f);
    EXPECT_EQ(calls, (std::vector<std::string>{"start"}));
    animator->Tick(0.2f);
    // The clip goes from 0.6 to 1.2, which is 0.2 into the next lap: the start event fires again
    // but the one at 0.5 is not reached.
    animator->Tick(0.6f);  // past the end: the loop starts again at 0
    EXPECT_EQ(calls, (std::vector<std::string>{"start", "marks 15", "start"}));
    animator->Tick(2.0f);  // two whole laps in one step
    // Three calls so far plus two laps with two events each.
    EXPECT_EQ(calls.size(), 7u);

    std::vector<std::string> warnings;
    // This sink refers to the local vector, so the old one is put back before the test ends.
    auto old = Log::SetSink([&](LogLevel l, std::string_view m) {
        if (l == LogLevel::Warning) warnings.emplace_back(m);
    });
    animator->RemoveEventHandler("AddSkidMarks");
    // Both one-second steps pass the event that has lost its handler, yet one warning is expected.
    animator->Tick(1.0f);
    animator->Tick(1.0f);
    Log::SetSink(old);
    EXPECT_EQ(warnings.size(), 1u) << "a missing handler is reported once";
}

TEST_F(AnimatorTest, FollowsGameTimeOrRealTimeAndRestartsWhenEnabled) {
    animator->Play("StartCam");
    Time::timeScale = 0.1f;
    // One second at a tenth of the speed plays 0.1 s of the clip, hence x near 1.
    harness.Seconds(1.0);
    EXPECT_NEAR(body->localPosition.x, 1.0f, 0.05f) << "slow motion slows the clip";
    animator->updateMode = AnimatorUpdateMode::UnscaledTime;
    // Half a second of real time, unaffected by the time scale, brings the clip to 0.6 s and x to
    // about 6.
    harness.Seconds(0.5);
    EXPECT_NEAR(body->localPosition.x, 6.0f, 0.2f);

    animator->SetInteger("startcam", 2);
    // The clip stood at about 0.6, so a normalized time below 0.1 afterwards shows that it started
    // afresh.
    animator->SetEnabled(false);
    animator->SetEnabled(true);
    harness.Frames(1);
    // Back to the default state, which the kept parameter moves on from at once.
    EXPECT_EQ(animator->GetInteger("startcam"), 2);
    EXPECT_EQ(animator->currentStateName(), "StartCam");
    EXPECT_LT(animator->normalizedTime(), 0.1f);
}

}  // namespace qv::test
