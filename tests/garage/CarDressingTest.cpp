/*
 * Dresses cars in a small race scene and checks which meshes and materials each one ends up
 * wearing. The fixture loads the scene through Harness, and CarModelFactory builds five cars that
 * read their look from the one live SaveState and the shared catalogue. A test first edits the
 * record, then calls Redress, since a change shows only at the next dressing, and then compares
 * the car's slots with the catalogue's entries. The record holder, the garage assets, the
 * preferences and the log sink are global, so SetUp and TearDown put them up and take them down
 * around each test.
 */
#include <algorithm>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/SceneManager.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "garage/CarColorSelection.h"
#include "garage/CarFinish.h"
#include "garage/CarModelFactory.h"
#include "garage/CreateCarBody.h"
#include "garage/GameCarModel.h"
#include "garage/GarageAssets.h"
#include "state/SaveHelper.h"
#include "state/SaveManager.h"

namespace qv::test {
namespace {

using MeshList = std::vector<std::shared_ptr<Mesh>>;

// Finds the entry by comparing pointers, so an equal-looking copy of a mesh does not count. A mesh
// from outside the list gives -1, which matches no valid stored choice and so fails the
// comparisons below.
int IndexOf(const MeshList& list, const MeshRenderer* slot) {
    const auto it = std::find(list.begin(), list.end(), slot->mesh);
    return it == list.end() ? -1 : static_cast<int>(it - list.begin());
}

// Compares channel by channel with a tolerance of a few float steps, so a failure names the
// channel, 0 to 2 for the colour and 3 for alpha.
void ExpectColor(glm::vec4 got, glm::vec4 want, const std::string& what) {
    for (int k = 0; k < 4; ++k) EXPECT_FLOAT_EQ(got[k], want[k]) << what << " channel " << k;
}

// A race scene with the record holder, the garage assets, the player's car, an opponent and
// the podium car, all built by the factory.
class CarDressingTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(PlayerPrefs::Open(dir_.path()));
        SaveHelper::hash = std::string(125, '#');
        ASSERT_TRUE(AuthoredCatalogue().cars);
        // Installed before the world exists, so warnings raised while the scene loads are
        // collected too. The sink captures this fixture, which is why TearDown has to replace it.
        Log::SetSink([this](LogLevel level, std::string_view message) {
            if (level != LogLevel::Info) warnings_.emplace_back(message);
        });
        harness_ = std::make_unique<Harness>();
        // The body runs when the scene is loaded, not here. The record holder and the assets are
        // created ahead of the cars, because dressing reads from both.
        harness_->world().RegisterScene(0, "Race", [this](Scene&) {
            GameObject::Create("SaveManager")->AddComponent<SaveManager>();
            AuthoredCatalogue().AuthorOn(*GameObject::Create("GarageAssets")->AddComponent<GarageAssets>());
            player_ = CarModelFactory::BuildRaceCar({"Player", nullptr, true});
            opponent_ = CarModelFactory::BuildRaceCar({"Opponent", nullptr, false});
            podium_ = CarModelFactory::BuildPodiumCar({"Podium"});
            // The test that uses the show car and the display car switches them on itself, once it
            // has filled in the record.
            show_ = CarModelFactory::BuildShowCar({"Show", nullptr, true, false});
            display_ = CarModelFactory::BuildDisplayCar(displayCar, {"Display", nullptr, true, false});
        });
        harness_->LoadNow(0);
    }
    void TearDown() override {
        // The world ends first, while the sink and the preferences are still in place for whatever
        // its objects do on the way out. The pointers in the car parts must not be used after
        // this.
        harness_.reset();
        EXPECT_EQ(GarageAssets::instance, nullptr) << "the holder lets go when its world ends";
        Log::SetSink({});
        PlayerPrefs::Close();
    }

    // Gives the live record, not a copy, so writes through it are what the next dressing reads.
    SaveState& record() { return *SaveManager::instance->state; }
    const CarProperties& car(int i) { return AuthoredCatalogue().cars->carPropertiesScriptables[static_cast<size_t>(i)].carProperties; }
    const CarModifiers& parts() { return AuthoredCatalogue().modifiers->carModifiers; }
    const std::vector<glm::vec4>& presets() { return AuthoredCatalogue().presetCarColors; }
    // A new activation dresses the model again from the record as it stands.
    static void Redress(const CarModelParts& p) {
        // Switching off comes first because the cars may already be on, and switching on would
        // then be no new activation.
        p.root->SetActive(false);
        p.root->SetActive(true);
    }

