#include "scenes/race/TrackBuilder.h"

#include <cmath>
#include <optional>
#include <random>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/path/EndOfPathInstruction.h"
#include "engine/path/SplinePath.h"
#include "engine/path/TrackPath.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/Texture.h"
#include "scenes/race/RoadCrossSections.h"

namespace qv {

namespace {

constexpr float kKerbWidth = 1.2f;
constexpr float kGroundHalfWidth = 190.0f;
constexpr float kBarrierOffset = 4.5f;      // beyond the kerb
constexpr float kGroundUnderRoad = 0.5f;    // path units the ground reaches in under the road's edge
constexpr float kSceneryChunk = 400.0f;     // path units of scenery merged into one mesh
constexpr float kSceneryStep = 11.0f;
// Path units from the camera beyond which scenery is drawn coarser: past the fog's start on
// every theme, where a tree is a few dozen pixels of fogged green.
constexpr float kCoarseSceneryDistance = 200.0f;
constexpr glm::vec4 kTrunkColor{0.38f, 0.26f, 0.16f, 1};

GameObject* AddMesh(const std::string& name, GameObject* parent, std::shared_ptr<Mesh> mesh,
                    std::shared_ptr<Material> material, bool castShadows = true) {
    GameObject* go = GameObject::Create(name, parent->transform);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(material))->castShadows = castShadows;
    return go;
}

// The cross-sections of one stretch of the road, worked out from the path (which no longer
// changes once the track is built) when the first of the stretch's meshes is made.
class StretchSections {
public:
    StretchSections(std::shared_ptr<const SplinePath> path, RoadCrossSections sections, float from, float to)
        : path_(std::move(path)), sections_(sections), from_(from), to_(to) {}

