#pragma once

#include <vector>

namespace qv {

// The game's sound effects, synthesised in code. Each call renders its samples anew; the
// SoundBank makes one clip of each, rendered when first needed. Each effect's length is
// fixed here, so a clip knows it before it is rendered.
class SoundEffects {
public:
    static constexpr double engineLoopSeconds = 1.0;
    static constexpr double buttonClickSeconds = 0.07;
    static constexpr double errorClickSeconds = 0.26;
    static constexpr double boostSeconds = 1.2;
    static constexpr double pickUpSeconds = 0.7;
    static constexpr double jumpSeconds = 0.45;
    static constexpr double landingSeconds = 0.5;
    static constexpr double explosionSeconds = 2.6;
    static constexpr double slowMotionSeconds = 1.6;
    static constexpr double finishSeconds = 2.2;
    static constexpr double tyreScreechSeconds = 0.9;

    // A seamless loop of a four-cylinder engine; the game raises its pitch with speed.
    static std::vector<float> EngineLoop();
    static std::vector<float> ButtonClick();
    static std::vector<float> ErrorClick();
    static std::vector<float> Boost();
    static std::vector<float> PickUp();
    static std::vector<float> Jump();
    static std::vector<float> Landing();
    static std::vector<float> Explosion();
    static std::vector<float> SlowMotion();
    static std::vector<float> Finish();
    // Tyres squealing as a car launches or throws itself into a corner.
    static std::vector<float> TyreScreech();
};

}  // namespace qv