    // The stored look of car i, slot by slot, on either dressing.
    void ExpectStoredLook(const CarDressing& d, int i) {
        // Expects each stored number to be the position of the worn mesh in its list. It takes the
        // base type, so the same check serves the race, podium, show and display cars.
        const SaveState& s = record();
        const CarProperties& p = car(i);
        EXPECT_EQ(d.carSelected, i);
        EXPECT_EQ(d.body1Mesh->mesh, p.body1Mesh);
        EXPECT_EQ(d.body2Mesh->mesh, p.body2Mesh);
        EXPECT_EQ(IndexOf(p.bodyTopMesh, d.bodyTopMesh), s.carBodyTopSelected[i]);
        EXPECT_EQ(IndexOf(p.headlight, d.headlight), s.carHeadLightSelected[i]);
        EXPECT_EQ(IndexOf(p.rearlight, d.rearlight), s.carRearLightSelected[i]);
        // The wheel count drives both lookups, so the dressing needs at least as many rims as
        // wheels.
        for (size_t k = 0; k < d.wheel.size(); ++k) {
            EXPECT_EQ(IndexOf(parts().wheel, d.wheel[k]), s.carWheelSelected[i]);
            EXPECT_EQ(IndexOf(parts().rim, d.rim[k]), s.carRimSelected[i]);
        }
        EXPECT_EQ(IndexOf(parts().roofvent, d.roofvent), s.carRoofVentSelected[i]);
        // A vent and its light share one stored choice, as do a spoiler and its light, so the
        // paired lists must keep matching entries at the same index.
        EXPECT_EQ(IndexOf(parts().roofventLight, d.roofventLight), s.carRoofVentSelected[i]);
        EXPECT_EQ(IndexOf(parts().spoiler, d.spoiler), s.carSpoilerSelected[i]);
        EXPECT_EQ(IndexOf(parts().spoilerLight, d.spoilerLight), s.carSpoilerSelected[i]);
    }

    GarageTempDir dir_;
    std::unique_ptr<Harness> harness_;
    // The display car is tied to this number when the scene is built, so a test that checks its
    // parts has to store choices for car 5.
    static constexpr int displayCar = 5;
    // Filled in while the scene loads, so they are empty until LoadNow has run.
    CarModelParts player_, opponent_, podium_, show_, display_;
    std::vector<std::string> warnings_;
};

TEST_F(CarDressingTest, AFreshRecordDressesThePlayersCarInItsDefaultPaintFinishAndParts) {
    for (int i : {0, 3, 4, 9, 17, 33}) {
        SCOPED_TRACE("car " + std::to_string(i));
        record().carSelected = i;
        Redress(player_);
        const GameCarModel& m = *player_.model;
        const CarProperties& p = car(i);
        // An exclusive car tints its top with a colour of its own, which would break the tint
        // check below, so the cars picked here must be ordinary ones.
        ASSERT_FALSE(p.isExclusive);
        ExpectStoredLook(m, i);
        ExpectColor(m.carMaterial->color, p.defaultColor, "paint");
        EXPECT_FLOAT_EQ(m.carMaterial->GetFloat("_Metallic"), 0);
        EXPECT_FLOAT_EQ(m.carMaterial->GetFloat("_Smoothness"), 1);
        // The copies of the bodies and the top draw the same meshes.
        EXPECT_EQ(m.body1MeshE->mesh, m.body1Mesh->mesh);
        EXPECT_EQ(m.body2MeshE->mesh, m.body2Mesh->mesh);
        EXPECT_EQ(m.bodyTopMeshE->mesh, m.bodyTopMesh->mesh);
        // Slots 1 and 4 wear the car's own material; 2 and 5 their own tinted copies of the paint.
        EXPECT_EQ(m.meshRenderers[0]->sharedMaterial, m.carMaterial);
        EXPECT_EQ(m.meshRenderers[1]->sharedMaterial, p.carMat);
        EXPECT_EQ(m.meshRenderers[4]->sharedMaterial, p.carMat);
        for (size_t slot : {size_t{2}, size_t{5}}) {
            const auto& top = m.meshRenderers[slot]->sharedMaterial;
            // The top needs a separate material: on the shared one, an exclusive car's top tint
            // would recolour the whole body.
            EXPECT_NE(top, m.carMaterial);
            ExpectColor(top->color, p.defaultColor, "top tint");
            EXPECT_FLOAT_EQ(top->GetFloat("_Smoothness"), 1);
        }
        // The wheels stand where this body needs them.
        for (size_t k = 0; k < 4; ++k) EXPECT_EQ(player_.wheels[k]->localPosition, p.layout.get().wheelPositions[k]);
    }
}

