/*
 * Builds the object tree of a car and returns pointers into it. Root makes an inactive root, a
 * dressing is attached or supplied, Paint gives it a material, and BuildBody hangs empty mesh
 * slots and wheels under MainBody while recording them in the dressing, its fit and the returned
 * parts. A race car adds signals, the wreck and the centre trigger, while the cars on show go
 * through BuildShown. Activation must stay the last step, since the dressing expects its slots to
 * be wired by then. SharedMaterials and Meshes are one set for the whole program.
 */
#include "garage/CarModelFactory.h"

#include <array>
#include <memory>

#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Texture.h"
#include "garage/CarFinish.h"
#include "garage/LaterSoftDot.h"
#include "garage/CreateCarBody.h"
#include "garage/GameCarModel.h"
#include "garage/WheelMeshes.h"

namespace qv {

namespace {

// The order is a contract: an even index is a left wheel, an index below 2 is a front wheel, and
// the same index selects the wheel in CarModelFit and CarLayout.
constexpr std::array<const char*, 4> wheelNames = {"Wheel_FL", "Wheel_FR", "Wheel_RL", "Wheel_RR"};
constexpr glm::vec4 brakeGlow{1.0f, 0.12f, 0.08f, 1};
constexpr glm::vec4 burnGlow{1.0f, 0.42f, 0.08f, 0.45f};

// The materials every model shares; the lamps draw unlit so they glow.
struct SharedMaterials {
    // White, because tyre and rim meshes carry their shade in vertex colours that this colour
    // multiplies.
    std::shared_ptr<Material> tyre = Material::Create("Tyre", glm::vec4(1), 0, 0.25f);
    std::shared_ptr<Material> rim = Material::Create("Rim", glm::vec4(1), 0.85f, 0.75f);
    std::shared_ptr<Material> lamp = Unlit("Lamp", glm::vec4(1));
    std::shared_ptr<Material> brake = Unlit("BrakeLight", brakeGlow);
    std::shared_ptr<Material> burn = Burn();

