/*
 * Checks how a material is shared between renderers and when it is copied. The first test puts one
 * material on two renderers in a loaded scene, edits it, then asks one renderer for its own copy,
 * so each step builds on the state left by the last. The second works on bare materials with no
 * world, setting values by name and reading them back by name or field.
 */
#include <gtest/gtest.h>

#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"

namespace qv::test {

namespace {

// LoadNow runs the scene lambda that fills a and b, so both are null until then. The paint exists
// beforehand and stays held here, which lets the test edit it from outside the scene.
struct TwoRenderers {
    std::shared_ptr<Material> paint = Material::Create("Paint", {1, 0, 0, 1}, 0, 1);
    MeshRenderer* a = nullptr;
    MeshRenderer* b = nullptr;
};

}  // namespace

TEST(MaterialTest, SharedMaterialChangesEveryRendererButACopyStandsAlone) {
    Harness h;
    TwoRenderers s;
    h.world().RegisterScene(0, "S", [&](Scene&) {
        auto box = MeshBuilder::Box();
        s.a = GameObject::Create("A")->AddComponent<MeshRenderer>(box, s.paint);
        s.b = GameObject::Create("B")->AddComponent<MeshRenderer>(box, s.paint);
    });
    h.LoadNow(0);

    s.paint->color = {0, 1, 0, 1};
    EXPECT_EQ(s.a->sharedMaterial->color, glm::vec4(0, 1, 0, 1));
    EXPECT_EQ(s.b->sharedMaterial->color, glm::vec4(0, 1, 0, 1));

    // The first call copies; later calls give the same copy; the shared one is untouched.
    const std::shared_ptr<Material> own = s.b->material();
    EXPECT_NE(own, s.paint);
    EXPECT_EQ(s.b->material(), own);
    EXPECT_EQ(s.b->sharedMaterial, own);
    EXPECT_NE(own->id(), s.paint->id());
    own->color = {0, 0, 1, 1};
    own->SetFloat("_Metallic", 0.9f);
    EXPECT_EQ(s.paint->color, glm::vec4(0, 1, 0, 1));
    EXPECT_FLOAT_EQ(s.paint->GetFloat("_Metallic"), 0.0f);
    EXPECT_FLOAT_EQ(own->GetFloat("_Smoothness"), 1.0f) << "the copy starts with the shared settings";

    // Giving the renderer a shared material again means the next material() copies that one.
    s.b->sharedMaterial = s.paint;
    s.paint->color = {1, 1, 0, 1};
    EXPECT_EQ(s.b->sharedMaterial->color, glm::vec4(1, 1, 0, 1));
    // The old copy is still held by own, so the new one cannot land on the same address and the
    // pointer comparison is meaningful.
    EXPECT_NE(s.b->material(), own);
    EXPECT_EQ(s.b->material()->color, glm::vec4(1, 1, 0, 1));
}

TEST(MaterialTest, NamedPropertiesAndTextureOffset) {
    Material m;
    EXPECT_FLOAT_EQ(m.GetFloat("_Missing", 7.0f), 7.0f);
    m.SetFloat("_Smoothness", 0.25f);
    EXPECT_FLOAT_EQ(m.GetFloat("_Smoothness"), 0.25f);
    m.SetColor("_Color", {0.1f, 0.2f, 0.3f, 1});
    EXPECT_EQ(m.color, glm::vec4(0.1f, 0.2f, 0.3f, 1));
    m.SetColor("_EmissionColor", {1, 0, 0, 1});
    EXPECT_EQ(m.emissionColor, glm::vec4(1, 0, 0, 1));
    // The offset starts at zero, so x becomes 0 - 0.25 = -0.25, which a float holds exactly.
    m.mainTextureOffset = {m.mainTextureOffset.x - 0.25f, m.mainTextureOffset.y};
    EXPECT_EQ(m.mainTextureOffset, glm::vec2(-0.25f, 0));

    Material other("Other");
    const uint64_t id = other.id();
    other = m;
    EXPECT_EQ(other.id(), id) << "assignment copies the settings, not the identity";
    EXPECT_FLOAT_EQ(other.GetFloat("_Smoothness"), 0.25f);
}

}  // namespace qv::test
