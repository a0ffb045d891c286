#pragma once

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/RenderSettings.h"
#include "frontend/AudioManager.h"
#include "race/car/TutorialHook.h"
#include "race/flow/RaceManager.h"
#include "race/results/RewardedAdHook.h"
#include "services/CustomAnalytics.h"
#include "state/SaveHelper.h"
#include "state/SaveManager.h"

namespace qv::test {

// A race scene's surroundings without a race: a preference store in a fresh folder, the record
// owner, the race manager, the analytics logger and the audio object, held on an inactive object
// so that none runs its own set-up. The click sound is a live source, and analytics events are
// gathered in order.
class RaceSceneFixture : public ::testing::Test {
   public:
    static constexpr const char* eventPrefix = "analytics event: ";

    Harness h;
    GameObject* singletons = nullptr;
    SaveManager* save = nullptr;
    RaceManager* race = nullptr;
    AudioSource* click = nullptr;
    std::vector<std::string> events;

    void SetUp() override {
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-race-XXXXXX").string();
        ASSERT_NE(mkdtemp(pattern.data()), nullptr);
        folder_ = pattern;
        ASSERT_TRUE(PlayerPrefs::Open(folder_));
        SaveHelper::hash = std::string(24, '#');
        Log::SetSink([this](LogLevel, std::string_view message) {
            if (message.starts_with(eventPrefix))
                events.emplace_back(message.substr(std::string_view(eventPrefix).size()));
        });
    }

    void TearDown() override {
        Log::SetSink({});
        PlayerPrefs::Close();
        SaveHelper::hash.clear();
        std::error_code ec;
        std::filesystem::remove_all(folder_, ec);
        TutorialHook::clickPerformed = nullptr;
        RewardedAdHook::showRewardAd = nullptr;
        RenderSettings::skybox = nullptr;
        Time::timeScale = 1;
    }

    // Builds a scene (0 unless told) from the singletons and `body`, and loads it.
    void Build(const std::function<void()>& body, int buildIndex = 0) {
        h.world().RegisterScene(buildIndex, "RaceTest", [this, body](Scene&) {
            MakeSingletons();
            body();
        });
        h.LoadNow(buildIndex);
    }

    SaveState& record() { return *SaveManager::instance->state; }

    // The record as the preference store holds it, if it holds one.
    static std::optional<SaveState> Stored() {
        if (!PlayerPrefs::HasKey(SaveManager::storeKey)) return std::nullopt;
        const auto document = SaveHelper::Decrypt(PlayerPrefs::GetString(SaveManager::storeKey));
        return document ? SaveHelper::Deserialize<SaveState>(*document) : std::nullopt;
    }

    static GameObject* Node(const std::string& name, Transform* parent = nullptr, bool active = true) {
        GameObject* go = GameObject::Create(name, parent);
        go->SetActive(active);
        return go;
    }

    static AudioSource* Sound(const std::string& name) {
        auto* source = GameObject::Create(name)->AddComponent<AudioSource>();
        source->clip = std::make_shared<const AudioClip>(name, std::vector<float>(AudioClip::defaultFrequency, 0.1f));
        return source;
    }

    // Steps frames until that many real seconds have passed since `start`.
    void RunUntil(double start, double realSeconds) {
        while (Time::realtimeAsDouble() - start < realSeconds - 1e-9) h.Frames(1);
    }

   private:
    void MakeSingletons() {
        singletons = Node("Singletons", nullptr, false);
        save = singletons->AddComponent<SaveManager>();
        SaveManager::instance = save;
        race = singletons->AddComponent<RaceManager>();
        RaceManager::instance = race;
        CustomAnalytics::instance = singletons->AddComponent<CustomAnalytics>();
        auto* audio = singletons->AddComponent<AudioManager>();
        AudioManager::instance = audio;
        click = Sound("ButtonClick");
        audio->buttonClick = click;
    }

    std::filesystem::path folder_;
};

}  // namespace qv::test