    static std::shared_ptr<Material> Unlit(const char* name, glm::vec4 color) {
        auto m = std::make_shared<Material>(name, MaterialShader::Unlit);
        m->color = color;
        return m;
    }
    // A soft glow on the road under the tyre: with a flat colour the plane read as a solid
    // orange plate sticking out from under the car.
    static std::shared_ptr<Material> Burn() {
        auto m = Unlit("WheelBurn", burnGlow);
        m->blend = BlendMode::Additive;
        m->doubleSided = true;
        m->mainTexture = LaterSoftDot(64);
        return m;
    }
    // Built on the first call and kept until the program ends. Since models hold the same
    // pointers, changing a colour here at run time would change it on all of them; per-car colour
    // belongs in carMaterial.
    static const SharedMaterials& Get() {
        static const SharedMaterials materials;
        return materials;
    }
};

// Meshes that do not depend on the chosen car. Box and plane have unit size, so the scale
// CarModelFit gives their transforms is directly their size.
struct Meshes {
    std::shared_ptr<Mesh> box = MeshBuilder::Box(glm::vec3(1));
    std::shared_ptr<Mesh> plane = MeshBuilder::Plane(glm::vec2(1));
    std::shared_ptr<Mesh> looseTyre = WheelMeshes::Tyre("slick", glm::vec4(1));
    static const Meshes& Get() {
        static const Meshes meshes;
        return meshes;
    }
};

// The renderer starts with a null mesh. Body slots wait for the dressing to fill them, while
// signals and loose wheels get a shared mesh from the caller right away.
MeshRenderer* Slot(const char* name, Transform* parent, std::shared_ptr<Material> material) {
    GameObject* go = GameObject::Create(name, parent);
    return go->AddComponent<MeshRenderer>(nullptr, std::move(material));
}

// The visible parts both variants share, under `body`, wired into the dressing.
void BuildBody(CarDressing& d, Transform* body, CarModelParts& parts) {
    const SharedMaterials& m = SharedMaterials::Get();
    d.body1Mesh = Slot("Body1", body, d.carMaterial);
    d.body2Mesh = Slot("Body2", body, d.carMaterial);
    d.bodyTopMesh = Slot("BodyTop", body, d.carMaterial);
    d.headlight = Slot("Headlight", body, m.lamp);
    d.rearlight = Slot("Rearlight", body, m.lamp);
    d.roofvent = Slot("RoofVent", body, d.carMaterial);
    // Parented to the vent rather than the body, so that placing and scaling the vent carries its
    // light along. The spoiler's light works the same way.
    d.roofventLight = Slot("RoofVentLight", d.roofvent->transform(), m.lamp);
    d.spoiler = Slot("Spoiler", body, d.carMaterial);
    d.spoilerLight = Slot("SpoilerLight", d.spoiler->transform(), m.lamp);
    d.fit.roofvent = d.roofvent->transform();
    d.fit.spoiler = d.spoiler->transform();
    for (size_t k = 0; k < wheelNames.size(); ++k) {
        Transform* node = GameObject::Create(wheelNames[k], body)->transform;
        MeshRenderer* tyre = Slot("Tyre", node, m.tyre);
        MeshRenderer* rim = Slot("Rim", node, m.rim);
        // A rim sits inside its tyre, whose shadow already holds the rim's.
        rim->castShadows = false;
        if (k % 2 == 0) {  // the left wheels face their outer side the other way
            // The turn goes on the tyre and rim, not on the wheel node above them, which leaves
            // the node's own rotation free for whoever holds it through parts.wheels.
            tyre->transform()->SetLocalEulerAngles({0, 180, 0});
            rim->transform()->SetLocalEulerAngles({0, 180, 0});
        }
        // These lists are appended to, not reset, so one dressing should go through BuildBody
        // once; a second build would leave eight tyres in it, the first four belonging to the
        // earlier model.
        d.wheel.push_back(tyre);
        d.rim.push_back(rim);
        d.fit.wheels[k] = node;
        parts.wheels.push_back(node);
        if (k < 2) parts.frontWheels.push_back(node);
    }
}

// Adds a brake light and a burn plane for each side, index 0 left and 1 right, both switched off.
// Cars on show skip this step, so their fit entries stay null and CarModelFit passes over them.
void BuildSignals(CarDressing& d, Transform* body, CarModelParts& parts) {
    const SharedMaterials& m = SharedMaterials::Get();
    for (int k = 0; k < 2; ++k) {
        MeshRenderer* brake = Slot(k == 0 ? "BrakeLight_L" : "BrakeLight_R", body, m.brake);
        brake->mesh = Meshes::Get().box;
        brake->gameObject->SetActive(false);
        d.fit.brakeLights[k] = brake->transform();
        parts.brakeLights.push_back(brake->gameObject);
        MeshRenderer* burn = Slot(k == 0 ? "WheelBurn_L" : "WheelBurn_R", body, m.burn);
        burn->mesh = Meshes::Get().plane;
        burn->gameObject->SetActive(false);
        d.fit.wheelBurns[k] = burn->transform();
        parts.wheelBurns.push_back(burn->gameObject);
    }
}

// A wrecked-body piece: drawn, boxed for contacts and frozen until the wreck lets it fly.
void AddPiece(GameObject* go, CarModelParts& parts) {
    // Kinematic keeps the piece where it is put until that flag is cleared. The two lists grow
    // together, so explodeParts[i] and explodeBodies[i] are the same piece.
    auto* body = go->AddComponent<Rigidbody>();
    body->isKinematic = true;
    parts.explodeParts.push_back(go->transform);
    parts.explodeBodies.push_back(body);
}

// Needs model.carMaterial to be set already, as the three body pieces copy that pointer and so
// share the paint of the intact car. The wreck hangs beside MainBody, not inside it, so either can
// be shown without the other.
void BuildWreck(GameCarModel& model, Transform* root, CarModelParts& parts) {
    GameObject* wreck = GameObject::Create("ExplodeBody", root);
    wreck->SetActive(false);
    parts.explodeBody = wreck;
    MeshRenderer* slots[3] = {Slot("Body1E", wreck->transform, model.carMaterial), Slot("Body2E", wreck->transform, model.carMaterial),
                              Slot("BodyTopE", wreck->transform, model.carMaterial)};
    model.body1MeshE = slots[0];
    model.body2MeshE = slots[1];
    model.bodyTopMeshE = slots[2];
    for (MeshRenderer* slot : slots) {
        // The body pieces change mesh with the car, so each carries a fitter that sizes its box
        // when the wreck is enabled.
        auto* fit = slot->gameObject->AddComponent<WreckPieceFit>();
        fit->box = slot->gameObject->AddComponent<BoxCollider>();
        fit->renderer = slot;
        AddPiece(slot->gameObject, parts);
    }
    for (size_t k = 0; k < wheelNames.size(); ++k) {
        // The holder takes the position and scale from CarModelFit, so the piece inside can rest
        // at zero like the other pieces. Resetting a piece to zero therefore brings a wheel back
        // to its own corner, not to the middle of the car.
        Transform* holder = GameObject::Create(std::string("Loose") + wheelNames[k], wreck->transform)->transform;
        MeshRenderer* piece = Slot("Piece", holder, SharedMaterials::Get().tyre);
        piece->mesh = Meshes::Get().looseTyre;
        piece->gameObject->AddComponent<BoxCollider>();
        AddPiece(piece->gameObject, parts);
        model.fit.looseWheels[k] = holder;
    }
}

// Components added to this root stay disabled until the caller activates it, which gives time to
// wire them.
GameObject* Root(const CarModelOptions& options) {
    GameObject* root = GameObject::Create(options.name, options.parent);
    root->SetActive(false);
    return root;
}

// A new material on each call, so painting one car leaves the others alone.
std::shared_ptr<Material> Paint() { return Material::Create("CarPaint", glm::vec4(1), 0, 1); }

}  // namespace

CarModelParts CarModelFactory::BuildRaceCar(const CarModelOptions& options) {
    CarModelParts parts;
    parts.root = Root(options);
    auto* model = parts.root->AddComponent<GameCarModel>();
    parts.model = model;
    model->isPlayer = options.isPlayer;
    model->carMaterial = Paint();
    parts.mainBody = GameObject::Create("MainBody", parts.root->transform);
    BuildBody(*model, parts.mainBody->transform, parts);
    BuildSignals(*model, parts.mainBody->transform, parts);
    BuildWreck(*model, parts.root->transform, parts);
    // The renderers drawn with carMaterial, wreck pieces included; lamps, tyres and rims are left
    // out because their materials are shared. The list copies pointers, so it has to follow
    // BuildBody and BuildWreck.
    model->meshRenderers = {model->body1Mesh,  model->body2Mesh,    model->bodyTopMesh, model->body1MeshE,
                            model->body2MeshE, model->bodyTopMeshE, model->roofvent,    model->spoiler};
    GameObject* centre = GameObject::Create("ModelCenter", parts.root->transform);
    parts.modelCenter = centre->AddComponent<BoxCollider>();
    parts.modelCenter->isTrigger = true;
    model->fit.modelCenter = parts.modelCenter;
    parts.root->SetActive(options.active);
    return parts;
}

namespace {

// The body of a car on show, wired into `d`, with a paint of its own.
CarModelParts BuildShown(CarDressing& d, GameObject* root, const CarModelOptions& options) {
    CarModelParts parts;
    parts.root = root;
    parts.dressing = &d;
    // Replaces any material the dressing held before, and must precede BuildBody, which hands it
    // to the slots.
    d.carMaterial = Paint();
    parts.mainBody = GameObject::Create("MainBody", parts.root->transform);
    BuildBody(d, parts.mainBody->transform, parts);
    parts.root->SetActive(options.active);
    return parts;
}

}  // namespace

CarModelParts CarModelFactory::BuildPodiumCar(const CarModelOptions& options) {
    GameObject* root = Root(options);
    // The dressing lives on the root itself, so activating the root in BuildShown also enables it.
    auto* finish = root->AddComponent<CarFinish>();
    CarModelParts parts = BuildShown(*finish, root, options);
    parts.finish = finish;
    return parts;
}

CarModelParts CarModelFactory::BuildShowCar(const CarModelOptions& options) {
    GameObject* root = Root(options);
    return BuildShown(*root->AddComponent<CarDressing>(), root, options);
}

CarModelParts CarModelFactory::BuildDisplayCar(int carIndex, const CarModelOptions& options) {
    GameObject* root = Root(options);
    auto* display = root->AddComponent<CreateCarBody>();
    // Set while the root is still inactive, so the first dressing already knows which car to show.
    display->carSelected = carIndex;
    // Built inactive, so the renderers are listed before the first dressing.
    CarModelOptions later = options;
    later.active = false;
    CarModelParts parts = BuildShown(*display, root, later);
    display->meshRenderers = {display->body1Mesh, display->body2Mesh, display->bodyTopMesh, display->roofvent,
                              display->spoiler};
    root->SetActive(options.active);
    return parts;
}

// The root gets no dressing component here, so switching it on dresses nothing by itself; the
// owner has to do that.
CarModelParts CarModelFactory::BuildCarFor(CarDressing& owner, const CarModelOptions& options) {
    return BuildShown(owner, Root(options), options);
}

}  // namespace qv
