#include "scenes/MenuScene.h"

#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "engine/ui/UiSprite.h"
#include "frontend/AudioManager.h"
#include "race/sets/GameModePlay.h"
#include "scenes/GameData.h"
#include "scenes/Singletons.h"
#include "scenes/menu/SettingsScreen.h"
#include "state/SaveManager.h"

namespace qv {

namespace {

constexpr int kColumns = 3;

void StartRace(const SceneListing& entry) {
    if (AudioManager::instance) AudioManager::instance->PlayButtonClickSound();
    if (SaveManager* save = SaveManager::instance) {
        save->state->splitScreenPlay = entry.splitScreen;
        save->UpdateState();
    }
    SceneManager::LoadScene(entry.index);
}

void BuildRaceList(Transform* root) {
    Text* title = UiFactory::CreateText("Title", root, "QUORVANE", 120, TextAnchor::MiddleCenter);
    title->bold = true;
    title->shadow = true;
    title->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -60}, {1400, 150}, {0.5f, 1});
    Text* hint = UiFactory::CreateText("Hint", root, "CHOOSE A RACE", 40, TextAnchor::MiddleCenter);
    hint->color = {0.65f, 0.75f, 0.9f, 1};
    hint->GetComponent<RectTransform>()->Place({0.5f, 1}, {0, -210}, {1400, 60}, {0.5f, 1});
    const GameData* data = GameData::current();
    if (!data) return;
    int slot = 0;
    for (const SceneListing& entry : data->scenes) {
        if (entry.kind != "race") continue;
        const int col = slot % kColumns, row = slot / kColumns;
        ++slot;
        const glm::vec4 color = entry.tutorial ? glm::vec4(0.2f, 0.7f, 0.45f, 0.95f)
                                : entry.splitScreen ? glm::vec4(0.85f, 0.4f, 0.9f, 0.95f)
                                : entry.mirror ? glm::vec4(0.3f, 0.4f, 0.7f, 0.95f)
                                              : glm::vec4(0.15f, 0.5f, 0.85f, 0.95f);
        Button* b = UiFactory::CreateButton("Race" + std::to_string(entry.index), root, entry.name, color,
                                            UiSprite::RoundedRect(24));
        b->GetComponent<RectTransform>()->Place({0.5f, 1}, {(col - 1) * 560.0f, -300.0f - row * 78.0f}, {530, 66},
                                                {0.5f, 1});
        if (Text* label = b->gameObject->GetComponentInChildren<Text>()) label->fontSize = 32;
        b->onClick.AddListener([&entry] { StartRace(entry); });
    }
}

}  // namespace

void BuildMenuScene(Scene&) {
    Time::timeScale = 1.0f;
    CreateLongLivedSingletons();
    RenderSettings::Reset();
    RenderSettings::skybox = Material::CreateSky("MenuSky", {0.05f, 0.07f, 0.16f, 1}, {0.35f, 0.22f, 0.4f, 1},
                                                 {0.05f, 0.05f, 0.08f, 1});
    GameObject* cam = GameObject::Create("MenuCamera");
    cam->AddComponent<Camera>();
    Canvas* canvas = UiFactory::CreateCanvas("Menu");
    // Every race offered here is a race of its own mode, never a car-hunt race.
    canvas->gameObject->AddComponent<GameModePlay>();
    BuildRaceList(canvas->transform());
    BuildSettingsScreen(canvas->transform());
}

}  // namespace qv
