/*
 * Turns the track's item list into game objects standing on the road. BuildTrackItems walks the
 * list once: ParentFor picks the object an item goes under, and the item's kind picks the builder.
 * The builders share a few steps: PlaceOnRoad sets the pose from the path, AddVisual hangs
 * renderers under it, and AddTrigger gives it a volume for cars to enter. Materials and meshes are
 * made once per call and shared by the items. The objects that other code needs later are gathered
 * in BuiltItems, in track order.
 */
#include "scenes/race/TrackItems.h"

#include <array>
#include <cmath>
#include <map>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/GameObject.h"
#include "engine/path/TrackPath.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"

namespace qv {

namespace {

// In road units, measured up from the surface, so a car that is a little off the ground still
// meets the volume.
constexpr float kTriggerHeight = 4.0f;

// The shapes of the items, each built once per track and shared by every item that has it,
// so a track of many thousands of items holds a handful of meshes, not a few per item.
class ItemShapes {
public:
    std::shared_ptr<Mesh> Box(glm::vec3 size) const {
        return Shared({0, size.x, size.y, size.z}, [&] { return MeshBuilder::Box(size); });
    }
    std::shared_ptr<Mesh> Wedge(glm::vec3 size) const {
        return Shared({1, size.x, size.y, size.z}, [&] { return MeshBuilder::Wedge(size); });
    }
    std::shared_ptr<Mesh> Cylinder(float radius, float height, int segments) const {
        return Shared({2, radius, height, static_cast<float>(segments)},
                      [&] { return MeshBuilder::Cylinder(radius, height, segments); });
    }

private:
    using Key = std::array<float, 4>;  // the kind of shape, then its sizes
    // The shape is built only when its key is new, which is why the callers pass a function and
    // not a finished mesh. Keys match on exactly equal floats, so sizes that differ slightly get
    // separate meshes.
    template <class Make>
    std::shared_ptr<Mesh> Shared(const Key& key, Make make) const {
        // Indexing a map adds a null pointer for a new key. The reference points at that entry, so
        // the assignment below fills the cache itself.
        std::shared_ptr<Mesh>& mesh = meshes_[key];
        if (!mesh) mesh = make();
        return mesh;
    }
    // Mutable because the builders receive the shapes through a const ItemMaterials, yet a first
    // request still has to store its mesh.
    mutable std::map<Key, std::shared_ptr<Mesh>> meshes_;
};

// One set serves a whole BuildTrackItems call. A change to one of these materials shows on every
// item using it: hazard, for example, colours the boost chevrons, the barrel bands and the line on
// the bumps.
struct ItemMaterials {
    ItemShapes shapes;
    std::shared_ptr<Material> boost = Material::Create("BoostPad", glm::vec4(0.1f, 0.8f, 1.0f, 1), 0.2f, 0.9f);
    std::shared_ptr<Material> ramp = Material::Create("Ramp", glm::vec4(1.0f, 0.78f, 0.1f, 1), 0.3f, 0.6f);
    std::shared_ptr<Material> rampStripe = Material::Create("RampStripe", glm::vec4(0.1f, 0.1f, 0.12f, 1), 0.0f, 0.4f);
    std::shared_ptr<Material> barrel = Material::Create("Barrel", glm::vec4(0.85f, 0.12f, 0.08f, 1), 0.5f, 0.7f);
    std::shared_ptr<Material> hazard = Material::Create("Hazard", glm::vec4(1.0f, 0.85f, 0.1f, 1), 0.0f, 0.5f);
    std::shared_ptr<Material> bump = Material::Create("Bump", glm::vec4(0.35f, 0.35f, 0.38f, 1), 0.0f, 0.3f);
    std::shared_ptr<Material> sign = Material::Create("CornerSign", glm::vec4(1, 1, 1, 1), 0.0f, 0.5f);
    std::shared_ptr<Material> post = Material::Create("Post", glm::vec4(0.25f, 0.25f, 0.28f, 1), 0.7f, 0.6f);
    std::shared_ptr<Material> finish = Material::Create("FinishBanner", glm::vec4(1), 0.0f, 0.4f);
    ItemMaterials() {
        boost->emissionColor = glm::vec4(0.1f, 0.7f, 1.0f, 1);
        sign->mainTexture = Texture::Checker(64, 4, glm::vec4(0.95f, 0.45f, 0.05f, 1), glm::vec4(1));
        finish->mainTexture = Texture::Checker(128, 8, glm::vec4(0.05f, 0.05f, 0.05f, 1), glm::vec4(1));
        finish->mainTextureScale = {4, 1};
    }
};

// An object standing on the road at the item's place, turned with the road.
GameObject* PlaceOnRoad(const std::string& name, GameObject* parent, const SplinePath& path, float distance,
                        float lateral) {
    GameObject* go = GameObject::Create(name, parent->transform);
    const RoadPose pose = PoseOnRoad(path, distance, lateral);
    // The pose is in world space and is set after parenting, so the item lands on its road point
    // whatever object it hangs under.
    go->transform->SetPosition(pose.position);
    go->transform->SetRotation(pose.rotation);
    return go;
}

void AddVisual(GameObject* parent, const std::string& name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> mat,
               glm::vec3 localPosition, glm::vec3 localEuler = glm::vec3(0)) {
    GameObject* go = GameObject::Create(name, parent->transform);
    go->transform->localPosition = localPosition;
    go->transform->SetLocalEulerAngles(localEuler);
    go->AddComponent<MeshRenderer>(std::move(mesh), std::move(mat));
}

void AddTrigger(GameObject* go, glm::vec3 size) {
    // The centre is raised by half the height, so the volume starts at the road: a height of 4 is
    // centred at 2 and reaches from 0 to 4.
    auto* box = go->AddComponent<BoxCollider>(glm::vec3(0, size.y * 0.5f, 0), size);
    box->isTrigger = true;
}

GameObject* BuildBoost(GameObject* parent, const SplinePath& path, const TrackItem& item, const ItemMaterials& m) {
    GameObject* go = PlaceOnRoad("Boost", parent, path, item.distance, item.lateral);
    AddVisual(go, "Pad", m.shapes.Box({3.2f, 0.08f, 3.2f}), m.boost, {0, 0.04f, 0});
    for (int i = 0; i < 2; ++i) {
        // The two passes put the chevrons at -0.3 and 0.3 along the road. Each pair is turned 45
        // degrees in opposite directions to form an arrow shape.
        AddVisual(go, "Chevron", m.shapes.Box({0.5f, 0.1f, 2.0f}), m.hazard, {-0.6f, 0.1f, 0.6f * i - 0.3f}, {0, 45, 0});
        AddVisual(go, "Chevron", m.shapes.Box({0.5f, 0.1f, 2.0f}), m.hazard, {0.6f, 0.1f, 0.6f * i - 0.3f}, {0, -45, 0});
    }
    AddTrigger(go, {3.2f, kTriggerHeight, 3.2f});
    return go;
}

GameObject* BuildRamp(GameObject* parent, const SplinePath& path, const TrackItem& item, const ItemMaterials& m) {
    // All three ramp kinds have the same shape and differ only in this name, so it must stay the
    // item's kind.
    GameObject* go = PlaceOnRoad(item.kind, parent, path, item.distance, item.lateral);
    AddVisual(go, "RampBody", m.shapes.Wedge({6.5f, 1.4f, 7.0f}), m.ramp, {0, 0, 0});
    // The stripe covers 3.0 to 3.5 along the ramp and 1.2 to 1.4 in height, matching the body's
    // half length of 3.5 and height of 1.4. It is 0.1 wider than the body, so its ends stand out
    // from the sides.
    AddVisual(go, "RampStripe", m.shapes.Box({6.6f, 0.2f, 0.5f}), m.rampStripe, {0, 1.3f, 3.25f});
    AddTrigger(go, {6.5f, kTriggerHeight, 7.0f});
    return go;
}

GameObject* BuildObstacle(GameObject* parent, const SplinePath& path, const TrackItem& item, const ItemMaterials& m) {
    GameObject* go = PlaceOnRoad("ExplosionObstacle", parent, path, item.distance, item.lateral);
    const glm::vec3 spots[] = {{-0.7f, 0, 0}, {0.7f, 0, 0.2f}, {0, 0, -0.8f}};
    for (const glm::vec3& s : spots) {
        AddVisual(go, "Barrel", m.shapes.Cylinder(0.55f, 1.4f, 14), m.barrel, s + glm::vec3(0, 0.7f, 0), {0, 0, 90});
        AddVisual(go, "Band", m.shapes.Cylinder(0.57f, 0.2f, 14), m.hazard, s + glm::vec3(0, 0.9f, 0), {0, 0, 90});
    }
    // One volume stands for the whole group of barrels, so they are met as a single obstacle.
    AddTrigger(go, {2.6f, kTriggerHeight, 2.4f});
    return go;
}

void BuildRoadImpact(GameObject* parent, const SplinePath& path, const TrackData& track, const TrackItem& item,
                     const ItemMaterials& m) {
    // A bump spans the full road, so the item's own lateral is ignored. The object is not recorded
    // in BuiltItems.
    GameObject* go = PlaceOnRoad("RoadImpact", parent, path, item.distance, 0);
    const float width = track.roadHalfWidth * 2;
    AddVisual(go, "Bump", m.shapes.Box({width, 0.12f, 1.2f}), m.bump, {0, 0.06f, 0});
    // The line's top is at 0.135 and the bump's at 0.12. The difference keeps the two faces from
    // flickering through each other.
    AddVisual(go, "BumpLine", m.shapes.Box({width, 0.13f, 0.25f}), m.hazard, {0, 0.07f, 0});
    AddTrigger(go, {width, kTriggerHeight, 1.5f});
}

void BuildCorner(GameObject* parent, const SplinePath& path, const TrackData& track, const TrackItem& item,
                 const ItemMaterials& m) {
    GameObject* go = PlaceOnRoad(item.kind, parent, path, item.distance, 0);
    AddTrigger(go, {track.roadHalfWidth * 2, kTriggerHeight, 2.0f});
    // Chevron boards on the outside of the bend.
    const float side = item.kind == "Right" ? -1.0f : 1.0f;
    for (int i = 0; i < 3; ++i) {
        // The boards stand 12, 21 and 30 units past the trigger. They hang under the item's
        // parent, not under the corner object, so moving or hiding that object leaves them as they
        // are.
        GameObject* board = PlaceOnRoad("CornerSign", parent, path, item.distance + 12.0f + i * 9.0f,
                                        RoadsideLateral(track, side));
        AddVisual(board, "Board", m.shapes.Box({2.4f, 1.2f, 0.15f}), m.sign, {0, 1.9f, 0}, {0, side * 60, 0});
        AddVisual(board, "Post", m.shapes.Box({0.15f, 1.4f, 0.15f}), m.post, {0, 0.7f, 0});
    }
}

GameObject* BuildFinish(GameObject* parent, const SplinePath& path, const TrackData& track, const TrackItem& item,
                        const ItemMaterials& m) {
    GameObject* go = PlaceOnRoad("Finish", parent, path, item.distance, 0);
    // With a road half width of 6 the pillars stand at 8.5 on either side and the banner is 17
    // wide. The trigger below is then 16 wide, so it ends at 8, just inside the pillars' inner
    // faces at 8.1.
    const float w = track.roadHalfWidth + 2.5f;
    AddVisual(go, "PillarLeft", m.shapes.Box({0.8f, 7.0f, 0.8f}), m.post, {-w, 3.5f, 0});
    AddVisual(go, "PillarRight", m.shapes.Box({0.8f, 7.0f, 0.8f}), m.post, {w, 3.5f, 0});
    AddVisual(go, "Banner", m.shapes.Box({2 * w, 1.6f, 0.3f}), m.finish, {0, 6.4f, 0});
    AddVisual(go, "Line", m.shapes.Box({track.roadHalfWidth * 2, 0.03f, 1.5f}), m.finish, {0, 0.02f, 0});
    AddTrigger(go, {track.roadHalfWidth * 2 + 4, kTriggerHeight + 4, 2.0f});
    return go;
}

GameObject* BuildTruckStand(GameObject* parent, const SplinePath& path, const TrackData& track, const TrackItem& item) {
    // Only the sign of the item's lateral counts, and zero means the right side. The distance from
    // the road is fixed: with a half width of 6 the truck stands at 11.5.
    const float side = item.lateral < 0 ? -1.0f : 1.0f;
    GameObject* go = PlaceOnRoad("Truck", parent, path, item.distance, RoadsideLateral(track, side) + side * 2.5f);
    return go;
}

}  // namespace

float RoadsideLateral(const TrackData& track, float side) {
    // Side is -1 for left or 1 for right. A half width of 6 gives -9 or 9.
    return side * (track.roadHalfWidth + 3.0f);
}

namespace {

// The object an item goes under: the track's items, or one layout of an alternative stretch.
GameObject* ParentFor(const TrackItem& item, GameObject* root, BuiltItems& items) {
    // A negative segment marks an item that belongs to the track itself and not to an alternative
    // stretch.
    if (item.segment < 0) return root;
    const auto segment = static_cast<size_t>(item.segment);
    const auto alternative = static_cast<size_t>(item.alternative);
    if (items.segments.size() <= segment) items.segments.resize(segment + 1);
    // Taken only after the resize, which may move the inner vectors and would leave an earlier
    // reference dangling.
    std::vector<GameObject*>& layouts = items.segments[segment];
    // Layouts are made on demand, so items may come in any order. If the first item of segment 2
    // has alternative 1, both Segment2Layout0 and Segment2Layout1 are created, and the first stays
    // empty until an item names it. The alternative must be zero or more here.
    while (layouts.size() <= alternative) {
        layouts.push_back(GameObject::Create(
            "Segment" + std::to_string(segment) + "Layout" + std::to_string(layouts.size()), root->transform));
    }
    return layouts[alternative];
}

}  // namespace

BuiltItems BuildTrackItems(const TrackData& track, const BuiltTrack& built) {
    const ItemMaterials materials;
    const SplinePath& path = *built.path->path;
    GameObject* root = GameObject::Create("TrackItems", built.root->transform);
    BuiltItems items;
    // Kinds not named below, such as "Prompt", create nothing for themselves here.
    for (const TrackItem& item : track.items) {
        GameObject* parent = ParentFor(item, root, items);
        if (item.kind == "Boost") {
            if (item.mirror) {
                // Mirrored across the middle of the road by a negative scale of this placement.
                parent = PlaceOnRoad("BoostPlacement", parent, path, item.distance, 0);
                // The placement sits on the middle line at the pad's own distance, so the pad's
                // sideways offset is local to it: flipping the scale takes a pad from 2 on the
                // right to 2 on the left.
                items.boostPlacements.push_back(parent);
            }
            items.pickUps.push_back(BuildBoost(parent, path, item, materials));
        } else if (item.kind == "StraightRamp" || item.kind == "LeftRamp" || item.kind == "RightRamp") {
            items.ramps.push_back(BuildRamp(parent, path, item, materials));
            // Ramps inside an alternative stretch stay out of this list, as they already come and
            // go with their layout.
            if (item.segment < 0) items.removableRamps.push_back(items.ramps.back());
        } else if (item.kind == "ExplosionObstacle") {
            items.obstacles.push_back(BuildObstacle(parent, path, item, materials));
        } else if (item.kind == "RoadImpact") {
            BuildRoadImpact(parent, path, track, item, materials);
        } else if (item.kind == "Right" || item.kind == "Left") {
            BuildCorner(parent, path, track, item, materials);
        } else if (item.kind == "Finish") {
            items.finish = BuildFinish(parent, path, track, item, materials);
        } else if (item.kind == "Truck") {
            items.trucks.push_back(BuildTruckStand(parent, path, track, item));
        }
    }
    return items;
}

}  // namespace qv
