/*
 * Holds the car catalogue to the rules that new player records and opponents' random looks depend
 * on, and tests the checker that enforces them. Several tests read the catalogue that
 * AuthoredCatalogue hands out and leave its lists alone. Tests that need damaged data go through
 * Broken, which copies the lists so that a case can spoil them and pass the copy to
 * CarCatalogueLoader::CheckInvariants. That function returns no value for sound data and otherwise
 * a message, which is searched for the file and field at fault. The mesh tests cover building on
 * first need and the coarser far versions.
 */
#include <algorithm>
#include <cmath>
#include <set>
#include <string>

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

#include "GarageFixture.h"
#include "engine/render/Mesh.h"
#include "state/SaveState.h"

namespace qv::test {
namespace {

const CarProperties& Car(const CarCatalogue& c, size_t i) { return c.cars->carPropertiesScriptables[i].carProperties; }

TEST(CarCatalogueTest, TheAuthoredCatalogueLoadsAndKeepsEveryPromise) {
    const CarCatalogue& c = AuthoredCatalogue();
    ASSERT_TRUE(c.cars && c.modifiers);
    // The loop below uses one index for both the cars and the record's selections, so a wrong
    // count has to stop the test here.
    ASSERT_EQ(c.cars->carPropertiesScriptables.size(), static_cast<size_t>(SaveState::carCount));
    EXPECT_EQ(CarCatalogueLoader::CheckInvariants(c), std::nullopt);
    // Opponents are painted from presets 0 to 6, so fewer than seven would leave them short.
    EXPECT_GE(c.presetCarColors.size(), 7u);
    const CarModifiers& m = c.modifiers->carModifiers;
    for (const auto* list : {&m.wheel, &m.rim, &m.roofvent, &m.roofventLight, &m.spoiler, &m.spoilerLight}) {
        EXPECT_EQ(list->size(), 10u);  // the record's defaults pick up to index 9
    }
    const SaveState defaults;
    for (size_t i = 0; i < c.cars->carPropertiesScriptables.size(); ++i) {
        const CarProperties& p = Car(c, i);
        SCOPED_TRACE(p.name);
        // The cast turns a negative default into a huge number, so this one comparison rejects
        // both a negative index and one past the end.
        EXPECT_LT(static_cast<size_t>(defaults.carBodyTopSelected[i]), p.bodyTopMesh.size());
        EXPECT_LT(static_cast<size_t>(defaults.carHeadLightSelected[i]), p.headlight.size());
        EXPECT_LT(static_cast<size_t>(defaults.carRearLightSelected[i]), p.rearlight.size());
        if (p.isExclusive) {
            ASSERT_LT(static_cast<size_t>(p.AIReplaceExclusive), c.cars->carPropertiesScriptables.size());
            EXPECT_FALSE(Car(c, p.AIReplaceExclusive).isExclusive) << "an exclusive car's stand-in should be an ordinary car";
        }
    }
}

// Reading the catalogue makes no car's meshes: a car's are made when it is first shown, and
// every one of them then holds together.
TEST(CarCatalogueTest, ACarsMeshesAreMadeWhenFirstNeededAndEachHoldsTogether) {
    std::string error;
    // Loads a catalogue of its own, because other tests build meshes of the one AuthoredCatalogue
    // hands out, and those would no longer count as unbuilt.
    const std::optional<CarCatalogue> c = CarCatalogueLoader::Load(QV_DATA_DIR, &error);
    ASSERT_TRUE(c) << error;
    for (const auto& entry : c->cars->carPropertiesScriptables) {
        const CarProperties& p = entry.carProperties;
        std::vector<std::shared_ptr<Mesh>> meshes{p.body1Mesh, p.body2Mesh};
        for (const auto* list : {&p.bodyTopMesh, &p.headlight, &p.rearlight}) meshes.insert(meshes.end(), list->begin(), list->end());
        // Runs to its end before any mesh of this car is asked for its shape. Earlier cars are
        // built by then, so it also shows that building one car leaves the next alone.
        for (const auto& mesh : meshes) EXPECT_FALSE(mesh->built()) << p.name;
        for (const auto& mesh : meshes) {
            // No call to Build is made here: asking about the shape has to be enough to make the
            // mesh, which the last check of this loop confirms.
            EXPECT_TRUE(mesh->IsValid()) << p.name << " " << mesh->name;
            EXPECT_GT(mesh->triangleCount(), 0u) << p.name << " " << mesh->name;
            EXPECT_TRUE(mesh->built());
        }
    }
}

// The volume a closed mesh holds, by the signed volumes of its triangles' tetrahedra.
float Volume(const Mesh& m) {
    double sum = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const glm::vec3 a = m.positions[m.indices[i]], b = m.positions[m.indices[i + 1]], c = m.positions[m.indices[i + 2]];
        // Each triangle forms a tetrahedron with the origin. For a=(1,0,0), b=(0,1,0), c=(0,0,1)
        // the product is 1 and the volume 1/6. Where the origin lies outside the mesh, triangles
        // facing the other way count negative and cancel the excess.
        sum += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    // The sign depends only on which way the triangles wind, so it is dropped.
    return static_cast<float>(std::abs(sum));
}

// Far off, a car's shell is drawn from fewer stations: it must keep the car's size, place and
// body, so a car does not shrink, jump or lose its arches as it switches, and still hold together.
TEST(CarCatalogueTest, EveryShellHasACoarserFarVersionOfTheSameShape) {
    constexpr float kToleranceUnits = 0.02f;
    constexpr float kVolumeShare = 0.01f;
    const CarCatalogue& c = AuthoredCatalogue();
    for (const auto& entry : c.cars->carPropertiesScriptables) {
        const Mesh& full = *entry.carProperties.body1Mesh;
        SCOPED_TRACE(entry.carProperties.name);
        // farVersion is a plain field and reading it cannot start the build, so the mesh is built
        // explicitly first.
        full.Build();
        ASSERT_TRUE(full.farVersion);
        const Mesh& far = *full.farVersion;
        EXPECT_TRUE(far.IsValid());
        EXPECT_GT(full.farDistance, 0);
        // Asks for under three fifths of the triangles without dividing: for a full mesh of 1000,
        // 599 passes (2995 < 3000) and 600 does not.
        EXPECT_LT(far.triangleCount() * 5, full.triangleCount() * 3);
        for (int axis = 0; axis < 3; ++axis) {
            EXPECT_NEAR(far.bounds().min[axis], full.bounds().min[axis], kToleranceUnits) << "axis " << axis;
            EXPECT_NEAR(far.bounds().max[axis], full.bounds().max[axis], kToleranceUnits) << "axis " << axis;
        }
        // Bounds alone would miss a filled-in wheel arch, as it lies inside the box. The volume
        // shows it: a shell of 10 must stay between 9.9 and 10.1.
        EXPECT_NEAR(Volume(far) / Volume(full), 1.0f, kVolumeShare);
    }
}

TEST(CarCatalogueTest, CarsDifferInFiguresAndInShape) {
    const CarCatalogue& c = AuthoredCatalogue();
    ASSERT_TRUE(c.cars);
    std::set<float> speeds, lengths;
    std::set<std::string> names;
    int exclusives = 0;
    for (const auto& entry : c.cars->carPropertiesScriptables) {
        const CarProperties& p = entry.carProperties;
        EXPECT_GE(p.maxSpeed, 220);
        EXPECT_LE(p.maxSpeed, 320);
        EXPECT_GE(p.acceleration, 2);
        EXPECT_LE(p.acceleration, 6);
        EXPECT_GE(p.nitro, 2);
        EXPECT_LE(p.nitro, 5);
        EXPECT_GE(p.handling, 10);
        EXPECT_LE(p.handling, 60);
        speeds.insert(p.maxSpeed);
        names.insert(p.name);
        const Bounds& b = p.body1Mesh->bounds();
        // Packs length and height, in thousandths, into one key: 4.2 long and 1.1 high gives 4200
        // + 1100 * 10000 = 11004200. Lengths under 10 units do not spill into the height's digits.
        lengths.insert(std::round((b.max.z - b.min.z) * 1000) + std::round((b.max.y - b.min.y) * 1000) * 10000);
        exclusives += p.isExclusive ? 1 : 0;
    }
    EXPECT_EQ(names.size(), 42u) << "every car has its own name";
    EXPECT_EQ(lengths.size(), 42u) << "no two bodies share their length and height";
    EXPECT_GE(speeds.size(), 20u);
    EXPECT_GE(exclusives, 3);
}

// A copy of the authored catalogue that a case may break.
struct Broken {
    // Points at the same objects as the two fields below, so an edit made through car() or parts()
    // is what CheckInvariants sees.
    CarCatalogue catalogue;
    std::shared_ptr<CarScriptable> cars;
    std::shared_ptr<GenericCarModifiers> modifiers;

