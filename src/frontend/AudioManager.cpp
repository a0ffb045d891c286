/*
 * Runs one music source and two click sources, and restarts the music whenever a scene has loaded.
 * Awake fills in whatever was left empty, and OnEnable picks a track and listens for scene loads.
 * Each load hands the playing track to a second source, then starts the main one from silence, and
 * Update moves the two volumes in opposite directions.
 */
#include "frontend/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "frontend/GameMix.h"
#include "frontend/SoundBank.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "state/SaveManager.h"

namespace qv {

void AudioManager::Awake() { FillMissing(); }

// The music source is told its track before the scene load that first plays it.
void AudioManager::OnEnable() {
    PickMusicClip();
    SceneManager::sceneLoaded().Add(this, &AudioManager::OnSceneLoaded);
    CheckSound();
}

// CheckSound does nothing without a save manager, so this second call covers one that came up
// after OnEnable.
void AudioManager::Start() { CheckSound(); }

void AudioManager::OnDisable() {
    SceneManager::sceneLoaded().Remove(this, &AudioManager::OnSceneLoaded);
}

void AudioManager::FillMissing() {
    if (!audioMixer && AudioSystem::current()) audioMixer = &AudioSystem::current()->mixer();
    // The balance goes on a mixer supplied from outside as well, not just on the engine's own.
    if (audioMixer) GameMix::Apply(*audioMixer);
    const bool needBank = !buttonClick || !buttonClickError || !music || musicClips.empty();
    if (!needBank) return;
    const SoundBank& bank = SoundBank::Shared();
    if (!buttonClick) buttonClick = MakeSource("ButtonClick", bank.Find(SoundBank::buttonClick));
    if (!buttonClickError) buttonClickError = MakeSource("ButtonClickError", bank.Find(SoundBank::buttonClickError));
    if (!music) {
        // Made without a clip, because OnEnable picks one after Awake.
        music = MakeSource("Music", nullptr);
        music->outputGroup = "Music";
        music->loop = true;
    }
    if (musicClips.empty()) musicClips = bank.MusicClips();
}

AudioSource* AudioManager::MakeSource(const char* objectName, std::shared_ptr<const AudioClip> clip) {
    AudioSource* source = GameObject::Create(objectName, transform())->AddComponent<AudioSource>();
    source->clip = std::move(clip);
    return source;
}

void AudioManager::PickMusicClip() {
    if (!music || musicClips.empty()) return;
    music->clip = musicClips[static_cast<size_t>(Random::Range(0, static_cast<int>(musicClips.size())))];
}

// Every change of scene restarts the music with a track drawn anew, possibly the same one.
void AudioManager::OnSceneLoaded(Scene& scene) {
    if (!music) return;
    // Must come before Stop, since it reads the clip, volume and position of the track while it
    // still plays.
    FadeOutOldTrack();
    music->Stop();
    PickMusicClip();
    music->volume = 0;
    music->Play();
}

void AudioManager::Update() { StepMusicFades(Time::unscaledDeltaTime()); }

void AudioManager::FadeOutOldTrack() {
    if (!music->isPlaying() || !music->clip) return;
    AudioSource* old = FadingMusic();
    // The second source may still be fading an earlier track when scenes change quickly; that
    // track is cut off here.
    old->Stop();
    old->clip = music->clip;
    // A track that had only faded in to 0.4 carries on at 0.4, and is silent 0.4 seconds later.
    old->volume = music->volume;
    old->Play();
    old->SetTime(music->time());
}

AudioSource* AudioManager::FadingMusic() {
    if (fadingMusic_) return fadingMusic_;
    fadingMusic_ = GameObject::Create("FadingMusic", transform())->AddComponent<AudioSource>();
    // The same group as the music, so the music level governs both tracks.
    fadingMusic_->outputGroup = music->outputGroup;
    fadingMusic_->loop = true;
    return fadingMusic_;
}

void AudioManager::StepMusicFades(float realSeconds) {
    // With a one-second fade, a frame of 0.02 seconds moves each volume by 0.02. The limits below
    // keep a long frame from overshooting. Any music volume under 1 is raised again, so a lower
    // value set elsewhere does not last.
    const float step = realSeconds / musicFadeSeconds;
    if (music && music->volume < 1) music->volume = std::min(1.0f, music->volume + step);
    if (!fadingMusic_ || !fadingMusic_->isPlaying()) return;
    fadingMusic_->volume = std::max(0.0f, fadingMusic_->volume - step);
    if (fadingMusic_->volume <= 0) fadingMusic_->Stop();
}

// The stored levels are mixer decibels already, so they go in unchanged.
void AudioManager::CheckSound() {
    if (!audioMixer || !SaveManager::instance) return;
    const SaveState& state = *SaveManager::instance->state;
    audioMixer->SetFloat("soundVol", state.volume);
    audioMixer->SetFloat("musicVol", state.musicVol);
}

void AudioManager::PlayButtonClickSound() {
    if (!buttonClick) return;
    // Stopping first makes quick presses start the click from its beginning again.
    buttonClick->Stop();
    buttonClick->Play();
}

void AudioManager::PlayButtonClickErrorSound() {
    if (!buttonClickError) return;
    buttonClickError->Stop();
    buttonClickError->Play();
}

}  // namespace qv