TEST_F(CarDressingTest, StoredChoicesAreWornIndexZeroOfEveryListIncluded) {
    const int i = 5;
    SaveState& s = record();
    s.carSelected = i;
    s.carColorSelected[i] = CarColorSelection::Preset(3);
    s.carMaterialSelected[i] = 2;
    // Zero is a real choice and must not be taken for "nothing chosen". The loop goes over
    // pointers so that it writes into the record itself.
    for (auto* list : {&s.carBodyTopSelected, &s.carHeadLightSelected, &s.carRearLightSelected, &s.carWheelSelected,
                       &s.carRimSelected, &s.carRoofVentSelected, &s.carSpoilerSelected}) {
        (*list)[i] = 0;
    }
    Redress(player_);
    ExpectStoredLook(*player_.model, i);
    ExpectColor(player_.model->carMaterial->color, presets()[3], "paint");
    // Finish 2 sets metallic to 0.9 and smoothness to 0.8, both unlike the default finish's 0 and
    // 1, so a finish that was not applied would show.
    EXPECT_FLOAT_EQ(player_.model->carMaterial->GetFloat("_Metallic"), 0.9f);
    EXPECT_FLOAT_EQ(player_.model->carMaterial->GetFloat("_Smoothness"), 0.8f);
    EXPECT_FLOAT_EQ(player_.model->meshRenderers[2]->sharedMaterial->GetFloat("_Metallic"), 0.9f) << "the top copies the finish";
}

TEST_F(CarDressingTest, AnExclusiveCarWearsItsTopTintAndItsOpponentsShowItsStandIn) {
    // Starts at -1 so that car 0 could also be the one found.
    int e = -1;
    for (int i = 0; i < 42 && e < 0; ++i) {
        if (car(i).isExclusive) e = i;
    }
    ASSERT_GE(e, 0);
    record().carSelected = e;
    // The text form of a custom paint: three channels after the "cus" mark, with alpha coming out
    // as 1.
    record().carColorSelected[static_cast<size_t>(e)] = "cus,0.2,0.4,0.6";
    Redress(player_);
    ExpectColor(player_.model->carMaterial->color, {0.2f, 0.4f, 0.6f, 1}, "paint");
    for (size_t slot : {size_t{2}, size_t{5}}) {
        // The paint is 0.2, 0.4, 0.6, but an exclusive car's top takes the colour from the
        // catalogue instead.
        ExpectColor(player_.model->meshRenderers[slot]->sharedMaterial->color, car(e).topBodyOverideColor, "top tint");
    }
    Redress(opponent_);
    const CarProperties& standIn = car(car(e).AIReplaceExclusive);
    EXPECT_EQ(opponent_.model->carSelected, e);
    EXPECT_EQ(opponent_.model->body1Mesh->mesh, standIn.body1Mesh);
    EXPECT_EQ(opponent_.model->body2MeshE->mesh, standIn.body2Mesh);
    EXPECT_GE(IndexOf(standIn.bodyTopMesh, opponent_.model->bodyTopMesh), 2);
    // Opponents draw their paint from presets 0 to 6 only, even when the catalogue lists more.
    const auto first7 = std::vector<glm::vec4>(presets().begin(), presets().begin() + 7);
    EXPECT_NE(std::find(first7.begin(), first7.end(), opponent_.model->carMaterial->color), first7.end());
}

