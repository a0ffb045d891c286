#include <algorithm>
#include <ostream>
#include <vector>

#include <gtest/gtest.h>

#include "HeadlessRenderer.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace qv::test {

namespace {

constexpr int size = 64;
constexpr glm::vec3 eye{0, 0, -5};  // the camera looks along +z at a wall facing it

ExtraLight Far(glm::vec3 travels) {
    ExtraLight l;
    l.kind = ExtraLight::Kind::Far;
    l.direction = travels;
    l.intensity = 2;
    return l;
}

ExtraLight Near(glm::vec3 at, float range) {
    ExtraLight l;
    l.kind = ExtraLight::Kind::Near;
    l.position = at;
    l.range = range;
    l.intensity = 2;
    return l;
}

// A wall with no sun and no sky light on it: whatever shows is the extra lights' doing.
class ExtraLightTest : public HeadlessRenderer {
protected:
    Harness harness;
    Material* wall = nullptr;

    void SetUp() override {
        Open(size, size);
        if (!device) return;
        harness.world().RegisterScene(0, "Wall", [this](Scene&) {
            RenderSettings::ambientIntensity = 0;
            GameObject* cam = GameObject::Create("Camera");
            cam->transform->localPosition = eye;
            cam->transform->LookAt({0, 0, 0});
            Camera* camera = cam->AddComponent<Camera>();
            camera->clearFlags = CameraClearFlags::SolidColor;
            camera->backgroundColor = {0, 0, 0, 1};
            auto paint = Material::Create("Wall", {1, 1, 1, 1}, 0, 0.5f);
            wall = paint.get();
            GameObject::Create("Wall")->AddComponent<MeshRenderer>(MeshBuilder::Box({8, 8, 0.1f}), paint);
        });
        harness.LoadNow(0);
    }

    glm::vec4 Centre() {
        renderer->Render(harness.world());
        return renderer->ReadScreen().GetPixel(size / 2, size / 2);
    }
};

struct LightCase {
    const char* name;
    std::vector<ExtraLight> lights;
    bool lit;
};

void PrintTo(const LightCase& c, std::ostream* os) { *os << c.name; }

class ExtraLightCases : public ExtraLightTest, public ::testing::WithParamInterface<LightCase> {};

TEST_P(ExtraLightCases, LightTheWallOnlyWhenTheyReachIt) {
    QV_REQUIRE_GL();
    RenderSettings::extraLights = GetParam().lights;
    const float brightness = Centre().r;
    if (GetParam().lit) {
        EXPECT_GT(brightness, 0.3f);
    } else {
        EXPECT_LT(brightness, 0.02f);
    }
}

const ExtraLight onto = Far({0, 0, 1});
const ExtraLight away = Far({0, 0, -1});

INSTANTIATE_TEST_SUITE_P(
    Lights, ExtraLightCases,
    ::testing::Values(LightCase{"None", {}, false}, LightCase{"FarShiningOntoTheWall", {onto}, true},
                      LightCase{"FarShiningAway", {away}, false},
                      LightCase{"NearWithinReach", {Near({0, 0, -3}, 10)}, true},
                      LightCase{"NearOutOfReach", {Near({0, 0, -3}, 2.5f)}, false},
                      LightCase{"NearBehindTheWall", {Near({0, 0, 3}, 10)}, false},
                      LightCase{"OnlyTheFirstFourCount", {away, away, away, away, onto}, false},
                      LightCase{"TheFourthCounts", {away, away, away, onto}, true}),
    [](const ::testing::TestParamInfo<LightCase>& param) { return std::string(param.param.name); });

// A lamp beside the camera is mirrored at the middle of the wall: each finish must answer it in
// its own way, since that is what tells the finishes apart on show.
TEST_F(ExtraLightTest, EachFinishMirrorsALampInItsOwnWay) {
    QV_REQUIRE_GL();
    RenderSettings::extraLights = {Near(eye + glm::vec3(0, 0.2f, 0), 20)};
    wall->color = {0.8f, 0.06f, 0.05f, 1};
    auto look = [&](float metallic, float smoothness) {
        wall->SetFloat("_Metallic", metallic);
        wall->SetFloat("_Smoothness", smoothness);
        return Centre();
    };
    const glm::vec4 gloss = look(0, 1), matte = look(0, 0), metal = look(0.9f, 0.8f);
    // Metal mirrors the lamp in its own colour: bright, and still red.
    EXPECT_GT(metal.r, 0.85f);
    EXPECT_LT(metal.g, 0.5f * metal.r);
    // A clear coat mirrors it white over the paint.
    EXPECT_GT(gloss.g, 0.5f);
    EXPECT_GT(gloss.b, 0.5f);
    // Rough paint mirrors nothing: it keeps its colour, no whiter than the coat's paint.
    EXPECT_LT(matte.g, 0.5f * gloss.g);
    EXPECT_GT(matte.r, 2 * matte.g);
}

}  // namespace

}  // namespace qv::test
