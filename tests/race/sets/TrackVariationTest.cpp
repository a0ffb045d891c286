/*
 * Checks the objects that vary a track each time they are activated: boost placement, ramps,
 * segments and cinematic sets, along with the mode switch that clears the car-hunt flag. Each test
 * builds a small scene, whose load gives the first draw, then calls Reactivate for further ones
 * and gathers the outcomes in a set. Every draw must keep its rule, such as exactly one segment
 * shown, and over all draws each outcome must turn up. The cinematic sets and the mode switch also
 * depend on the saved record, which is filled in before their components are added.
 */
#include <set>

#include "RaceSceneFixture.h"
#include "engine/render/Material.h"
#include "race/sets/BoostManager.h"
#include "race/sets/GameModePlay.h"
#include "race/sets/QuickCinematicManager.h"
#include "race/sets/RampManager.h"
#include "race/sets/SegmentManager.h"

namespace qv::test {
namespace {

constexpr int redraws = 60;  // activations per test; every outcome shows long before that

using TrackVariationTest = RaceSceneFixture;

// Turns an object off and on again, as a new race would.
void Reactivate(Behaviour* b) {
    // It has to go off first, because activating an active object starts nothing new.
    b->gameObject->SetActive(false);
    b->gameObject->SetActive(true);
}

std::vector<GameObject*> Nodes(const std::string& name, int count) {
    std::vector<GameObject*> out;
    // Even indices start on and odd ones off, so a manager must switch objects both ways to reach
    // the right state: of three segments, 0 and 2 start on.
    for (int i = 0; i < count; ++i)
        out.push_back(RaceSceneFixture::Node(name + std::to_string(i), nullptr, i % 2 == 0));
    return out;
}

std::vector<size_t> ActiveIndices(const std::vector<GameObject*>& objects) {
    std::vector<size_t> out;
    for (size_t i = 0; i < objects.size(); ++i) {
        if (objects[i]->activeSelf()) out.push_back(i);
    }
    return out;
}

TEST_F(TrackVariationTest, BoostPlacementIsMirroredOrNotAndBothHappen) {
    BoostManager* boost = nullptr;
    Build([&boost] {
        boost = Node("Boosts")->AddComponent<BoostManager>();
        boost->boostT = Node("BoostPlacement")->transform;
    });
    std::set<float> seen;
    for (int i = 0; i < redraws; ++i) {
        // Read before Reactivate, so the first pass checks the draw made when the scene loaded.
        const glm::vec3 scale = boost->boostT->localScale;
        EXPECT_EQ(std::abs(scale.x), 1.0f);
        EXPECT_EQ(scale.y, 1.0f);
        EXPECT_EQ(scale.z, 1.0f);
        seen.insert(scale.x);
        Reactivate(boost);
    }
    EXPECT_EQ(seen, (std::set<float>{-1.0f, 1.0f}));
}

TEST_F(TrackVariationTest, EveryRaceLacksExactlyOneRampAndAnyRampCanBeTheOne) {
    // The count also serves as the scene's build index, so each pass registers its own scene. With
    // one ramp the result is fixed: none is left active.
    for (const int count : {1, 4}) {
        SCOPED_TRACE(count);
        RampManager* manager = nullptr;
        h.world().RegisterScene(count, "Ramps", [&manager, count](Scene&) {
            manager = Node("Ramps")->AddComponent<RampManager>();
            manager->ramps = Nodes("Ramp", count);
        });
        h.LoadNow(count);
        std::set<size_t> removed;
        for (int i = 0; i < redraws; ++i) {
            const std::vector<size_t> active = ActiveIndices(manager->ramps);
            ASSERT_EQ(active.size(), static_cast<size_t>(count - 1));
            // Collects the index that isn't among the active ones; the assertion above has already
            // made sure there is exactly one.
            for (size_t r = 0; r < manager->ramps.size(); ++r) {
                if (std::find(active.begin(), active.end(), r) == active.end()) removed.insert(r);
            }
            Reactivate(manager);
        }
        EXPECT_EQ(removed.size(), static_cast<size_t>(count));
    }
}

TEST_F(TrackVariationTest, ExactlyOneSegmentShowsAndAnySegmentCanBeChosen) {
    SegmentManager* manager = nullptr;
    Build([&manager] {
        manager = Node("Segments")->AddComponent<SegmentManager>();
        manager->objs = Nodes("Segment", 3);
    });
    std::set<size_t> chosen;
    for (int i = 0; i < redraws; ++i) {
        const std::vector<size_t> active = ActiveIndices(manager->objs);
        ASSERT_EQ(active.size(), 1u);
        chosen.insert(active[0]);
        Reactivate(manager);
    }
    EXPECT_EQ(chosen.size(), 3u);
}

// Four cinematic sets, each with its own sky and rock colour.
class QuickCinematicTest : public RaceSceneFixture {
   public:
    QuickCinematicManager* manager = nullptr;