TEST_F(CarDressingTest, OpponentsDrawEveryRandomLookFromTheirRangesOnly) {
    const int i = 0;
    record().carSelected = i;
    const CarProperties& p = car(i);
    std::set<int> tops, heads, rears, wheels, rims, vents, wings, paints;
    // Fixed seeds make each run the same. With ten wheels, of which nine may be drawn, 400 tries
    // come to about 44 for each if the draws are even, enough to meet every entry.
    for (uint64_t seed = 1; seed <= 400; ++seed) {
        Random::InitState(seed);
        // An odd value set before dressing acts as a marker: a finish applied to the opponent
        // would overwrite it, and the check further down would notice.
        opponent_.model->carMaterial->SetFloat("_Metallic", 0.37f);
        Redress(opponent_);
        const GameCarModel& m = *opponent_.model;
        const int top = IndexOf(p.bodyTopMesh, m.bodyTopMesh);
        ASSERT_GE(top, 2);
        EXPECT_EQ(m.bodyTopMeshE->mesh, m.bodyTopMesh->mesh);
        tops.insert(top);
        heads.insert(IndexOf(p.headlight, m.headlight));
        rears.insert(IndexOf(p.rearlight, m.rearlight));
        // The first slot serves as the reference, and the loop then holds every other wheel and
        // rim to it.
        const int w = IndexOf(parts().wheel, m.wheel[0]), r = IndexOf(parts().rim, m.rim[0]);
        for (size_t k = 0; k < m.wheel.size(); ++k) {
            ASSERT_EQ(IndexOf(parts().wheel, m.wheel[k]), w) << "one wheel for every slot";
            ASSERT_EQ(IndexOf(parts().rim, m.rim[k]), r);
        }
        wheels.insert(w);
        rims.insert(r);
        const int vent = IndexOf(parts().roofvent, m.roofvent), wing = IndexOf(parts().spoiler, m.spoiler);
        ASSERT_EQ(IndexOf(parts().roofventLight, m.roofventLight), vent);
        ASSERT_EQ(IndexOf(parts().spoilerLight, m.spoilerLight), wing);
        vents.insert(vent);
        wings.insert(wing);
        const auto paint = std::find(presets().begin(), presets().end(), m.carMaterial->color);
        // Stops the test when the colour is no preset, since the next line would otherwise record
        // a position past the end.
        ASSERT_NE(paint, presets().end());
        paints.insert(static_cast<int>(paint - presets().begin()));
        // No finish, no car material, no tint: every renderer keeps the paint.
        EXPECT_FLOAT_EQ(m.carMaterial->GetFloat("_Metallic"), 0.37f);
        // Slots 1 and 4 are included, which on the player's car wear the car's own material.
        for (const MeshRenderer* renderer : m.meshRenderers) ASSERT_EQ(renderer->sharedMaterial, m.carMaterial);
    }
    // Builds the set from the first number up to but not including the second, so range(2, 5) is
    // 2, 3 and 4.
    auto range = [](int from, size_t to) {
        std::set<int> s;
        for (int k = from; k < static_cast<int>(to); ++k) s.insert(k);
        return s;
    };
    // Equal sets prove two things at once: nothing outside the range was drawn, and each entry in
    // it came up at least once. A mesh from another list would add -1 and fail.
    EXPECT_EQ(tops, range(2, p.bodyTopMesh.size()));
    EXPECT_EQ(heads, range(1, p.headlight.size()));
    EXPECT_EQ(rears, range(1, p.rearlight.size()));
    EXPECT_EQ(wheels, range(1, parts().wheel.size()));
    EXPECT_EQ(rims, range(1, parts().rim.size()));
    EXPECT_EQ(vents, range(1, parts().roofvent.size()));
    EXPECT_EQ(wings, range(1, parts().spoiler.size()));
    EXPECT_EQ(paints, range(0, 7));
}

