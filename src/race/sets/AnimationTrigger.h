#pragma once

#include <glm/vec3.hpp>
#include <vector>

#include "engine/core/Behaviour.h"

namespace qv {

class AudioSource;
class SaveState;

// A track volume that, when the player's car enters it, swaps a still set piece for its
// animated form and can stage a slow-motion moment: time at a tenth, lowered sound pitch, a
// camera shake and a scripted move of the player's camera.
class AnimationTrigger : public Behaviour {
   public:
    static constexpr float slowMotionScale = 0.1f;
    static constexpr float slowMotionPitch = 0.1f;
    static constexpr float normalPitch = 1.0f;
    static constexpr float slowMotionShakeRealSeconds = 1.5f;

    bool slowMo = false;
    float smDelay = 0;  // real seconds; also the camera move's start delay
    float smTime = 0;   // real seconds; also the camera move's length
    bool camShake = false;
    bool cinematicCam = false;
    float animTime = 0;  // game seconds
    bool disableOnOver = false;
    glm::vec3 camPos1{0};
    glm::vec3 camPos2{0};
    glm::vec3 camRot1{0};  // Euler degrees
    glm::vec3 camRot2{0};
    std::vector<AudioSource*> changePitchSounds;
    bool playSlowMoSound = false;
    AudioSource* slowMoSound = nullptr;
    GameObject* initialObject = nullptr;
    GameObject* animGo = nullptr;
    float anim2Delay = 0;  // game seconds
    GameObject* animGo2 = nullptr;

    void OnEnable() override;
    void OnTriggerEnter(Collider& other) override;

    Routine SlowMotionCo();
    Routine DisableOnOverCo();
    Routine ShowAnimGo2Co();

   private:
    bool WantsSlowMotion() const;
    void StartSlowMotion();
    void SetPitches(float pitch);
    static void SetCinematicOverlay(bool on);
    static void ShakeCamera(float realSeconds);
};

}  // namespace qv
