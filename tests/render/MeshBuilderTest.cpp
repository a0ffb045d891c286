/*
 * Builds meshes of known size and checks their geometry: winding, bounds, extruded positions,
 * merged parts and index validity. The shape and merge tests share one winding check, which
 * compares face directions with the stored normals. The last test covers meshes whose data is made
 * on demand, counting how often the maker runs.
 */
#include <cmath>
#include <functional>

#include <glm/gtc/matrix_transform.hpp>
#include <gtest/gtest.h>

#include "engine/render/MeshBuilder.h"

namespace qv::test {

namespace {

// Every triangle winds front-out: its face normal agrees with its vertex normals.
void ExpectOutwardWinding(const Mesh& mesh, const char* name) {
    ASSERT_TRUE(mesh.IsValid()) << name;
    ASSERT_GT(mesh.triangleCount(), 0u) << name;
    for (size_t t = 0; t < mesh.indices.size(); t += 3) {
        const uint32_t a = mesh.indices[t], b = mesh.indices[t + 1], c = mesh.indices[t + 2];
        // The cross product points to the side from which a, b, c run counter-clockwise, and its
        // length is twice the triangle's area.
        const glm::vec3 face = glm::cross(mesh.positions[b] - mesh.positions[a], mesh.positions[c] - mesh.positions[a]);
        // A triangle squeezed to a line or point, as can happen at a sphere's pole, has no facing
        // to check.
        if (glm::length(face) < 1e-9f) continue;
        // The sum needs no normalising because only the sign of the dot product is tested.
        const glm::vec3 n = mesh.normals[a] + mesh.normals[b] + mesh.normals[c];
        ASSERT_GT(glm::dot(face, n), 0) << name << " triangle " << t / 3;
    }
}

// Frames run along z from 0 with the right axis on x, so 5 frames 2 apart end at z = 8, the far
// bound expected of the road.
std::vector<PathFrame> StraightPath(int frames, float step) {
    std::vector<PathFrame> out;
    for (int i = 0; i < frames; ++i) out.push_back({{0, 0, i * step}, {1, 0, 0}, {0, 1, 0}});
    return out;
}

}  // namespace

TEST(MeshBuilderTest, EveryShapeWindsOutwardWithMatchingBounds) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Mesh>()> make;
        glm::vec3 min, max;
    };
    const std::vector<PathFrame> path = StraightPath(5, 2);
    const Case cases[] = {
        {"box", [] { return MeshBuilder::Box({2, 4, 6}); }, {-1, -2, -3}, {1, 2, 3}},
        {"wedge", [] { return MeshBuilder::Wedge({2, 1, 4}); }, {-1, -0.5f, -2}, {1, 0.5f, 2}},
        {"cylinder", [] { return MeshBuilder::Cylinder(0.5f, 0.3f, 16); }, {-0.15f, -0.5f, -0.5f}, {0.15f, 0.5f, 0.5f}},
        {"sphere", [] { return MeshBuilder::Sphere(2, 16, 8); }, {-2, -2, -2}, {2, 2, 2}},
        {"plane", [] { return MeshBuilder::Plane({10, 4}, 3); }, {-5, 0, -2}, {5, 0, 2}},
        {"quad", [] { return MeshBuilder::Quad({2, 1}); }, {-1, -0.5f, 0}, {1, 0.5f, 0}},
        {"road", [&] { return MeshBuilder::Extrude({{-3, -0.2f}, {-3, 0}, {3, 0}, {3, -0.2f}}, path); },
         {-3, -0.2f, 0}, {3, 0, 8}},
    };
    for (const Case& c : cases) {
        const auto mesh = c.make();
        ExpectOutwardWinding(*mesh, c.name);
        // The tolerance of 0.02 leaves room for round shapes, whose flat facets may stop just
        // short of the true radius.
        for (int k = 0; k < 3; ++k) {
            EXPECT_NEAR(mesh->bounds().min[k], c.min[k], 0.02f) << c.name;
            EXPECT_NEAR(mesh->bounds().max[k], c.max[k], 0.02f) << c.name;
        }
    }
}