TEST_F(CarDressingTest, InSplitScreenThePlayersCarKeepsItsLookAndTheSecondCarGetsARandomOne) {
    record().splitScreenPlay = true;
    record().carSelected = 2;
    // Preset 9 lies beyond the seven that opponents draw from, so the two cars' paints come from
    // separate parts of the list.
    record().carColorSelected[2] = "pre,9";
    Redress(player_);
    ExpectStoredLook(*player_.model, 2);
    ExpectColor(player_.model->carMaterial->color, presets()[9], "first player's paint");
    // Seeds the generator so the second car's random look is the same on each run.
    Random::InitState(11);
    Redress(opponent_);  // not a player's model: the second split-screen car
    EXPECT_GE(IndexOf(car(2).bodyTopMesh, opponent_.model->bodyTopMesh), 2);
    const auto first7 = std::vector<glm::vec4>(presets().begin(), presets().begin() + 7);
    EXPECT_NE(std::find(first7.begin(), first7.end(), opponent_.model->carMaterial->color), first7.end());
}

TEST_F(CarDressingTest, AnUnreadablePaintLeavesTheEarlierColourAndTheTopFollowsIt) {
    record().carColorSelected[0] = "pre,1";
    Redress(player_);
    // This text has neither the "pre" nor the "cus" form, so dressing finds no colour in it. The
    // material keeps preset 1 from the dressing before, and the top is tinted from the material,
    // not from the record.
    record().carColorSelected[0] = "metallic blue";
    Redress(player_);
    ExpectColor(player_.model->carMaterial->color, presets()[1], "paint");
    ExpectColor(player_.model->meshRenderers[2]->sharedMaterial->color, presets()[1], "top tint");
}

TEST_F(CarDressingTest, ThePodiumCarShowsTheStoredLookWithCarMatAndTint) {
    // The record is fresh here, so this dresses car 0 with its defaults.
    Redress(podium_);
    const CarFinish& f = *podium_.finish;
    ExpectStoredLook(f, 0);
    ExpectColor(f.carMaterial->color, car(0).defaultColor, "paint");
    EXPECT_FLOAT_EQ(f.carMaterial->GetFloat("_Smoothness"), 1);
    EXPECT_EQ(f.body2Mesh->sharedMaterial, car(0).carMat);
    EXPECT_NE(f.bodyTopMesh->sharedMaterial, f.carMaterial);
    ExpectColor(f.bodyTopMesh->sharedMaterial->color, car(0).defaultColor, "top tint");
    record().carSelected = 7;
    record().carMaterialSelected[7] = 1;
    // The tint expected below applies only to an exclusive car, so the test stops here if the
    // catalogue no longer makes car 7 one.
    ASSERT_TRUE(car(7).isExclusive);
    Redress(podium_);
    ExpectColor(f.bodyTopMesh->sharedMaterial->color, car(7).topBodyOverideColor, "exclusive top tint");
    // Finish 1 has a smoothness of 0, while the first showing had 1, so a top material left over
    // from that showing would fail.
    EXPECT_FLOAT_EQ(f.bodyTopMesh->sharedMaterial->GetFloat("_Smoothness"), 0) << "a new showing copies the new finish";
}

// The race car, the podium car and the car on show wear one stored look alike; the display car
// wears the same parts in its default paint, whatever the player painted.
TEST_F(CarDressingTest, EveryVariantDressesTheSameStoredChoicesTheSameWay) {
    const int i = displayCar;
    SaveState& s = record();
    s.carSelected = i;
    s.carColorSelected[i] = CarColorSelection::Custom(0.2f, 0.4f, 0.6f);
    s.carMaterialSelected[i] = 2;
    // The seven part choices from here on are 1, 3, 2, 4, 5, 6 and 7. No two are equal, so a slot
    // that read another slot's choice would show up.
    s.carBodyTopSelected[i] = 1;
    s.carHeadLightSelected[i] = 3;
    s.carRearLightSelected[i] = 2;
    s.carWheelSelected[i] = 4;
    s.carRimSelected[i] = 5;
    s.carRoofVentSelected[i] = 6;
    s.carSpoilerSelected[i] = 7;
    Redress(player_);
    Redress(podium_);
    show_.root->SetActive(true);
    // The car on show is told which car to wear, whereas the player's and podium cars take the
    // selected one from the record.
    ASSERT_TRUE(show_.dressing->DressShownCar(i));
    // Switched on only now, because the display car has to find the choices already stored when it
    // dresses.
    display_.root->SetActive(true);
    const CarDressing* worn[] = {player_.model, podium_.finish, show_.dressing};
    for (const CarDressing* d : worn) {
        SCOPED_TRACE(d->gameObject->name);
        ExpectStoredLook(*d, i);
        ExpectColor(d->carMaterial->color, {0.2f, 0.4f, 0.6f, 1}, "paint");
        EXPECT_FLOAT_EQ(d->carMaterial->GetFloat("_Metallic"), 0.9f);
        ExpectColor(d->bodyTopMesh->sharedMaterial->color, {0.2f, 0.4f, 0.6f, 1}, "top tint");
        EXPECT_EQ(d->body2Mesh->sharedMaterial, car(i).carMat);
    }
    const CreateCarBody& shown = *display_.root->GetComponent<CreateCarBody>();
    ExpectStoredLook(shown, i);
    ExpectColor(shown.carMaterial->color, car(i).defaultColor, "display paint");
    // The record asks for finish 2, which would give 0.9, so 0 shows that the stored finish was
    // passed over.
    EXPECT_FLOAT_EQ(shown.carMaterial->GetFloat("_Metallic"), 0) << "the display car takes no finish";
    EXPECT_EQ(shown.body1Mesh->sharedMaterial, shown.carMaterial);
    EXPECT_EQ(shown.body2Mesh->sharedMaterial, car(i).carMat);
}

