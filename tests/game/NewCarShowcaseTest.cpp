/*
 * Stores a player's paint, finish and wheel choices for the new car, then checks which of them
 * reach the model on display in home's new-car button. The fixture writes the record and finds the
 * model through HomeManager; one test compares its materials and meshes with the garage's data,
 * the other clicks through to the garage and back.
 */
#include <gtest/gtest.h>

#include "MenuTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "frontend/GarageManager.h"
#include "frontend/HomeManager.h"
#include "garage/CreateCarBody.h"
#include "garage/GarageAssets.h"
#include "garage/GenericCarModifiers.h"
#include "garage/PaintFinish.h"

namespace qv {
namespace {

using namespace menutest;

constexpr int newCar = HomeManager::newCarIndex;
constexpr int wheelStored = 3;
constexpr const char* newCarButton = "Menu/Screens/HomeGo/Buttons/NewCarButton";

// A player who has painted the new car red in metal and fitted it other wheels: the car on
// display in the new-car button keeps its own paint and finish but wears those wheels.
class NewCarShowcaseTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(s.ok()) << s.error();
        // The lambda runs between ShowMenu's two loads of the menu, so the choices are already
        // stored when the showing under test begins.
        ASSERT_TRUE(ShowMenu(s, [](SaveState& save) {
            save.carColorSelected[newCar] = "pre,0";
            save.carMaterialSelected[newCar] = 2;
            save.carWheelSelected[newCar] = wheelStored;
        }));
        // Looked up after ShowMenu, since its second load shows the menu anew; a missing
        // HomeManager gives null and fails the assertion below instead of crashing.
        set = HomeManager::instance ? HomeManager::instance->newCarShowcase : nullptr;
        ASSERT_NE(set, nullptr);
        display = set->GetComponentInChildren<CreateCarBody>(true);
        ASSERT_NE(display, nullptr);
    }

    GameSession s;
    // Both point into the scene loaded in s and are not owned here; if SetUp cannot fill them, the
    // test body does not run.
    GameObject* set = nullptr;
    CreateCarBody* display = nullptr;
};

TEST_F(NewCarShowcaseTest, HomeShowsTheNewCarInItsOwnPaintWithTheStoredParts) {
    ASSERT_TRUE(Shown(s, "Menu/Screens/HomeGo"));
    EXPECT_TRUE(set->activeInHierarchy());
    EXPECT_TRUE(Shown(s, std::string(newCarButton) + "/NewCarPicture"));
    const CarProperties& car = GarageAssets::instance->cars->carPropertiesScriptables[newCar].carProperties;
    ASSERT_TRUE(car.isExclusive) << "the new car is one of the exclusive cars";
    EXPECT_EQ(display->carSelected, newCar);
    // Expected colours come from the car's own properties, so the stored "pre,0" showing through
    // would fail here.
    EXPECT_EQ(display->carMaterial->color, car.defaultColor);
    EXPECT_EQ(display->bodyTopMesh->sharedMaterial->color, car.topBodyOverideColor);
    EXPECT_FLOAT_EQ(display->carMaterial->GetFloat(PaintFinish::metallicProperty), 0) << "no stored finish";
    const auto& wheels = GarageAssets::instance->generalCarModifiers->carModifiers.wheel;
    // The stored index 3 must select wheels[3] for each wheel renderer.
    for (MeshRenderer* w : display->wheel) EXPECT_EQ(w->mesh, wheels[wheelStored]);
}

TEST_F(NewCarShowcaseTest, ThePictureOpensTheGarageOnTheNewCarAndTheSetGoesWithHome) {
    ASSERT_TRUE(Click(s, std::string(newCarButton) + "/NewCarPicture"));
    s.Frames(2);
    ASSERT_TRUE(Shown(s, "Menu/Screens/GarageGo"));
    EXPECT_EQ(s.systems().ui.Find("Menu/Screens/GarageGo")->GetComponent<GarageManager>()->carSelected, newCar);
    EXPECT_FALSE(set->activeInHierarchy()) << "the display draws only while home is up";
    ASSERT_TRUE(Click(s, "Menu/Screens/GarageGo/BackButton"));
    s.Frames(1);
    // Coming back checks that the set is switched on again, not just hidden once.
    EXPECT_TRUE(set->activeInHierarchy());
}

}  // namespace
}  // namespace qv
