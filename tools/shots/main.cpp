// quorvane-shots: plays a scene headless and draws it at a chosen moment, for looking at what
// the game shows without playing it by hand.
//   quorvane-shots [--size WxH] SCENE WHEN OUT.png [DELAY] [SEED] [carhunt]
// WHEN is "show:PATH" (shows the widget of that path, hidden or not, and everything above it),
// "start", "slowmo" (the race runs in slow motion), "finish" (the finish screen is up),
// "time:S" (S seconds of real time in) or "active:NAME" (an object of that name is shown).
// "boost" waits for the player's first boost; "wreck" steers the car into the obstacles and
// waits for its first wreck. "truck" drives on without the autopilot and sets off the armed trucks when the player's car
// nears one. DELAY is more real seconds to wait after that moment. The player's car drives
// itself. "carhunt" races it as a car-hunt race.
#include <cstdio>
#include <cstdlib>
#include <string>

#include <glm/geometric.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "race/car/AutoPilot.h"
#include "race/car/CarController.h"
#include "race/flow/RaceManager.h"
#include "race/flow/TriggerManager.h"
#include "race/flow/TruckExplode.h"
#include "scenes/GameSession.h"
#include "state/SaveManager.h"

namespace {

// Road units ahead of the car where a truck is set off: near enough that the blast, which
// comes as the truck lands, fills the picture a second later, and far enough to be ahead.
constexpr float kTruckSetOffNear = 45;
constexpr float kTruckSetOffFar = 80;

// Power play as the player's car comes up to an armed truck; true once one has gone up.
bool TruckGoesUp() {
    const qv::RaceManager* race = qv::RaceManager::instance;
    qv::TriggerManager* trucks = qv::TriggerManager::instance;
    if (!race || !race->playerController || !trucks) return false;
    qv::CarController* car = race->playerController;
    if (auto* pilot = car->GetComponent<qv::AutoPilot>()) pilot->SetEnabled(false);
    for (const qv::TruckExplode* t : trucks->truckExplodes) {
        if (t->explode) return true;
    }
    for (const qv::TruckExplode* t : trucks->truckExplodes) {
        const glm::vec3 toTruck = t->transform()->position() - car->transform()->position();
        if (t->triggerActive && glm::length(toTruck) < kTruckSetOffFar &&
            glm::dot(toTruck, car->transform()->forward()) > kTruckSetOffNear) {
            trucks->OnTriggerExplode();
        }
    }
    return false;
}

// Has the autopilot steer for the obstacles instead of round them, so the player's car wrecks.
void SeekObstacles() {
    const qv::RaceManager* race = qv::RaceManager::instance;
    if (!race || !race->playerController) return;
    if (auto* pilot = race->playerController->GetComponent<qv::AutoPilot>()) {
        for (qv::AutoPilotMark& m : pilot->marks) m.wanted = true;
    }
}

// Shows a screen the menu keeps hidden until a button leads there.
bool ShowWidget(qv::GameSession& session, const std::string& path) {
    qv::GameObject* go = session.systems().ui.Find(path);
    if (!go) return false;
    for (qv::Transform* t = go->transform; t; t = t->parent()) t->gameObject->SetActive(true);
    return true;
}

bool Reached(const std::string& when, double start) {
    if (when == "start" || when.rfind("show:", 0) == 0) return true;
    if (when == "truck") return TruckGoesUp();
    const qv::RaceManager* race = qv::RaceManager::instance;
    if (when == "boost") return race && race->playerController && race->playerController->isBoost();
    if (when == "wreck") {
        SeekObstacles();
        return race && race->wreckCount > 0;
    }
    if (when == "slowmo") return qv::Time::timeScale < 0.5f;
    if (when == "finish") return qv::GameObject::Find("FinishScreen") != nullptr;
    if (when.rfind("time:", 0) == 0) return qv::Time::realtimeAsDouble() - start >= std::atof(when.c_str() + 5);
    if (when.rfind("active:", 0) == 0) return qv::GameObject::Find(when.substr(7)) != nullptr;
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    int width = 1280, height = 720;
    if (argc > 2 && std::string(argv[1]) == "--size") {
        if (std::sscanf(argv[2], "%dx%d", &width, &height) != 2 || width <= 0 || height <= 0) {
            std::fprintf(stderr, "quorvane-shots: --size takes WxH, such as 1920x1080\n");
            return 1;
        }
        argc -= 2;
        argv += 2;
    }
    if (argc < 4) {
        std::fprintf(stderr, "usage: quorvane-shots [--size WxH] SCENE WHEN OUT.png [DELAY] [SEED]\n");
        return 1;
    }
    const int scene = std::atoi(argv[1]);
    const std::string when = argv[2];
    const std::string out = argv[3];
    const double delay = argc > 4 ? std::atof(argv[4]) : 0.0;
    qv::GameSession session({.seed = argc > 5 ? std::strtoull(argv[5], nullptr, 10) : 1, .autoplay = true, .draw = true,
                             .width = width, .height = height});
    if (!session.ok() || !session.Load(scene)) {
        std::fprintf(stderr, "quorvane-shots: %s\n", session.ok() ? "no such scene" : session.error().c_str());
        return 1;
    }
    if (when.rfind("show:", 0) == 0 && !ShowWidget(session, when.substr(5))) {
        std::fprintf(stderr, "quorvane-shots: no widget %s\n", when.substr(5).c_str());
        return 1;
    }
    // Only the picture is drawn; the frames before it need no drawing.
    session.systems().drawEachFrame = false;
    if (argc > 6 && std::string(argv[6]) == "carhunt" && qv::SaveManager::instance) {
        qv::SaveManager::instance->state->carHuntPlay = true;
    }
    const double start = qv::Time::realtimeAsDouble();
    constexpr double kLimit = 400;
    while (!Reached(when, start)) {
        if (qv::Time::realtimeAsDouble() - start > kLimit) {
            std::fprintf(stderr, "quorvane-shots: '%s' never came\n", when.c_str());
            return 1;
        }
        session.Frames(1);
    }
    session.Seconds(delay);
    // A first drawing fills the cameras' offscreen targets (the rear mirror) that the picture shows.
    session.Capture();
    session.Frames(1);
    const auto picture = session.Capture();
    if (!picture || !picture->WritePNG(out)) {
        std::fprintf(stderr, "quorvane-shots: cannot draw or write %s\n", out.c_str());
        return 1;
    }
    std::printf("%s at %.2f s of real time, %.2f s of game time\n", out.c_str(), qv::Time::realtimeAsDouble() - start,
                qv::Time::timeAsDouble());
    return 0;
}