    Broken() {
        const CarCatalogue& c = AuthoredCatalogue();
        // Copies the lists, but their entries still point at the shared meshes. A case may resize
        // a list or clear an entry, but must not alter a mesh.
        cars = std::make_shared<CarScriptable>(*c.cars);
        modifiers = std::make_shared<GenericCarModifiers>(*c.modifiers);
        catalogue = {cars, modifiers, c.presetCarColors};
    }
    CarProperties& car(size_t i) { return cars->carPropertiesScriptables[i].carProperties; }
    CarModifiers& parts() { return modifiers->carModifiers; }
    // The first car whose stand-in slot an opponent could show, that is not exclusive.
    size_t FirstExclusive() {
        for (size_t i = 0; i < cars->carPropertiesScriptables.size(); ++i) {
            if (car(i).isExclusive) return i;
        }
        // Reached only when no car is exclusive, so a result of 0 does not by itself mean that car
        // 0 is.
        return 0;
    }
};

TEST(CarCatalogueTest, BrokenPromisesAreNamedByFileAndField) {
    struct Case {
        const char* what;
        void (*breakIt)(Broken&);
        const char* expected;  // in the message
    };
    // Cuts stop just short of what a rule needs: car 4 keeps tops 0 to 3 while a new record picks
    // 4. The expected text is a part of the message, not the whole of it.
    const Case cases[] = {
        {"43 cars", [](Broken& b) { b.cars->carPropertiesScriptables.push_back(b.cars->carPropertiesScriptables[0]); },
         "cars.json: field cars must list at most 42"},
        {"six preset colours", [](Broken& b) { b.catalogue.presetCarColors.resize(6); }, "colors.json: field presetCarColors"},
        {"car 4 without its default top 4", [](Broken& b) { b.car(4).bodyTopMesh.resize(4); },
         "cars.json: field cars[4].bodyTop has 4 entries, but a new player record's carBodyTopSelected picks entry 4"},
        {"car 8 without its default lamp 5", [](Broken& b) { b.car(8).rearlight.resize(5); }, "cars[8].rearlight"},
        {"nine wheels", [](Broken& b) { b.parts().wheel.resize(9); }, "modifiers.json: field wheel has 9 entries"},
        {"a vent without its light", [](Broken& b) { b.parts().roofventLight.pop_back(); }, "modifiers.json: field roofvent"},
        {"an empty top mesh", [](Broken& b) { b.car(3).bodyTopMesh[1] = nullptr; }, "cars[3].bodyTop[1] has no usable mesh"},
        {"a stand-in outside the catalogue", [](Broken& b) { b.car(b.FirstExclusive()).AIReplaceExclusive = 42; },
         ".AIReplaceExclusive must name a car"},
        {"an opponent car with two tops", [](Broken& b) { b.car(20).bodyTopMesh.resize(2); }, "cars[20].bodyTop must have at least 3"},
        {"an opponent car with one head light",
         [](Broken& b) {
             // Entry 0 survives the cut, so the default is still met and the complaint has to come
             // from the rule for random looks, which start at entry 1.
             b.car(23).headlight.resize(1);  // car 23's default head light is 0
         },
         "cars[23].headlight must have at least 2"},
        {"one spoiler", [](Broken& b) { b.parts().spoiler.resize(1); }, "modifiers.json: field spoiler"},
    };
    for (const Case& c : cases) {
        // A fresh copy for each case keeps one case's damage out of the next.
        Broken b;
        c.breakIt(b);
        const std::optional<std::string> problem = CarCatalogueLoader::CheckInvariants(b.catalogue);
        ASSERT_TRUE(problem) << c.what;
        EXPECT_NE(problem->find(c.expected), std::string::npos) << c.what << ": " << *problem;
    }
}

TEST(CarCatalogueTest, AnExclusiveCarNeedsNoRandomLooksOfItsOwnButItsStandInDoes) {
    Broken b;
    const SaveState defaults;
    // An exclusive car that starts on top 0 and whose stand-in starts on top 0 too.
    size_t e = 0;
    // Zero doubles as "not found", so car 0 itself cannot serve as the example.
    for (size_t i = 0; i < b.cars->carPropertiesScriptables.size() && !e; ++i) {
        if (b.car(i).isExclusive && defaults.carBodyTopSelected[i] == 0 &&
            defaults.carBodyTopSelected[static_cast<size_t>(b.car(i).AIReplaceExclusive)] == 0) {
            e = i;
        }
    }
    ASSERT_NE(e, 0u) << "the catalogue needs such an exclusive car for this case";
    b.car(e).bodyTopMesh.resize(1);
    EXPECT_EQ(CarCatalogueLoader::CheckInvariants(b.catalogue), std::nullopt);

    const size_t standIn = static_cast<size_t>(b.car(e).AIReplaceExclusive);
    // Random tops start at entry 2, so two entries leave nothing to draw, while the default top 0
    // is still there.
    b.car(standIn).bodyTopMesh.resize(2);
    b.car(standIn).isExclusive = true;  // shown by opponents all the same, as the stand-in
    b.car(standIn).AIReplaceExclusive = 0;
    const std::optional<std::string> problem = CarCatalogueLoader::CheckInvariants(b.catalogue);
    ASSERT_TRUE(problem);
    EXPECT_NE(problem->find("cars[" + std::to_string(standIn) + "].bodyTop must have at least 3"), std::string::npos) << *problem;
}

}  // namespace
}  // namespace qv::test