    // Every candidate, kSpacing apart.
    const std::vector<PathFrame>& every() const {
        if (!every_) every_ = RoadCrossSections::Every(*path_, from_, to_);
        return *every_;
    }
    // The ones the road's surfaces need.
    const std::vector<PathFrame>& kept() const {
        if (!kept_) kept_ = sections_.Kept(every());
        return *kept_;
    }

private:
    std::shared_ptr<const SplinePath> path_;
    RoadCrossSections sections_;
    float from_, to_;
    mutable std::optional<std::vector<PathFrame>> every_, kept_;
};

// The track's meshes are only ever drawn: each is made from its recipe when first drawn (or
// otherwise looked at), so a run that draws nothing never builds them, nor works out the road's
// cross-sections. What a recipe reads is worked out once for all the meshes that share it, so
// the meshes come out the same whichever is made first.
std::shared_ptr<Mesh> DeferredExtrude(std::vector<glm::vec2> profile, std::shared_ptr<const StretchSections> frames,
                                      float vPerUnit) {
    return Mesh::Deferred([profile = std::move(profile), frames = std::move(frames), vPerUnit] {
        return *MeshBuilder::Extrude(profile, frames->kept(), vPerUnit);
    });
}

// The ground is one sweep right across, so its texture lies as it always has; the edge of the
// profile under the middle of the road can never be seen, so its vertices and quads (a sweep
// lays them out edge by edge) are taken out.
std::shared_ptr<Mesh> DeferredGround(std::vector<glm::vec2> profile, size_t hiddenEdge,
                                     std::shared_ptr<const StretchSections> sections, float vPerUnit) {
    return Mesh::Deferred([profile = std::move(profile), hiddenEdge, sections = std::move(sections), vPerUnit] {
        const std::vector<PathFrame>& frames = sections->kept();
        Mesh mesh = *MeshBuilder::Extrude(profile, frames, vPerUnit);
        if (frames.size() < 2) return mesh;
        const uint32_t perEdge = static_cast<uint32_t>(2 * frames.size());
        const uint32_t first = static_cast<uint32_t>(hiddenEdge) * perEdge, last = first + perEdge;
        auto cut = [first, last](auto& list) { list.erase(list.begin() + first, list.begin() + last); };
        cut(mesh.positions);
        cut(mesh.normals);
        cut(mesh.uvs);
        std::vector<uint32_t> kept;
        for (size_t t = 0; t + 2 < mesh.indices.size(); t += 3) {
            const uint32_t* tri = &mesh.indices[t];
            if (tri[0] >= first && tri[0] < last) continue;
            for (int k = 0; k < 3; ++k) kept.push_back(tri[k] >= last ? tri[k] - perEdge : tri[k]);
        }
        mesh.indices = std::move(kept);
        mesh.MarkChanged();
        return mesh;
    });
}

// Both sides of the road in one mesh: one draw instead of two for each stretch.
std::shared_ptr<Mesh> DeferredExtrudePair(std::vector<glm::vec2> left, std::vector<glm::vec2> right,
                                          std::shared_ptr<const StretchSections> frames, float vPerUnit) {
    return Mesh::Deferred([left = std::move(left), right = std::move(right), frames = std::move(frames), vPerUnit] {
        return *MeshBuilder::Merge({{MeshBuilder::Extrude(left, frames->kept(), vPerUnit), glm::mat4(1)},
                                    {MeshBuilder::Extrude(right, frames->kept(), vPerUnit), glm::mat4(1)}});
    });
}

// Dashed middle line: a short strip every fourth cross-section.
std::shared_ptr<Mesh> RoadDashes(const std::vector<PathFrame>& frames) {
    std::vector<MeshPart> dashes;
    for (size_t i = 0; i + 2 < frames.size(); i += 4) {
        const std::vector<PathFrame> dash(frames.begin() + i, frames.begin() + i + 2);
        dashes.push_back({MeshBuilder::Extrude({{-0.15f, 0.015f}, {0.15f, 0.015f}}, dash), glm::mat4(1)});
    }
    return MeshBuilder::Merge(dashes);
}

void BuildRoad(GameObject* root, std::shared_ptr<const SplinePath> path, float halfWidth, const TrackTheme& theme) {
    // The road in chunks, so the renderer can leave out what is behind the camera.
    auto asphalt = Material::Create("Asphalt", theme.roadColor, 0.0f, 0.35f);
    asphalt->mainTexture = Texture::Noise(128, 32, glm::vec4(0.85f, 0.85f, 0.85f, 1), glm::vec4(1), 7);
    asphalt->mainTextureScale = {4, 1};
    auto kerb = Material::Create("Kerb", glm::vec4(1), 0.0f, 0.4f);
    kerb->mainTexture = Texture::Checker(64, 2, theme.edgeColor, glm::vec4(0.96f, 0.96f, 0.96f, 1));
    auto line = Material::Create("RoadLine", glm::vec4(0.95f, 0.95f, 0.9f, 1), 0.0f, 0.3f);
    auto ground = Material::Create("Ground", theme.groundColor, 0.0f, 0.1f);
    ground->mainTexture = Texture::Noise(256, 24, glm::vec4(0.82f, 0.82f, 0.82f, 1), glm::vec4(1), 3);
    ground->mainTextureScale = {30, 1};
    auto barrier = Material::Create("Barrier", glm::vec4(0.78f, 0.8f, 0.83f, 1), 0.6f, 0.6f);

    const std::vector<glm::vec2> surface = {{-halfWidth, 0}, {halfWidth, 0}};
    const std::vector<glm::vec2> leftKerb = {{-halfWidth - kKerbWidth, 0.02f}, {-halfWidth, 0.02f}};
    const std::vector<glm::vec2> rightKerb = {{halfWidth, 0.02f}, {halfWidth + kKerbWidth, 0.02f}};
    const float outer = halfWidth + kKerbWidth;
    // Under the kerbs and a little way in, the ground shows through the slit at a kerb's edge.
    const float underRoad = halfWidth - kGroundUnderRoad;
    const std::vector<glm::vec2> groundProfile = {{-kGroundHalfWidth, -3.0f}, {-outer - 14, -0.6f}, {-outer, -0.05f},
                                                  {-underRoad, -0.05f}, {underRoad, -0.05f}, {outer, -0.05f},
                                                  {outer + 14, -0.6f}, {kGroundHalfWidth, -3.0f}};
    constexpr size_t kGroundMiddleEdge = 3;
    const float b = outer + kBarrierOffset;
    const std::vector<glm::vec2> barrierProfile = {{b, 0}, {b, 1.0f}, {b + 0.4f, 1.0f}, {b + 0.4f, 0}};
    std::vector<glm::vec2> barrierLeft;
    for (auto it = barrierProfile.rbegin(); it != barrierProfile.rend(); ++it) barrierLeft.push_back({-it->x, it->y});

    const RoadCrossSections sections(b + 0.4f, kGroundHalfWidth);
    const float length = path->length();
    for (float from = 0; from < length; from += kSceneryChunk) {
        const float to = std::min(from + kSceneryChunk, length);
        auto frames = std::make_shared<const StretchSections>(path, sections, from, to);
        // The road and the ground only take shadows: flat and underneath everything, they
        // would fill the whole shadow map for nothing.
        AddMesh("Road", root, DeferredExtrude(surface, frames, 0.05f), asphalt, false);
        AddMesh("Kerbs", root, DeferredExtrudePair(leftKerb, rightKerb, frames, 0.5f), kerb, false);
        AddMesh("Ground", root, DeferredGround(groundProfile, kGroundMiddleEdge, frames, 0.02f), ground, false);
        AddMesh("Barriers", root, DeferredExtrudePair(barrierLeft, barrierProfile, frames, 0.1f), barrier);
        // The dashes keep the even spacing of their own.
        if (RoadCrossSections::EveryCount(from, to) > 2) {
            AddMesh("RoadLine", root, Mesh::Deferred([frames] { return *RoadDashes(frames->every()); }), line, false);
        }
    }
}

// A scenery shape in its full detail and in the coarser one it takes far off, where it covers
// a few pixels in the fog, placed by one transform.
struct SceneryPart {
    std::shared_ptr<const Mesh> full, far;
    glm::mat4 transform{1};
    glm::vec4 tint{1};  // its colour as vertex colours, so shapes of two colours share a draw
};

template <typename Make>
SceneryPart Shape(Make make, int fullDetail, int farDetail, const glm::mat4& transform) {
    return {Mesh::Deferred([make, fullDetail] { return *make(fullDetail); }),
            Mesh::Deferred([make, farDetail] { return *make(farDetail); }), transform};
}

std::shared_ptr<Mesh> Ball(float radius, int segments) { return MeshBuilder::Sphere(radius, segments, segments * 3 / 4); }

// One kind of scenery object, as parts around its own origin (made when first drawn).
std::vector<SceneryPart> SceneryShape(const std::string& kind, std::mt19937& rng, bool& foliage) {
    std::uniform_real_distribution<float> u(0, 1);
    const float s = 0.7f + u(rng) * 0.9f;
    foliage = false;
    if (kind == "trees" || kind == "snow") {
        foliage = u(rng) < 0.85f;
        if (!foliage) {
            const glm::vec3 size(3 * s, 2 * s, 2.5f * s);
            return {Shape([](int n) { return Ball(1.0f, n); }, 8, 6,
                          glm::scale(glm::translate(glm::mat4(1), {0, 0.6f * s, 0}), size))};
        }
        return {Shape([s](int n) { return MeshBuilder::Cylinder(0.35f * s, 3.0f * s, n); }, 6, 4,
                      glm::rotate(glm::translate(glm::mat4(1), {0, 1.5f * s, 0}), glm::radians(90.0f), {0, 0, 1})),
                Shape([s](int n) { return Ball(2.2f * s, n); }, 8, 6, glm::translate(glm::mat4(1), {0, 4.2f * s, 0}))};
    }
    if (kind == "city") {
        const glm::vec3 size(8 + u(rng) * 14, 10 + u(rng) * 45, 8 + u(rng) * 14);
        const auto box = Mesh::Deferred([size] { return *MeshBuilder::Box(size); });
        return {{box, box, glm::translate(glm::mat4(1), {0, size.y * 0.5f, 0})}};
    }
    const glm::vec3 size(4 * s + u(rng) * 6, 2 * s + u(rng) * 7, 4 * s + u(rng) * 6);
    return {Shape([](int n) { return MeshBuilder::Sphere(0.5f, n, n * 5 / 7); }, 7, 6,
                  glm::scale(glm::translate(glm::mat4(1), {0, size.y * 0.3f, 0}), size))};
}

std::shared_ptr<const Mesh> Tinted(const std::shared_ptr<const Mesh>& mesh, glm::vec4 tint) {
    if (tint == glm::vec4(1)) return mesh;
    auto tinted = std::make_shared<Mesh>(*mesh);
    tinted->colors.assign(tinted->positions.size(), tint);
    return tinted;
}

// The scenery of a stretch merged into one mesh, with a coarse one for when even its nearest
// shape is kCoarseSceneryDistance away: the renderer picks by the distance of the centre.
std::shared_ptr<Mesh> DeferredScenery(std::vector<SceneryPart> parts) {
    return Mesh::Deferred([parts = std::move(parts)] {
        std::vector<MeshPart> full, far;
        for (const SceneryPart& p : parts) {
            full.push_back({Tinted(p.full, p.tint), p.transform});
            far.push_back({Tinted(p.far, p.tint), p.transform});
        }
        Mesh mesh = *MeshBuilder::Merge(full);
        std::shared_ptr<Mesh> coarse = MeshBuilder::Merge(far);
        if (coarse->triangleCount() < mesh.triangleCount()) {  // a city's boxes are as coarse as they come
            mesh.farVersion = std::move(coarse);
            mesh.farDistance = glm::length(mesh.bounds().extents()) + kCoarseSceneryDistance;
        }
        return mesh;
    });
}

void BuildScenery(GameObject* root, const SplinePath& path, const TrackData& track, const TrackTheme& theme,
                  const std::shared_ptr<Material>& rocks) {
    // Leaves and trunks are one mesh a stretch, coloured by vertex.
    auto treeMat = Material::Create("Foliage", glm::vec4(1), 0.0f, 0.15f);
    auto buildingMat = Material::Create("Building", theme.rockColor, 0.3f, 0.7f);
    buildingMat->mainTexture = Texture::Checker(64, 8, glm::vec4(1), glm::vec4(1.0f, 0.85f, 0.55f, 1));
    buildingMat->mainTextureScale = {3, 6};
    const bool city = theme.scenery == "city";
    std::mt19937 rng(track.scenerySeed);
    std::uniform_real_distribution<float> u(0, 1);
    const float clear = track.roadHalfWidth + kKerbWidth + kBarrierOffset + 6;
    const float length = path.length();
    for (float from = 0; from < length; from += kSceneryChunk) {
        std::vector<SceneryPart> trees, stones;
        for (float d = from; d < std::min(from + kSceneryChunk, length); d += kSceneryStep) {
            for (float side : {-1.0f, 1.0f}) {
                if (u(rng) < 0.35f) continue;
                const float lateral = side * (clear + (city ? 6 : 0) + u(rng) * u(rng) * 140);
                const RoadPose pose = PoseOnRoad(path, d + u(rng) * kSceneryStep, lateral, city ? -0.5f : -1.0f);
                const glm::mat4 at = glm::rotate(glm::translate(glm::mat4(1), pose.position) * glm::mat4_cast(pose.rotation),
                                                 u(rng) * 6.283f, {0, 1, 0});
                bool foliage = false;
                std::vector<SceneryPart> parts = SceneryShape(theme.scenery, rng, foliage);
                for (SceneryPart& part : parts) part.transform = at * part.transform;
                if (foliage) {
                    parts[0].tint = kTrunkColor;
                    parts[1].tint = theme.foliageColor;
                    trees.insert(trees.end(), parts.begin(), parts.end());
                } else {
                    stones.insert(stones.end(), parts.begin(), parts.end());
                }
            }
        }
        if (!trees.empty()) AddMesh("Trees", root, DeferredScenery(std::move(trees)), treeMat);
        if (!stones.empty()) AddMesh(city ? "Buildings" : "Rocks", root, DeferredScenery(std::move(stones)), city ? buildingMat : rocks);
    }
}

void BuildEnvironment(GameObject* root, const TrackTheme& theme) {
    RenderSettings::Reset();
    RenderSettings::skybox = Material::CreateSky("Sky", theme.skyTop, theme.skyHorizon, theme.skyBottom);
    RenderSettings::fog = true;
    RenderSettings::fogColor = theme.fogColor;
    RenderSettings::fogStartDistance = theme.fogStart;
    RenderSettings::fogEndDistance = theme.fogEnd;
    GameObject* sun = GameObject::Create("Sun", root->transform);
    sun->transform->LookAt(sun->transform->position() + theme.sunDirection);
    Light* light = sun->AddComponent<Light>();
    light->color = theme.sunColor;
    light->intensity = 1.1f;
}

}  // namespace

RoadPose PoseOnRoad(const SplinePath& path, float distance, float lateral, float height) {
    const glm::quat r = path.GetRotationAtDistance(distance, EndOfPathInstruction::Stop);
    const glm::vec3 p = path.GetPointAtDistance(distance, EndOfPathInstruction::Stop);
    return {p + r * glm::vec3(lateral, height, 0), r};
}

BuiltTrack BuildTrack(const TrackData& track, const TrackTheme& theme) {
    BuiltTrack built;
    built.root = GameObject::Create("Track");
    GameObject* pathGo = GameObject::Create("TrackPath", built.root->transform);
    built.path = pathGo->AddComponent<TrackPath>(std::make_shared<SplinePath>(track.controlPoints, track.closedLoop));
    built.rockMaterial = Material::Create("Rock", theme.rockColor, 0.0f, 0.25f);
    BuildEnvironment(built.root, theme);
    BuildRoad(built.root, built.path->path, track.roadHalfWidth, theme);
    BuildScenery(built.root, *built.path->path, track, theme, built.rockMaterial);
    return built;
}

}  // namespace qv