TEST(MeshBuilderTest, ExtrusionFollowsTheFrames) {
    // A road turning: each frame's right axis places the profile.
    std::vector<PathFrame> frames = {{{0, 0, 0}, {1, 0, 0}, {0, 1, 0}}, {{10, 2, 10}, {0, 0, -1}, {0, 1, 0}}};
    // The second frame's right axis is -z, so profile x = -1 lands at z = 10 + 1 = 11 and x = 1 at
    // z = 9. The frames are sqrt(10² + 2² + 10²) = sqrt(204) apart, and the scale of 0.5 makes v
    // about 7.14 there.
    const auto road = MeshBuilder::Extrude({{-1, 0}, {1, 0}}, frames, 0.5f);
    ASSERT_EQ(road->vertexCount(), 4u);
    EXPECT_EQ(road->positions[2], glm::vec3(10, 2, 11));  // left edge of the second frame
    EXPECT_EQ(road->positions[3], glm::vec3(10, 2, 9));
    EXPECT_EQ(road->normals[2], glm::vec3(0, 1, 0));
    EXPECT_NEAR(road->uvs[2].y, std::sqrt(204.0f) * 0.5f, 1e-4f) << "v grows with distance";
    EXPECT_EQ(MeshBuilder::Extrude({{0, 0}}, frames)->vertexCount(), 0u) << "a one-point profile makes nothing";
}

TEST(MeshBuilderTest, MergeMovesPartsAndKeepsMirroredPartsFacingOut) {
    const auto box = MeshBuilder::Box();
    const glm::mat4 moved = glm::translate(glm::mat4(1), {10, 0, 0});
    // A negative scale on one axis turns the winding inside out, so Merge has to reverse the index
    // order of this part as well as move its points.
    const glm::mat4 mirrored = glm::scale(glm::mat4(1), {-1, 1, 1});
    // The null mesh must be passed over, leaving three boxes. The moved one reaches furthest, to x
    // = 10 + 0.5.
    const auto merged = MeshBuilder::Merge({{box, glm::mat4(1)}, {box, moved}, {box, mirrored}, {nullptr, moved}});
    EXPECT_EQ(merged->vertexCount(), box->vertexCount() * 3);
    EXPECT_EQ(merged->triangleCount(), box->triangleCount() * 3);
    EXPECT_NEAR(merged->bounds().max.x, 10.5f, 1e-5f);
    ExpectOutwardWinding(*merged, "merged");
}

TEST(MeshBuilderTest, InconsistentDataIsCaught) {
    Mesh mesh;
    mesh.positions = {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}};
    mesh.indices = {0, 1, 2};
    EXPECT_TRUE(mesh.IsValid());
    // Three positions allow indices 0 to 2, so 3 points past the end.
    mesh.indices = {0, 1, 3};
    EXPECT_FALSE(mesh.IsValid());
    mesh.indices = {0, 1, 2};
    // One uv for three positions is a mismatch, while no uvs at all passed above.
    mesh.uvs = {{0, 0}};
    EXPECT_FALSE(mesh.IsValid());
}

TEST(MeshBuilderTest, ADeferredMeshIsMadeOnceWhenFirstNeeded) {
    int made = 0;
    const std::function<Mesh()> box = [&made] {
        ++made;
        return *MeshBuilder::Box({2, 4, 6});
    };
    using Need = std::function<void(const std::shared_ptr<Mesh>&)>;
    // Each entry is a different way of first touching the data, including copying the mesh and
    // merging it. A box has 12 triangles, hence 36 indices.
    const std::vector<Need> firstNeeds = {
        [](const auto& m) { EXPECT_FLOAT_EQ(m->bounds().max.y, 2.0f); },
        [](const auto& m) { EXPECT_EQ(m->triangleCount(), 12u); },
        [](const auto& m) { EXPECT_TRUE(m->IsValid()); },
        [](const auto& m) { EXPECT_EQ(Mesh(*m).indices.size(), 36u); },
        [](const auto& m) { EXPECT_EQ(MeshBuilder::Merge({{m, glm::mat4(1)}})->indices.size(), 36u); },
    };
    for (const auto& need : firstNeeds) {
        made = 0;
        const std::shared_ptr<Mesh> mesh = Mesh::Deferred(box);
        EXPECT_FALSE(mesh->built());
        EXPECT_EQ(made, 0);
        need(mesh);
        // The second use must find the finished data, so the count stays at 1.
        need(mesh);
        EXPECT_TRUE(mesh->built());
        EXPECT_EQ(made, 1);
    }
}

}  // namespace qv::test
