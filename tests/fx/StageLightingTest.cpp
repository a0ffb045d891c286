#include <gtest/gtest.h>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/render/Light.h"
#include "engine/render/RenderSettings.h"
#include "fx/StageLighting.h"

namespace qv {
namespace {

// A scene with its own sun and one extra light, and a set turned and moved away from the origin
// with two lamps of its own.
class StageLightingTest : public ::testing::Test {
protected:
    StageLightingTest() {
        Log::SetQuiet(true);
        RenderSettings::Reset();
        h.world().RegisterScene(0, "Test", [this](Scene&) {
            sun = GameObject::Create("Sun")->AddComponent<Light>();
            sun->intensity = 1.2f;
            ExtraLight scenes;
            scenes.position = {1, 2, 3};
            RenderSettings::extraLights = {scenes};
            GameObject* set = GameObject::Create("Set");
            set->SetActive(false);
            set->transform->localPosition = {0, 0, -60};
            set->transform->SetLocalEulerAngles({0, 90, 0});
            stage = set->AddComponent<StageLighting>();
            stage->sunIntensity = 0.5f;
            stage->lamps = {{{0, 5, 2}, {1, 0.9f, 0.8f, 1}, 2, 12}, {{3, 4, -6}, {0.7f, 0.8f, 1, 1}, 3, 12}};
        });
        h.LoadNow(0);
    }
    ~StageLightingTest() override {
        RenderSettings::Reset();
        Log::SetQuiet(false);
    }

    Harness h;
    Light* sun = nullptr;
    StageLighting* stage = nullptr;
};

TEST_F(StageLightingTest, LampsStandWhereTheSetStandsWhileItIsUp) {
    stage->gameObject->SetActive(true);
    ASSERT_EQ(RenderSettings::extraLights.size(), 2u);
    for (size_t k = 0; k < 2; ++k) {
        const ExtraLight& lit = RenderSettings::extraLights[k];
        const glm::vec3 expected = stage->transform()->TransformPoint(stage->lamps[k].position);
        EXPECT_LT(glm::length(lit.position - expected), 1e-4f) << "lamp " << k;
        EXPECT_EQ(lit.kind, ExtraLight::Kind::Near);
        EXPECT_FLOAT_EQ(lit.intensity, stage->lamps[k].intensity);
        EXPECT_FLOAT_EQ(lit.range, 12);
    }
    // Turned a quarter about the vertical and moved back: the first lamp's (0, 5, 2) is (2, 5, -60).
    EXPECT_LT(glm::length(RenderSettings::extraLights[0].position - glm::vec3(2, 5, -60)), 1e-4f);
    EXPECT_FLOAT_EQ(sun->intensity, 0.5f);
}

TEST_F(StageLightingTest, TheScenesOwnLightsComeBackWhenTheSetGoes) {
    stage->gameObject->SetActive(true);
    stage->gameObject->SetActive(false);
    ASSERT_EQ(RenderSettings::extraLights.size(), 1u);
    EXPECT_EQ(RenderSettings::extraLights[0].position, glm::vec3(1, 2, 3));
    EXPECT_FLOAT_EQ(sun->intensity, 1.2f);
    // Up a second time, the set lights itself again from the scene's lights, not from its own.
    stage->gameObject->SetActive(true);
    EXPECT_EQ(RenderSettings::extraLights.size(), 2u);
    stage->gameObject->SetActive(false);
    EXPECT_EQ(RenderSettings::extraLights.size(), 1u);
}

TEST_F(StageLightingTest, ASetThatGoesWithItsSceneLeavesNoLampsBehind) {
    stage->gameObject->SetActive(true);
    h.world().RegisterScene(1, "Next", [](Scene&) {});
    h.LoadNow(1);
    ASSERT_EQ(RenderSettings::extraLights.size(), 1u);
    EXPECT_EQ(RenderSettings::extraLights[0].position, glm::vec3(1, 2, 3));
}

}  // namespace
}  // namespace qv