TEST_F(CarDressingTest, ADamagedRecordLeavesTheAffectedSlotsAndSaysSo) {
    Redress(player_);
    // Remembers the mesh from a sound dressing, because a bad choice leaves the slot as it was
    // instead of emptying it.
    const auto topBefore = player_.model->bodyTopMesh->mesh;
    warnings_.clear();
    record().carBodyTopSelected[0] = 99;
    // A negative choice is tried next to one past the end, so both sides of the range check are
    // covered.
    record().carWheelSelected[0] = -3;
    Redress(player_);
    EXPECT_EQ(player_.model->bodyTopMesh->mesh, topBefore);
    // The damage stays with its own slot: the head light is still dressed from its stored choice.
    EXPECT_EQ(IndexOf(car(0).headlight, player_.model->headlight), record().carHeadLightSelected[0]);
    // At least one warning for each of the two damaged choices.
    EXPECT_GE(warnings_.size(), 2u);
    record().carSelected = 77;
    warnings_.clear();
    Redress(player_);
    ASSERT_FALSE(warnings_.empty());
    // Car 0's top and wheel choices are still damaged from above, so the bad car number has to be
    // reported ahead of any slot to come first.
    EXPECT_NE(warnings_[0].find("carSelected is 77"), std::string::npos) << warnings_[0];
    EXPECT_EQ(player_.model->carSelected, 0) << "a choice outside the catalogue shows car 0";
}