    void BuildSets(int quickplayLevel) {
        Build([this, quickplayLevel] {
            // The level has to be in the record before the manager is added, since the choice of
            // set depends on it. The singletons are made before this body runs, so record() is
            // usable here.
            record().quickplayLevel = quickplayLevel;
            manager = Node("Cinematics")->AddComponent<QuickCinematicManager>();
            // Starts white, which matches none of the sets' colours, so the colour check fails if
            // the manager leaves the material alone.
            manager->rockMat = Material::Create("Rocks", glm::vec4(1));
            for (int i = 0; i < 4; ++i) {
                manager->cinematics.push_back(Node("Set" + std::to_string(i)));
                manager->skyboxes.push_back(
                    Material::CreateSky("Sky" + std::to_string(i), glm::vec4(1), glm::vec4(1), glm::vec4(1)));
                // The red part runs 0, 0.1, 0.2, 0.3, which gives each set a colour of its own.
                manager->rockMatColors.emplace_back(0.1f * static_cast<float>(i), 0.5f, 0.5f, 1);
            }
            // A fifth sky for four sets: a choice drawn from the number of skies could be 4, where
            // no set exists, and ShownSet would then fail.
            manager->skyboxes.push_back(Material::CreateSky("Spare", glm::vec4(1), glm::vec4(1), glm::vec4(1)));
        });
    }

    // The one set shown, after checking that the sky and rock colour belong to it.
    size_t ShownSet() const {
        const std::vector<size_t> active = ActiveIndices(manager->cinematics);
        EXPECT_EQ(active.size(), 1u);
        // Avoids indexing with a missing entry; SIZE_MAX equals no set's index, so the caller's
        // comparison fails too.
        if (active.size() != 1) return SIZE_MAX;
        EXPECT_EQ(RenderSettings::skybox, manager->skyboxes[active[0]]);
        EXPECT_EQ(manager->rockMat->color, manager->rockMatColors[active[0]]);
        return active[0];
    }
};

TEST_F(QuickCinematicTest, TheFirstLevelsOfTheSequenceEachShowTheirOwnSet) {
    for (const int level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        BuildSets(level);
        EXPECT_EQ(ShownSet(), static_cast<size_t>(level));
        // A second activation at the same level must give the same set, which rules out a lucky
        // random draw.
        Reactivate(manager);
        EXPECT_EQ(ShownSet(), static_cast<size_t>(level));
    }
}

TEST_F(QuickCinematicTest, FromTheFourthLevelOnARandomSetShowsAndAnySetCanBeIt) {
    // 4 is the first level past the fixed sequence. 9 shows that the sequence doesn't start over:
    // 9 modulo 4 would always give set 1, yet all four must appear.
    for (const int level : {4, 9}) {
        SCOPED_TRACE(level);
        BuildSets(level);
        std::set<size_t> seen;
        for (int i = 0; i < redraws; ++i) {
            seen.insert(ShownSet());
            Reactivate(manager);
        }
        EXPECT_EQ(seen, (std::set<size_t>{0, 1, 2, 3}));
    }
}

TEST_F(TrackVariationTest, GameModePlayClearsTheCarHuntFlagAndStoresItOnEveryActivation) {
    GameModePlay* mode = nullptr;
    Build([&mode] {
        // Set before the component exists, so the first activation has a flag to clear.
        SaveManager::instance->state->carHuntPlay = true;
        mode = Node("CareerButton")->AddComponent<GameModePlay>();
    });
    EXPECT_FALSE(record().carHuntPlay);
    ASSERT_TRUE(Stored());
    EXPECT_FALSE(Stored()->carHuntPlay);
    record().carHuntPlay = true;
    // Puts the raised flag into the store as well, so that the second activation has to clear both
    // copies; the assertion below confirms that it got there.
    SaveManager::instance->UpdateState();
    ASSERT_TRUE(Stored()->carHuntPlay);
    Reactivate(mode);
    EXPECT_FALSE(record().carHuntPlay);
    EXPECT_FALSE(Stored()->carHuntPlay);
}

}  // namespace
}  // namespace qv::test
