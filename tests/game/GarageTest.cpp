/*
 * Drives the garage screen from the home menu through its panels, and checks what it shows, what
 * it puts on the car and what reaches the stored record. The fixture brings up the menu with a
 * chosen car selected; Open then presses the garage button and fills the garage pointer that the
 * panel accessors depend on, so a test changes the catalogue or the starting car before it opens.
 * Steps go through widget clicks or straight to the handlers, with frames or seconds run in
 * between so that panels and camera glides catch up. Two table-driven suites cover the car figures
 * and the part options.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "MenuTestSupport.h"
#include "engine/core/GameObject.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "frontend/GarageCamMove.h"
#include "frontend/GarageCustomizeSelectorGo.h"
#include "frontend/GarageManager.h"
#include "frontend/GarageModifierButton.h"
#include "frontend/GarageModifierGo.h"
#include "frontend/GaragePaintGo.h"
#include "frontend/HomeManager.h"
#include "fx/Rotator.h"
#include "garage/GarageAssets.h"
#include "garage/GenericCarModifiers.h"
#include "state/SaveManager.h"

namespace qv {
namespace {

using namespace menutest;

constexpr const char* garagePath = "Menu/Screens/GarageGo";
constexpr const char* statsPath = "Menu/Screens/GarageGo/Body/StatsGo";

// A missing widget comes back as text that names its path, so a failed comparison says which
// widget was not found instead of stopping on a null pointer.
std::string TextAt(GameSession& s, std::string_view path) {
    const Text* t = s.systems().ui.Find<Text>(path);
    return t ? t->text : "<missing " + std::string(path) + ">";
}

// The -1 for a missing image lies outside the 0..1 range of a bar, so it cannot pass for an empty
// one.
float FillAt(GameSession& s, std::string_view path) {
    const Image* i = s.systems().ui.Find<Image>(path);
    return i ? i->fillAmount : -1.0f;
}

GarageManager* Garage(GameSession& s) {
    GameObject* go = s.systems().ui.Find(garagePath);
    return go ? go->GetComponent<GarageManager>() : nullptr;
}

// The record as stored: read back from the preference store, not the live copy.
std::shared_ptr<SaveState> StoredRecord() {
    // The load runs on the manager the game itself uses, so the record returned is also the one
    // the garage goes on with. A test that needs the values from before a change has to copy them
    // first.
    SaveManager::instance->Load();
    return SaveManager::instance->state;
}

// The catalogue with car `index` changed, for figures the authored cars do not have.
void ChangeCar(int index, const std::function<void(CarProperties&)>& change) {
    // The edit is made on a copy and the pointer is swapped last, so a holder of the earlier
    // catalogue keeps its figures. The index is not checked and must name an existing car. Called
    // before Open, so that the garage reads the changed figures when it comes up.
    auto cars = std::make_shared<CarScriptable>(*GarageAssets::instance->cars);
    change(cars->carPropertiesScriptables[static_cast<size_t>(index)].carProperties);
    GarageAssets::instance->cars = cars;
}

// Leaves car 0 as the one valid index, so the player's selected car has to be 0 before the garage
// opens.
void KeepOnlyFirstCar() {
    auto cars = std::make_shared<CarScriptable>(*GarageAssets::instance->cars);
    cars->carPropertiesScriptables.resize(1);
    GarageAssets::instance->cars = cars;
}

// Home shown for a returning player, then the garage opened from its button.
class GarageTest : public ::testing::Test {
protected:
    // Runs before each test with firstCar at 3. A test that wants another car sets firstCar and
    // calls this again, which shows the menu anew with that selection written into the record.
    void SetUp() override {
        ASSERT_TRUE(s.ok()) << s.error();
        ASSERT_TRUE(ShowMenu(s, [this](SaveState& save) {
            save.carSelected = firstCar;
            if (setUp) setUp(save);
        }));
    }
    // Sets g, which selector(), modifier() and paint() dereference without a check, so those are
    // usable after this has succeeded. The two frames let the garage come up before it is looked
    // for.
    void Open() {
        ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/Buttons/GarageButton"));
        s.Frames(2);
        g = Garage(s);
        ASSERT_NE(g, nullptr);
        ASSERT_TRUE(Shown(s, statsPath));
    }
    // Lets a camera glide finish.
    void Settle() { s.Seconds(GarageCamMove::moveSeconds + 0.2); }
    GarageCustomizeSelectorGo& selector() { return *g->garageCustomizeSelector; }
    GarageModifierGo& modifier() { return *g->modifierGo->GetComponent<GarageModifierGo>(); }
    GaragePaintGo& paint() { return *g->paintGo->GetComponent<GaragePaintGo>(); }

    int firstCar = 3;
    std::function<void(SaveState&)> setUp;
    // Declared before the session, so the log exists when the session starts and is destroyed
    // after it.
    EventLog log;
    GameSession s;
    GarageManager* g = nullptr;
};

// One row of the figures table: the car's raw values, the text expected for each, and the expected
// fill of each bar. Texts and fills are listed apart because a bar stops at its ends while its
// text goes on.
struct FigureCase {
    const char* name;
    float maxSpeed, acceleration, nitro, handling;
    const char *speedText, *accelerationText, *nitroText, *handlingText;
    float speedFill, accelerationFill, nitroFill, handlingFill;
};
void PrintTo(const FigureCase& c, std::ostream* os) { *os << c.name; }

// Takes its parameter through WithParamInterface because GarageTest already derives from
// testing::Test, and TestWithParam would bring in that base a second time.
class GarageFigures : public GarageTest, public ::testing::WithParamInterface<FigureCase> {};

// The four figures with their suffixes in plain numbers, and their bars held inside 0..1.
TEST_P(GarageFigures, ShowTheCarsFiguresAndBars) {
    const FigureCase& c = GetParam();
    ChangeCar(firstCar, [&c](CarProperties& p) {
        p.maxSpeed = c.maxSpeed;
        p.acceleration = c.acceleration;
        p.nitro = c.nitro;
        p.handling = c.handling;
    });
    Open();
    const std::string at = statsPath;
    EXPECT_EQ(TextAt(s, at + "/MaxSpeedText"), c.speedText);
    EXPECT_EQ(TextAt(s, at + "/AccelerationText"), c.accelerationText);
    EXPECT_EQ(TextAt(s, at + "/NitroText"), c.nitroText);
    EXPECT_EQ(TextAt(s, at + "/HandlingText"), c.handlingText);
    EXPECT_FLOAT_EQ(FillAt(s, at + "/MaxSpeedBar/Fill"), c.speedFill);
    EXPECT_FLOAT_EQ(FillAt(s, at + "/AccelerationBar/Fill"), c.accelerationFill);
    EXPECT_FLOAT_EQ(FillAt(s, at + "/NitroBar/Fill"), c.nitroFill);
    EXPECT_FLOAT_EQ(FillAt(s, at + "/HandlingBar/Fill"), c.handlingFill);
}

// The rows follow these sums: speed fills by value / 350 and nitro by value / 6, while
// acceleration runs backwards as 1 - value / 6, so 4.5 s gives 0.25. Handling is shown with 70
// added and fills by that sum / 120, so 10 reads "80 G" and fills 80 / 120. In BeyondTheEnds,
// handling 80 still reads "150 G" though its bar stops at 1, and 7.5 s would give -0.25 but is
// held at 0.
INSTANTIATE_TEST_SUITE_P(
    Cars, GarageFigures,
    ::testing::Values(FigureCase{"Typical", 220, 4.5f, 3, 10, "220 KPH", "4.5 SEC.", "3 SEC.", "80 G", 220.0f / 350,
                                 0.25f, 0.5f, 80.0f / 120},
                      FigureCase{"FullBars", 350, 0, 6, 50, "350 KPH", "0 SEC.", "6 SEC.", "120 G", 1, 1, 1, 1},
                      FigureCase{"EmptyBars", 0, 6, 0, -70, "0 KPH", "6 SEC.", "0 SEC.", "0 G", 0, 0, 0, 0},
                      FigureCase{"BeyondTheEnds", 420, 7.5f, 9, 80, "420 KPH", "7.5 SEC.", "9 SEC.", "150 G", 1, 0, 1,
                                 1},
                      FigureCase{"HandlingThirty", 301.5f, 3.25f, 2.5f, 30, "301.5 KPH", "3.25 SEC.", "2.5 SEC.",
                                 "100 G", 301.5f / 350, 0.4583333f, 2.5f / 6, 100.0f / 120}),
    [](const ::testing::TestParamInfo<FigureCase>& i) { return std::string(i.param.name); });

TEST_F(GarageTest, OpensOnThePlayersCarWithItsNameAndLogsTheScreen) {
    Open();
    EXPECT_EQ(g->carSelected, firstCar);
    EXPECT_EQ(TextAt(s, std::string(statsPath) + "/CarNameText"), GarageAssets::instance->cars->carPropertiesScriptables[firstCar].carProperties.name);
    EXPECT_TRUE(log.Has("Garage Screen"));
    EXPECT_TRUE(Shown(s, std::string(statsPath) + "/CustomizeButton"));
    EXPECT_FALSE(Shown(s, "Menu/Screens/GarageGo/Body/MobileGo")) << "the phone hint stays off on a desktop";
}

// Every arrow press makes the shown car the player's and stores it; the arrows hide at the ends.
TEST_F(GarageTest, ArrowsBrowseStoreTheSelectionAndHideAtTheEnds) {
    // The fixture has already shown the menu with car 3 by this point, so SetUp is run again to
    // start from car 1, where a single step back reaches the first car.
    firstCar = 1;
    SetUp();
    Open();
    ASSERT_TRUE(Click(s, "Menu/Screens/GarageGo/Body/PrevButton"));
    EXPECT_EQ(g->carSelected, 0);
    EXPECT_EQ(StoredRecord()->carSelected, 0);
    EXPECT_FALSE(Shown(s, "Menu/Screens/GarageGo/Body/PrevButton"));
    EXPECT_TRUE(Shown(s, "Menu/Screens/GarageGo/Body/NextButton"));
    // The garage stands on car 0 here, so CarCount() - 1 presses land exactly on the last car.
    const int last = g->CarCount() - 1;
    for (int k = 0; k < last; ++k) g->OnClickNext();
    s.Frames(1);
    EXPECT_EQ(g->carSelected, last);
    EXPECT_EQ(StoredRecord()->carSelected, last);
    EXPECT_FALSE(Shown(s, "Menu/Screens/GarageGo/Body/NextButton"));
    EXPECT_TRUE(Shown(s, "Menu/Screens/GarageGo/Body/PrevButton"));
    ASSERT_TRUE(Click(s, "Menu/Screens/GarageGo/BackButton"));
    EXPECT_EQ(ShownScreen(s), "HomeGo");
    EXPECT_EQ(StoredRecord()->carSelected, last) << "leaving keeps the last car shown";
}

TEST_F(GarageTest, ASingleCarCatalogueShowsNoArrow) {
    // Car 0 is selected first because it is the one car left after the cut; the fixture's car 3
    // would lie past the end of the shortened list.
    firstCar = 0;
    SetUp();
    KeepOnlyFirstCar();
    Open();
    EXPECT_FALSE(Shown(s, "Menu/Screens/GarageGo/Body/PrevButton"));
    EXPECT_FALSE(Shown(s, "Menu/Screens/GarageGo/Body/NextButton"));
}

// The new-car button opens on car 34 once; the flag is cleared and stored with the choice.
TEST_F(GarageTest, TheNewCarPathOpensOnItsCarAndClearsTheFlag) {
    // This way in does not use Open, so the test fills g itself.
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/Buttons/NewCarButton"));
    s.Frames(2);
    g = Garage(s);
    EXPECT_EQ(g->carSelected, HomeManager::newCarIndex);
    const std::shared_ptr<SaveState> stored = StoredRecord();
    EXPECT_EQ(stored->carSelected, HomeManager::newCarIndex);
    EXPECT_FALSE(stored->showExclusiveInGarage);
    // Moving one car back makes the second opening tell two outcomes apart: the selected car if
    // the flag was really cleared, or the new car again if it was not.
    g->OnClickPrev();
    ASSERT_TRUE(Click(s, "Menu/Screens/GarageGo/BackButton"));
    ASSERT_TRUE(Click(s, "Menu/Screens/HomeGo/Buttons/GarageButton"));
    s.Frames(1);
    EXPECT_EQ(g->carSelected, HomeManager::newCarIndex - 1) << "the next opening shows the selected car";
}

// The vote button shows a frame after the stats panel, for cars put to the vote only.
TEST_F(GarageTest, TheVoteButtonFollowsTheShownCar) {
    Open();
    const std::string vote = std::string(statsPath) + "/VoteButton";
    EXPECT_FALSE(Shown(s, vote));
    // The loop has no early exit, so it settles on the last car put to the vote. The -1 start lets
    // the assertion below catch a catalogue without one.
    int voting = -1;
    for (int i = 0; i < g->CarCount(); ++i) {
        if (GarageAssets::instance->cars->carPropertiesScriptables[i].carProperties.votingOn) voting = i;
    }
    ASSERT_GE(voting, 0);
    // Sets the index one short of the voting car, so that the next press arrives on it through the
    // ordinary arrow handler.
    g->carIndexSelected = voting - 1;
    g->OnClickNext();
    EXPECT_FALSE(Shown(s, vote)) << "not before the next frame";
    s.Frames(1);
    EXPECT_TRUE(Shown(s, vote));
}

// One row for each part: the option number the selector takes, the record's list that holds the
// choice, given as a pointer to member so one test body serves every part, and whether the choices
// start at button slot 0 or leave that slot hidden and start at slot 1.
struct OptionCase {
    int option;
    const char* name;
    std::vector<int32_t> SaveState::*stored;
    bool fromSlotZero;
};
void PrintTo(const OptionCase& c, std::ostream* os) { *os << c.name; }

class GarageOptions : public GarageTest, public ::testing::WithParamInterface<OptionCase> {};

// Each part's close-up: turntable stopped, platform and camera posed from its entry; its
// buttons numbered from the list; the choice stored for the shown car only; back resets.
TEST_P(GarageOptions, PoseOfferStoreAndReset) {
    const OptionCase& c = GetParam();
    Open();
    // A copy, not a reference, because the choice made below changes the record.
    const std::vector<int32_t> before = Record().*c.stored;
    g->OnClickCustomize();
    selector().OnClickCustomizeOption(c.option);
    Settle();
    EXPECT_FALSE(selector().rotator->enabled());
    const glm::vec3 platform = selector().rotatePlatform->localEulerAngles();
    // One rotation can be written with different angles, such as -90 and 270. Passing the wanted
    // angles through a quaternion and back puts them in one form before they are compared with the
    // platform's.
    const glm::vec3 wantPlatform = Transform::QuatToEuler(Transform::EulerToQuat(selector().platformRot[c.option]));
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(platform[k], wantPlatform[k], 0.01f);
    for (int k = 0; k < 3; ++k) EXPECT_NEAR(selector().camTransform->localPosition[k], selector().camPos[c.option][k], 1e-4f);

    const size_t n = modifier().OptionList(c.option)->size();
    // The test later picks variant 3, which needs at least four entries in the list.
    ASSERT_GT(n, 3u);
    const auto& slots = modifier().garageModifierButtons;
    EXPECT_EQ(slots[0]->gameObject->activeSelf(), c.fromSlotZero);
    // With five variants, a part that starts at slot zero shows slots 0 to 4, and the others show
    // slots 1 to 5. Both number their buttons 0 to 4, so the index is the variant and not the
    // slot.
    const size_t first = c.fromSlotZero ? 0 : 1;
    for (size_t k = 0; k < slots.size(); ++k) {
        const bool shown = k >= first && k < first + n;
        EXPECT_EQ(slots[k]->gameObject->activeSelf(), shown) << "slot " << k;
        if (shown) {
            EXPECT_EQ(slots[k]->index, static_cast<int>(k - first)) << "slot " << k;
        }
    }

    // The button with index 3, which is slot 3 for the spoiler and the roof vent and slot 4 for
    // the other parts.
    slots[first + 3]->OnClickSelectModifier();
    const std::shared_ptr<SaveState> stored = StoredRecord();
    std::vector<int32_t> want = before;
    want[static_cast<size_t>(firstCar)] = 3;
    EXPECT_EQ((*stored).*c.stored, want) << "variant 3 for the shown car, every other car as it was";

    ASSERT_TRUE(Click(s, "Menu/Screens/GarageGo/Body/ModifierGo/BackButton"));
    Settle();
    EXPECT_TRUE(Shown(s, "Menu/Screens/GarageGo/Body/CustomizeSelectorGo"));
    EXPECT_TRUE(selector().rotator->enabled());
    EXPECT_NEAR(glm::length(selector().camTransform->localPosition), 0, 1e-4f);
}

// Starts at option 1 because option 0 is the paint panel, which has no variant list and leaves the
// camera where it is.
INSTANTIATE_TEST_SUITE_P(
    Parts, GarageOptions,
    ::testing::Values(OptionCase{1, "HeadLights", &SaveState::carHeadLightSelected, false},
                      OptionCase{2, "RearLights", &SaveState::carRearLightSelected, false},
                      OptionCase{3, "TopBody", &SaveState::carBodyTopSelected, false},
                      OptionCase{4, "Spoiler", &SaveState::carSpoilerSelected, true},
                      OptionCase{5, "Wheels", &SaveState::carWheelSelected, false},
                      OptionCase{6, "Rims", &SaveState::carRimSelected, false},
                      OptionCase{7, "RoofVent", &SaveState::carRoofVentSelected, true}),
    [](const ::testing::TestParamInfo<OptionCase>& i) { return std::string(i.param.name); });

// A chosen part goes straight on the garage car: every wheel at once, with the paint untouched.
TEST_F(GarageTest, AWheelChoiceChangesEveryWheelAndKeepsThePaint) {
    Open();
    // Copied before the wheel choice, so the last check compares against the colour the car wore
    // beforehand.
    const glm::vec4 paint = g->carMaterial->color;
    g->OnClickCustomize();
    selector().OnClickCustomizeOption(5);
    modifier().OnClickSelectModifier(3);
    const auto& wheels = g->genericCarModifiers->carModifiers.wheel;
    for (MeshRenderer* w : g->wheel) EXPECT_EQ(w->mesh, wheels[3]);
    EXPECT_EQ(g->carMaterial->color, paint);
}

// The stage's lamps light the scene only while the garage is up; home and the races go without.
TEST_F(GarageTest, TheStageLampsComeAndGoWithTheGarage) {
    EXPECT_TRUE(RenderSettings::extraLights.empty());
    Open();
    EXPECT_EQ(RenderSettings::extraLights.size(), 3u);
    ASSERT_TRUE(Click(s, "Menu/Screens/GarageGo/BackButton"));
    s.Frames(1);
    EXPECT_TRUE(RenderSettings::extraLights.empty());
}

// Paint leaves the camera and the turntable; leaving the selector for the stats keeps the pose.
TEST_F(GarageTest, PaintKeepsTheViewAndTheSelectorsBackKeepsThePose) {
    Open();
    g->OnClickCustomize();
    selector().OnClickCustomizeOption(0);
    EXPECT_TRUE(Shown(s, "Menu/Screens/GarageGo/Body/PaintGo"));
    EXPECT_TRUE(selector().rotator->enabled());
    EXPECT_EQ(selector().camTransform->localPosition, glm::vec3(0));
    EXPECT_TRUE(log.Has("Paint Car Screen"));
    paint().OnClickBack();
    selector().OnClickCustomizeOption(3);
    Settle();
    // Returns to the selector directly instead of through the modifier's back button. That button
    // resets the camera, so using it would leave no pose for the selector's own back to keep.
    g->ShowCustomizeSelectorGo();
    selector().OnClickBack();
    Settle();
    EXPECT_TRUE(Shown(s, statsPath));
    EXPECT_GT(glm::length(selector().camTransform->localPosition), 0.1f) << "only the modifier's back resets the camera";
}

// The back key steps back one panel at a time, and from the stats panel leaves for home.
TEST_F(GarageTest, TheBackKeyStepsBackThroughThePanels) {
    Open();
    g->OnClickCustomize();
    // Option 4 is the spoiler, so the garage now shows the modifier panel, and three presses are
    // needed to get home: to the selector, to the stats, then out.
    selector().OnClickCustomizeOption(4);
    s.Frames(1);
    PressKey(s, KeyCode::Escape);
    EXPECT_TRUE(Shown(s, "Menu/Screens/GarageGo/Body/CustomizeSelectorGo"));
    s.Seconds(0.3);
    PressKey(s, KeyCode::Escape);
    EXPECT_TRUE(Shown(s, statsPath));
    s.Seconds(0.3);
    PressKey(s, KeyCode::Escape);
    EXPECT_EQ(ShownScreen(s), "HomeGo");
}

// Presets and sliders write the car's paint text and show it at once.
TEST_F(GarageTest, PresetsAndSlidersStoreThePaintAndShowIt) {
    Open();
    g->OnClickCustomize();
    selector().OnClickCustomizeOption(0);
    paint().OnClickPresetColors(2);
    // A preset is stored as "pre," and its index, a mixed colour as "cus," and its three channels.
    EXPECT_EQ(StoredRecord()->carColorSelected[firstCar], "pre,2");
    EXPECT_EQ(g->carMaterial->color, GarageAssets::instance->presetCarColors[2]);

    struct SliderCase {
        float r, g, b;
        const char* text;
    };
    // The last row holds the text to plain decimals: 0.00001 must not turn into an exponent form,
    // and whole values such as 1 carry no trailing zeros.
    for (const SliderCase& c : {SliderCase{1, 0.5f, 0, "cus,1,0.5,0"}, SliderCase{0, 0, 0, "cus,0,0,0"},
                                SliderCase{1, 1, 1, "cus,1,1,1"}, SliderCase{0.0001f, 0.5f, 0.00001f, "cus,0.0001,0.5,0.00001"}}) {
        // Red and green are set silently so that the handler does not run on a half-set colour.
        // The direct call at the end runs it with all three values in place, so a row whose blue
        // equals the one before, as 0 does in the first two, does not depend on the slider
        // reporting a change.
        paint().rSlider->SetValueWithoutNotify(c.r);
        paint().gSlider->SetValueWithoutNotify(c.g);
        paint().bSlider->SetValue(c.b);
        paint().bSlider->SetValueWithoutNotify(c.b);
        paint().OnSliderValueChange();
        EXPECT_EQ(StoredRecord()->carColorSelected[firstCar], c.text);
        EXPECT_EQ(g->carMaterial->color, glm::vec4(c.r, c.g, c.b, 1)) << c.text;
    }
}

// Finishes 0..2 are stored and worn on a plain car; another index stores no finish but still
// refreshes; an exclusive car keeps the finish of the car shown before it.
TEST_F(GarageTest, FinishesOnPlainAndExclusiveCars) {
    Open();
    ASSERT_FALSE(g->carProperties.isExclusive);
    g->OnClickCustomize();
    selector().OnClickCustomizeOption(0);
    paint().OnClickMaterial(2);
    EXPECT_EQ(StoredRecord()->carMaterialSelected[firstCar], 2);
    EXPECT_FLOAT_EQ(g->carMaterial->GetFloat("_Metallic"), 0.9f);
    EXPECT_FLOAT_EQ(g->bodyTopMesh->sharedMaterial->GetFloat("_Metallic"), 0.9f) << "the top's copy wears it too";
    paint().OnClickMaterial(1);
    EXPECT_FLOAT_EQ(g->carMaterial->GetFloat("_Smoothness"), 0);
    // Preset 4 is put on first so there is a known colour to look for after index 7, which must
    // leave both the stored finish 1 and this colour in place.
    paint().OnClickPresetColors(4);
    paint().OnClickMaterial(7);
    EXPECT_EQ(StoredRecord()->carMaterialSelected[firstCar], 1);
    EXPECT_EQ(g->carMaterial->color, GarageAssets::instance->presetCarColors[4]);

    int exclusive = -1;
    for (int i = firstCar + 1; i < g->CarCount() && exclusive < 0; ++i) {
        if (GarageAssets::instance->cars->carPropertiesScriptables[i].carProperties.isExclusive) exclusive = i;
    }
    ASSERT_GT(exclusive, 0);
    // Gives the exclusive car a stored finish of its own that differs from the one being worn.
    // Finish 2 has a metallic value of 0.9, so the 0 expected below shows that this entry was not
    // applied.
    Record().carMaterialSelected[exclusive] = 2;
    // Changes the index without showing that car, so the car shown before the exclusive one is
    // still firstCar, wearing finish 1.
    g->carIndexSelected = exclusive - 1;
    g->OnClickNext();
    EXPECT_FLOAT_EQ(g->carMaterial->GetFloat("_Metallic"), 0) << "the rough finish of the car before";
    EXPECT_FLOAT_EQ(g->carMaterial->GetFloat("_Smoothness"), 0);
    EXPECT_EQ(g->bodyTopMesh->sharedMaterial->color, g->carProperties.topBodyOverideColor);
}

// The camera swings round the car between any two of its poses, never closer to it than the
// nearer of the two.
TEST_F(GarageTest, CameraMovesNeverCutThroughTheCar) {
    Open();
    GarageCustomizeSelectorGo& sel = selector();
    // The zero vector is the camera's resting place, and the loop starts at 1 because option 0,
    // the paint, does not move the camera.
    std::vector<glm::vec3> poses = {glm::vec3(0)};
    for (int k = 1; k < GarageCustomizeSelectorGo::optionCount; ++k) poses.push_back(sel.camPos[k]);
    Transform* rig = sel.camTransform->parent();
    // The poses are local to the camera's parent, so the car's centre, taken 0.6 above the body's
    // origin, is brought into that same space before distances are measured.
    const glm::vec3 centre = rig->InverseTransformPoint(g->body1Mesh->transform()->position() + glm::vec3(0, 0.6f, 0));
    for (const glm::vec3& a : poses) {
        for (const glm::vec3& b : poses) {
            // Two poses 3 units out on opposite sides would meet the centre halfway along a
            // straight line; the swing has to stay at least 3 units away throughout. It is sampled
            // at 21 points, from 0 to 1 in steps of 0.05, for each pair in both directions, with a
            // small allowance for rounding.
            const float nearest = std::min(glm::length(a - centre), glm::length(b - centre));
            EXPECT_GT(nearest, 2.4f) << "every pose stands clear of the body";
            for (int step = 0; step <= 20; ++step) {
                const glm::vec3 p = GarageCamMove::Swing(a, b, centre, step / 20.0f);
                EXPECT_GE(glm::length(p - centre), nearest - 1e-3f);
            }
        }
    }
}

}  // namespace
}  // namespace qv