TEST_F(CarDressingTest, TheFactoryBuildsWhatTheRaceNeeds) {
    const CarModelParts& p = player_;
    ASSERT_EQ(p.wheels.size(), 4u);
    ASSERT_EQ(p.frontWheels.size(), 2u);
    // The front wheels are the same objects as the first two of the four, so indices 0 and 1 are
    // the front pair and 2 and 3 the rear.
    EXPECT_EQ(p.frontWheels[0], p.wheels[0]);
    EXPECT_EQ(p.frontWheels[1], p.wheels[1]);
    EXPECT_LT(p.wheels[0]->localPosition.x, 0);
    EXPECT_GT(p.wheels[0]->localPosition.z, p.wheels[2]->localPosition.z) << "front wheels ahead of the rear";
    ASSERT_TRUE(p.modelCenter);
    EXPECT_EQ(p.modelCenter->gameObject->name, "ModelCenter");
    EXPECT_TRUE(p.modelCenter->isTrigger);
    EXPECT_GT(p.modelCenter->size.z, 3.0f) << "fitted to the body";
    EXPECT_TRUE(p.mainBody->activeSelf());
    EXPECT_FALSE(p.explodeBody->activeSelf());
    // The loop below walks both lists with one index, so their sizes have to agree before it
    // starts.
    ASSERT_EQ(p.explodeParts.size(), p.explodeBodies.size());
    EXPECT_EQ(p.explodeParts.size(), 7u);
    for (size_t k = 0; k < p.explodeParts.size(); ++k) {
        // A kinematic body is not moved by forces, so the pieces stay in place on the hidden
        // wreck.
        EXPECT_TRUE(p.explodeBodies[k]->isKinematic);
        EXPECT_EQ(p.explodeBodies[k]->gameObject->transform, p.explodeParts[k]);
        // With no offset from its parent, each piece starts out where the whole body stood.
        EXPECT_EQ(p.explodeParts[k]->localPosition, glm::vec3(0));
        EXPECT_TRUE(p.explodeParts[k]->IsChildOf(p.explodeBody->transform));
    }
    EXPECT_EQ(p.brakeLights.size(), 2u);
    EXPECT_EQ(p.wheelBurns.size(), 2u);
    for (GameObject* go : p.brakeLights) EXPECT_FALSE(go->activeSelf());
    for (GameObject* go : p.wheelBurns) EXPECT_FALSE(go->activeSelf());
    const GameCarModel& m = *p.model;
    // Guards the fixed slot numbers up to 5 that are read next. Dressing relies on this order when
    // it hands out materials by slot.
    ASSERT_GE(m.meshRenderers.size(), 6u);
    EXPECT_EQ(m.meshRenderers[1], m.body2Mesh);
    EXPECT_EQ(m.meshRenderers[2], m.bodyTopMesh);
    EXPECT_EQ(m.meshRenderers[4], m.body2MeshE);
    EXPECT_EQ(m.meshRenderers[5], m.bodyTopMeshE);
    // With one shared material, painting either car would recolour the other.
    EXPECT_NE(player_.model->carMaterial, opponent_.model->carMaterial) << "each race car has its own paint";
    EXPECT_TRUE(m.isPlayer);
    EXPECT_FALSE(opponent_.model->isPlayer);
}

// The wrecked body's pieces are boxed to the meshes they wear once the wreck shows, so a car that
// never wrecks never builds them for it.
TEST_F(CarDressingTest, TheWreckPiecesAreBoxedToTheirMeshesWhenTheWreckShows) {
    const GameCarModel& m = *player_.model;
    // Only the wreck is switched on, with no new dressing, so the boxes have to be fitted by this
    // step from the meshes already worn.
    player_.explodeBody->SetActive(true);
    for (const MeshRenderer* piece : {m.body1MeshE, m.body2MeshE, m.bodyTopMeshE}) {
        ASSERT_TRUE(piece->mesh);
        const auto* box = piece->gameObject->GetComponent<BoxCollider>();
        ASSERT_TRUE(box);
        const auto& bounds = piece->mesh->bounds();
        // Without this, an unbuilt mesh and an unfitted box could agree on empty values and pass.
        ASSERT_FALSE(bounds.empty());
        EXPECT_EQ(box->center, bounds.center()) << piece->gameObject->name;
        EXPECT_EQ(box->size, bounds.max - bounds.min) << piece->gameObject->name;
    }
}

TEST_F(CarDressingTest, TheFirstGarageAssetsStaysForTheRunAndALaterCopyRemovesItself) {
    GarageAssets* first = GarageAssets::instance;
    ASSERT_TRUE(first);
    // A second scene that authors its own holder, as happens when a player goes from one scene to
    // another.
    harness_->world().RegisterScene(1, "Menu", [](Scene&) {
        AuthoredCatalogue().AuthorOn(*GameObject::Create("GarageAssets")->AddComponent<GarageAssets>());
    });
    ASSERT_TRUE(SceneManager::LoadScene(1));
    // Gives the scene change and the removal of the second holder time to take effect before
    // anything is checked.
    harness_->Frames(2);
    // Both checks are needed: the pointer could stay the same while the object behind it had been
    // destroyed with its scene.
    EXPECT_EQ(GarageAssets::instance, first);
    EXPECT_FALSE(first->IsDestroyed());
    int live = 0;
    // Looks only through the new scene's own objects. The surviving holder is not among them, so
    // even a count of one would mean the copy is still there.
    for (const auto& go : harness_->world().activeScene()->objects()) {
        // Destroyed objects are skipped, so one that is still listed does not count as live.
        if (!go->IsDestroyed() && go->GetComponent<GarageAssets>()) ++live;
    }
    EXPECT_EQ(live, 0) << "the copy made by the menu scene is gone";
}

}  // namespace
}  // namespace qv::test
