/*
 * Renders one box at a chosen size and distance and checks through the draw statistics whether the
 * renderer left it out as too small. Each case runs as its own test with a fresh context and
 * world. The threshold is set on the renderer after the scene is loaded and before the single
 * frame is drawn.
 */
#include <ostream>
#include <string>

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

// One box straight ahead of a 160 x 90 camera with a 60 degree view: its size, how far off it
// stands, the smallest size on screen the renderer draws, and whether it is drawn.
struct SizeCase {
    std::string name;
    float size;
    float distance;
    float smallestOnScreen;
    bool drawn;
};

// GoogleTest finds this by its name and prints the case's name instead of its raw bytes.
void PrintTo(const SizeCase& c, std::ostream* os) { *os << c.name; }

class SmallObjectCull : public HeadlessRenderer, public ::testing::WithParamInterface<SizeCase> {
protected:
    Harness harness;
};

}  // namespace

TEST_P(SmallObjectCull, DrawsWhatCoversAPixelOrTwo) {
    const SizeCase& c = GetParam();
    Open(160, 90);
    QV_REQUIRE_GL();
    harness.world().RegisterScene(0, "Scene", [&c](Scene&) {
        GameObject* eye = GameObject::Create("Camera");
        Camera* cam = eye->AddComponent<Camera>();
        cam->clearFlags = CameraClearFlags::SolidColor;
        // Keeps the box at 1500 well inside the view depth, so size alone decides.
        cam->farClipPlane = 5000;
        GameObject* box = GameObject::Create("Box");
        box->transform->localPosition = {0, 0, c.distance};
        box->transform->localScale = glm::vec3(c.size);
        box->AddComponent<MeshRenderer>(MeshBuilder::Box(), Material::Create("Grey", {0.5f, 0.5f, 0.5f, 1}));
    });
    harness.LoadNow(0);
    renderer->smallestOnScreen = c.smallestOnScreen;
    renderer->Render(harness.world());
    EXPECT_EQ(renderer->stats().meshesDrawn, c.drawn ? 1 : 0);
}

// The view is about 1.155 times the distance high, over 90 rows. The 20-unit box at 1500 has an
// edge of about 1.04 pixels but a diagonal of about 1.8, so it passes 1.5 by its overall extent,
// not by one edge. The speck's diagonal at 200 is about 0.7. At distance 0 a size divided by
// distance has no finite value, yet the box must be drawn.
INSTANTIATE_TEST_SUITE_P(
    Cases, SmallObjectCull,
    ::testing::Values(SizeCase{"NearBoxIsDrawn", 1, 20, 1.5f, true},
                      SizeCase{"FarSpeckIsLeftOut", 1, 200, 1.5f, false},
                      SizeCase{"BigFarBoxIsDrawn", 20, 1500, 1.5f, true},
                      SizeCase{"TinyBoxCloseUpIsDrawn", 0.05f, 3, 1.5f, true},
                      SizeCase{"CameraInsideTheBoxDrawsIt", 1, 0, 1.5f, true},
                      SizeCase{"NoSmallestSizeDrawsTheSpeck", 1, 200, 0, true}),
    [](const ::testing::TestParamInfo<SizeCase>& param) { return param.param.name; });

}  // namespace qv::test
