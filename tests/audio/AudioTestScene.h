#pragma once

#include <memory>
#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "engine/core/GameObject.h"

namespace qv::test {

// A test clip of a given length: a quiet tone, so it is never silent.
inline std::shared_ptr<const AudioClip> ToneClip(float seconds, const char* name = "tone") {
    std::vector<float> s(static_cast<size_t>(seconds * AudioClip::defaultFrequency));
    for (size_t i = 0; i < s.size(); ++i) s[i] = 0.25f * static_cast<float>((i / 50) % 2 == 0 ? 1 : -1);
    return std::make_shared<const AudioClip>(name, std::move(s));
}

// A headless frame loop with the audio system hooked in at the end of each frame, as the app does,
// and a scene holding `count` audio sources.
class AudioTestScene {
public:
    explicit AudioTestScene(int count = 1, AudioSystemOptions options = {.output = AudioOutput::None})
        : audio(options) {
        harness.loop().AddHook(FrameHook::AfterFrame, [this] { audio.FrameUpdate(); });
        harness.world().RegisterScene(0, "Audio", [this, count](Scene&) {
            for (int i = 0; i < count; ++i) {
                GameObject* go = GameObject::Create("source" + std::to_string(i));
                sources.push_back(go->AddComponent<AudioSource>());
            }
        });
        harness.LoadNow(0);
    }

    AudioSource& source(size_t i = 0) { return *sources.at(i); }

    // Declared first so it goes last: sources unhook from it as the scene is torn down.
    AudioSystem audio;
    Harness harness;
    std::vector<AudioSource*> sources;
};

}  // namespace qv::test
