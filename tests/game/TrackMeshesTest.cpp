#include <algorithm>
#include <string>
#include <vector>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace qv {
namespace {

// The first race of each kind of scenery: each kind draws its shapes from the track's own
// random sequence in its own way.
std::vector<SceneListing> OneRacePerScenery() {
    std::vector<SceneListing> races;
    for (const SceneListing& s : gametest::RaceScenes()) {
        const bool seen = std::any_of(races.begin(), races.end(),
                                      [&](const SceneListing& r) { return r.theme.scenery == s.theme.scenery; });
        if (!seen && !s.splitScreen) races.push_back(s);
    }
    return races;
}

// The road and the scenery along it: the big meshes of a track, made from its path.
std::vector<MeshRenderer*> TrackRenderers() {
    static const std::vector<std::string> names = {"Road",  "Kerbs",  "Ground", "Barriers", "RoadLine",
                                                   "Trees", "Rocks", "Buildings"};
    std::vector<MeshRenderer*> found;
    GameObject* track = GameObject::Find("Track");
    if (!track) return found;
    for (MeshRenderer* r : track->GetComponentsInChildren<MeshRenderer>(true)) {
        if (std::find(names.begin(), names.end(), r->gameObject->name) != names.end()) found.push_back(r);
    }
    return found;
}

struct MeshData {
    std::vector<glm::vec3> positions;
    std::vector<uint32_t> indices;
    bool operator==(const MeshData&) const = default;
};

// Builds the track's meshes in the given order and reads them back in the track's order.
std::vector<MeshData> BuildTrackMeshes(bool backwards) {
    std::vector<MeshRenderer*> renderers = TrackRenderers();
    if (backwards) std::reverse(renderers.begin(), renderers.end());
    for (MeshRenderer* r : renderers) r->mesh->Build();
    if (backwards) std::reverse(renderers.begin(), renderers.end());
    std::vector<MeshData> meshes;
    for (MeshRenderer* r : renderers) meshes.push_back({r->mesh->positions, r->mesh->indices});
    return meshes;
}

class TrackMeshes : public ::testing::TestWithParam<SceneListing> {};

// A race that draws nothing never builds the road or the scenery; once drawn (here: built
// in one order, then in the other on a fresh load), every mesh is the same.
TEST_P(TrackMeshes, WaitForTheirFirstDrawAndComeOutTheSameInAnyOrder) {
    GameSession session({.seed = 3, .autoplay = true});
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(session.Load(GetParam().index));
    session.Seconds(5);
    const std::vector<MeshRenderer*> renderers = TrackRenderers();
    ASSERT_GT(renderers.size(), 10u);
    for (MeshRenderer* r : renderers) {
        ASSERT_TRUE(r->mesh);
        EXPECT_FALSE(r->mesh->built()) << r->gameObject->name;
    }
    const std::vector<MeshData> forwards = BuildTrackMeshes(false);
    for (const MeshData& m : forwards) EXPECT_FALSE(m.indices.empty());
    ASSERT_TRUE(session.Load(GetParam().index));
    EXPECT_TRUE(BuildTrackMeshes(true) == forwards);
}

// Far off, scenery is drawn coarser, but only once all of its shapes are far: the renderer
// swaps by the distance of the mesh's centre, so that distance has to cover the whole mesh.
TEST_P(TrackMeshes, SceneryTurnsCoarseOnlyWhenAllOfItIsFarOff) {
    constexpr float kCoarseFrom = 200;  // path units from the camera
    GameSession session({.seed = 3, .autoplay = true});
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_TRUE(session.Load(GetParam().index));
    int coarse = 0;
    for (MeshRenderer* r : TrackRenderers()) {
        const Mesh& full = *r->mesh;
        full.Build();
        if (!full.farVersion) continue;
        ++coarse;
        EXPECT_LT(full.farVersion->triangleCount(), full.triangleCount()) << r->gameObject->name;
        const glm::vec3 centre = full.bounds().center();
        float reach = 0;
        for (const glm::vec3& p : full.positions) reach = std::max(reach, glm::length(p - centre));
        EXPECT_GE(full.farDistance - reach, kCoarseFrom - 0.01f) << r->gameObject->name;
    }
    if (GetParam().theme.scenery != "city") {
        EXPECT_GT(coarse, 0) << "only a city's boxes have nothing coarser";
    }
}

INSTANTIATE_TEST_SUITE_P(Sceneries, TrackMeshes, ::testing::ValuesIn(OneRacePerScenery()),
                         [](const ::testing::TestParamInfo<SceneListing>& p) { return gametest::CaseName(p.param); });

}  // namespace
}  // namespace qv
