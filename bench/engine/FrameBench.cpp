// One headless frame of a race-sized scene: cars carried along a 5 km track through a
// thousand trigger boxes, and a thousand timed routines waking and waiting again.

#include <cmath>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>

#include "engine/app/Harness.h"
#include "engine/core/Behaviour.h"
#include "engine/core/GameObject.h"
#include "engine/path/TrackPath.h"
#include "engine/path/TrackPathFollower.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace qv {
namespace {

constexpr float kTrackLength = 5000;  // metres, roughly
constexpr int kTrackPoints = 240;
constexpr int kTriggers = 1000;
constexpr float kCarSpeed = 40;  // path units a second: 200 on the readout
constexpr int kWarmUpFrames = 30;

// A closed loop of about 5 km that wanders in and out and up and down.
std::shared_ptr<SplinePath> RaceTrack() {
    const float radius = kTrackLength / (2 * static_cast<float>(M_PI));
    std::vector<glm::vec3> points;
    for (int i = 0; i < kTrackPoints; ++i) {
        const float a = 2 * static_cast<float>(M_PI) * i / kTrackPoints;
        const float r = radius * (1 + 0.08f * std::sin(5 * a));
        points.push_back({r * std::cos(a), 12 * std::sin(3 * a), r * std::sin(a)});
    }
    return std::make_shared<SplinePath>(points, true);
}

// Counts what the cars run into, so the work cannot be skipped.
class EnterCounter : public Behaviour {
public:
    explicit EnterCounter(long* count) : count_(count) {}
    void OnTriggerEnter(Collider&) override { ++*count_; }

private:
    long* count_;
};

// Starts its share of routines: half wake every frame, half after a few game seconds.
class Waiters : public Behaviour {
public:
    Waiters(int count, long* resumes) : count_(count), resumes_(resumes) {}

    void Start() override {
        for (int i = 0; i < count_; ++i) {
            StartRoutine(i % 2 == 0 ? EveryFrameCo() : SecondsCo(0.02f * static_cast<float>(1 + i % 25)));
        }
    }

    Routine EveryFrameCo() {
        while (true) {
            ++*resumes_;
            co_await NextFrame();
        }
    }

    Routine SecondsCo(float wait) {
        while (true) {
            ++*resumes_;
            co_await Seconds(wait);
        }
    }

private:
    int count_;
    long* resumes_;
};

struct RaceScene {
    bool track = true;
    int cars = 100;
    int routines = 0;
    long enters = 0;
    long resumes = 0;
};

void BuildTrack(RaceScene& race) {
    auto* track = GameObject::Create("track")->AddComponent<TrackPath>(RaceTrack());
    const float length = track->length();
    GameObject* triggers = GameObject::Create("triggers");
    for (int i = 0; i < kTriggers; ++i) {
        GameObject* gate = GameObject::Create("gate", triggers->transform);
        const float d = length * (i + 0.5f) / kTriggers;
        gate->transform->SetPosition(track->GetPointAtDistance(d));
        gate->transform->SetRotation(track->GetRotationAtDistance(d));
        gate->AddComponent<BoxCollider>(glm::vec3(0, 1, 0), glm::vec3(20, 3, 2))->isTrigger = true;
    }
    for (int i = 0; i < race.cars; ++i) {
        GameObject* car = GameObject::Create("car");
        auto* follower = car->AddComponent<TrackPathFollower>();
        follower->trackPath = track;
        follower->speed = kCarSpeed;
        follower->distanceTravelled = length * i / race.cars;
        car->AddComponent<Rigidbody>()->isKinematic = true;
        car->AddComponent<BoxCollider>(glm::vec3(0, 0.7f, 0), glm::vec3(2, 1.4f, 4.5f))->isTrigger = true;
        car->AddComponent<EnterCounter>(&race.enters);
    }
}

void BuildRace(RaceScene& race) {
    if (race.track) BuildTrack(race);
    constexpr int kRoutinesPerOwner = 100;
    for (int left = race.routines; left > 0; left -= kRoutinesPerOwner) {
        GameObject::Create("waiters")->AddComponent<Waiters>(std::min(left, kRoutinesPerOwner), &race.resumes);
    }
}

void RunFrames(benchmark::State& state, RaceScene& race, bool withPhysics) {
    Harness h;
    auto physics = std::make_unique<PhysicsWorld>();
    if (withPhysics) h.loop().AddHook(FrameHook::TriggerContacts, [&physics] { physics->Step(); });
    h.world().RegisterScene(0, "Race", [&race](Scene&) { BuildRace(race); });
    h.LoadNow(0);
    h.Frames(kWarmUpFrames);
    race.enters = race.resumes = 0;
    for (auto _ : state) h.Frames(1);
    state.counters["entersPerFrame"] = benchmark::Counter(static_cast<double>(race.enters) / state.iterations());
    state.counters["resumesPerFrame"] = benchmark::Counter(static_cast<double>(race.resumes) / state.iterations());
    state.SetComplexityN(state.range(0));
}

// The race frame: followers, kinematic bodies and their trigger contacts.
void BM_RaceFrame(benchmark::State& state) {
    RaceScene race;
    race.cars = static_cast<int>(state.range(0));
    RunFrames(state, race, true);
}
BENCHMARK(BM_RaceFrame)->Arg(25)->Arg(50)->Arg(100)->Arg(200)->Arg(400)->Unit(benchmark::kMicrosecond)
    ->Complexity(benchmark::oN);

// The same without the physics step, to tell the followers' share from the contacts'.
void BM_RaceFrameFollowersOnly(benchmark::State& state) {
    RaceScene race;
    race.cars = static_cast<int>(state.range(0));
    RunFrames(state, race, false);
}
BENCHMARK(BM_RaceFrameFollowersOnly)->Arg(100)->Unit(benchmark::kMicrosecond);

// A thousand routines waiting for the next frame or for game seconds, and resuming.
void BM_RoutinesFrame(benchmark::State& state) {
    RaceScene race;
    race.track = false;
    race.routines = static_cast<int>(state.range(0));
    RunFrames(state, race, true);
}
BENCHMARK(BM_RoutinesFrame)->Arg(1000)->Unit(benchmark::kMicrosecond);

// Everything at once: 100 cars, 1,000 triggers and 1,000 routines.
void BM_FullRaceFrame(benchmark::State& state) {
    RaceScene race;
    race.cars = static_cast<int>(state.range(0));
    race.routines = 1000;
    RunFrames(state, race, true);
}
BENCHMARK(BM_FullRaceFrame)->Arg(100)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace qv
