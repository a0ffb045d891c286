/*
 * Builds six objects, each with a Circler that places it on a circle of radius 10 from the game
 * time, at one radian per second.
 */
#include "scenes/DemoScene.h"

#include <cmath>

#include "engine/core/Behaviour.h"
#include "engine/core/Time.h"

namespace qv {

namespace {

class Circler : public Behaviour {
public:
    explicit Circler(float phase) : phase_(phase) {}
    void Update() override {
        const float a = phase_ + Time::time();
        transform()->localPosition = {std::cos(a) * 10.0f, 0, std::sin(a) * 10.0f};
    }

private:
    float phase_;
};

}  // namespace

void BuildDemoScene(Scene&) {
    // Phases of 0 to 5 radians leave about 1.28 between the last car and the first.
    for (int i = 0; i < 6; ++i) GameObject::Create("Car" + std::to_string(i))->AddComponent<Circler>(i * 1.0f);
}

}  // namespace qv
