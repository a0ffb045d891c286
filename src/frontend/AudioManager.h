#pragma once

#include <memory>
#include <vector>

#include "engine/core/Singleton.h"

namespace qv {

class AudioClip;
class AudioMixer;
class AudioSource;
class Scene;

// The long-lived audio object: puts the stored volumes on the mixer, restarts the music with
// a random track after every scene load and plays the button clicks of every screen.
class AudioManager : public LongLivedSingleton<AudioManager> {
public:
    // Left empty, they are made when the object becomes the instance: the engine's mixer,
    // sources under this object with the synthesised clicks, and the synthesised music.
    AudioMixer* audioMixer = nullptr;
    AudioSource* buttonClick = nullptr;
    AudioSource* buttonClickError = nullptr;
    AudioSource* music = nullptr;
    std::vector<std::shared_ptr<const AudioClip>> musicClips;

    void Awake() override;
    void OnEnable() override;
    void Start() override;
    void OnDisable() override;

    void Update() override;

    void PlayButtonClickSound();
    void PlayButtonClickErrorSound();
    void CheckSound();

private:
    void FillMissing();
    AudioSource* MakeSource(const char* objectName, std::shared_ptr<const AudioClip> clip);
    void PickMusicClip();
    void OnSceneLoaded(Scene& scene);

    // The music fades across a change of scene: the old track goes on under a second source
    // and fades out while the new one fades in.
    static constexpr float musicFadeSeconds = 1.0f;  // real time
    void FadeOutOldTrack();
    AudioSource* FadingMusic();
    void StepMusicFades(float realSeconds);
    AudioSource* fadingMusic_ = nullptr;
};

}  // namespace qv
