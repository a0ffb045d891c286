#pragma once

#include <string>
#include <vector>

namespace qv {

class BoxCollider;
class CarDressing;
class CarFinish;
class CreateCarBody;
class GameCarModel;
class GameObject;
class Rigidbody;
class Transform;

struct CarModelOptions {
    std::string name = "CarModel";
    Transform* parent = nullptr;
    bool isPlayer = true;
    bool active = true;  // built inactive and switched on at the end, so it dresses once, wired
};

// What a car controller and a race scene need from a built model.
struct CarModelParts {
    GameObject* root = nullptr;           // the visible car; the controller's carModel
    GameCarModel* model = nullptr;        // the race car's dressing (null on a podium car)
    CarFinish* finish = nullptr;          // the podium car's dressing (null on a race car)
    CarDressing* dressing = nullptr;      // whichever dressing the model's slots are wired into
    GameObject* mainBody = nullptr;
    GameObject* explodeBody = nullptr;    // starts inactive
    std::vector<Transform*> frontWheels;  // front left, front right
    std::vector<Transform*> wheels;       // front left, front right, rear left, rear right
    std::vector<GameObject*> brakeLights; // start inactive
    std::vector<GameObject*> wheelBurns;  // start inactive
    BoxCollider* modelCenter = nullptr;   // the trigger volume named "ModelCenter"
    // The wrecked body's pieces with their bodies, each resting at zero position and rotation.
    std::vector<Transform*> explodeParts;
    std::vector<Rigidbody*> explodeBodies;
};

// Builds the object tree of a car model: mesh slots, wheels, lamps, the wrecked body and the
// centre trigger, with its own paint material, wired to its dressing behaviour. The slots
// are filled when the model is activated, from GarageAssets and the player record.
class CarModelFactory {
public:
    static CarModelParts BuildRaceCar(const CarModelOptions& options = {});
    static CarModelParts BuildPodiumCar(const CarModelOptions& options = {});
    // A car on show that its owner dresses (home): the slots are wired into a bare dressing.
    static CarModelParts BuildShowCar(const CarModelOptions& options = {});
    // The fixed display car of one catalogue car.
    static CarModelParts BuildDisplayCar(int carIndex, const CarModelOptions& options = {});
    // A car whose slots belong to a dressing elsewhere (the garage's manager lives on its screen).
    static CarModelParts BuildCarFor(CarDressing& owner, const CarModelOptions& options = {});
};

}  // namespace qv
