#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/core/Behaviour.h"
#include "garage/CarModelFit.h"
#include "garage/CarModifiers.h"
#include "garage/CarProperties.h"

namespace qv {

class GarageAssets;
struct GenericCarModifiers;
class Material;
class Mesh;
class MeshRenderer;
class SaveState;

// What every car model shares: the catalogue entry it wears, its own paint material and its
// mesh slots, and the dressing steps the variants are made of. Slots left empty are skipped;
// a stored index outside its list (a damaged record) leaves its slot as it was.
class CarDressing : public Behaviour {
public:
    GarageAssets* garageAssets = nullptr;
    std::shared_ptr<SaveState> saveState;
    CarProperties carProperties;
    std::shared_ptr<const GenericCarModifiers> genericCarModifiers;
    int carSelected = 0;
    std::shared_ptr<Material> carMaterial;  // the model's own paint
    MeshRenderer* body1Mesh = nullptr;
    MeshRenderer* body2Mesh = nullptr;
    MeshRenderer* bodyTopMesh = nullptr;
    MeshRenderer* headlight = nullptr;
    MeshRenderer* rearlight = nullptr;
    MeshRenderer* roofvent = nullptr;
    MeshRenderer* roofventLight = nullptr;
    MeshRenderer* spoiler = nullptr;
    MeshRenderer* spoilerLight = nullptr;
    std::vector<MeshRenderer*> wheel;
    std::vector<MeshRenderer*> rim;  // rim[k] belongs to wheel[k]
    // Where the shared parts go for the car being worn.
    CarModelFit fit;

    // Dresses the model as a car on show (home, podium, display car): the stored look of car i,
    // the second body in the car's own material and the top body in its own tinted copy of the
    // paint. `storedPaint` false paints the car's default colour and leaves the finish alone.
    // False when there is nothing to dress from.
    bool DressShownCar(int i, bool storedPaint = true);

protected:
    // garageAssets and saveState from the long-lived holders; false (and logged) without them.
    bool TakeAssets();
    // Copies catalogue entry `index` into carProperties and takes the shared parts.
    bool TakeCar(int index);
    void SetPaintColor(const std::string& selection);
    void SetPaintColor(glm::vec4 color);
    virtual void DrawBodies(const std::shared_ptr<Mesh>& body1, const std::shared_ptr<Mesh>& body2);
    virtual void DrawTop(const std::shared_ptr<Mesh>& top);
    // Steps 3 to 6 of the stored look of car i: bodies, top, lamps, wheels, roof vent, spoiler.
    void DrawStoredLook(int i);
    void ApplyFinish(int finish);
    // The renderer takes its own copy of what it draws with, tinted for the top body.
    void TintTop(MeshRenderer* renderer);
    void FitToCar();
    // The second body in the car's own material, the top body in a fresh copy of the paint.
    void GiveShownMaterials();

    // Entry i of a per-car array of the record, or -1 when it has none.
    static int Stored(const std::vector<int32_t>& array, int i);
    // The mesh at index, or null (and a warning naming `what`) when the index is not in the list.
    static std::shared_ptr<Mesh> Pick(const std::vector<std::shared_ptr<Mesh>>& list, int index, const char* what);
    static void Draw(MeshRenderer* slot, const std::shared_ptr<Mesh>& mesh);
    // The shared parts taken with the car (empty lists before).
    const CarModifiers& modifiers() const;

private:
    void DrawStoredParts(int i);
};

}  // namespace qv
