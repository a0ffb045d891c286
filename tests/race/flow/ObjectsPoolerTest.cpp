/*
 * Checks a pool that makes its copies on its first frame and hands out inactive ones by name. Most
 * tests build a pool, run one frame to fill it, then call Take and look at the copy and the length
 * of the list. A taken copy is free again once its timed deactivation has run. With none free, a
 * request grows the pool, moves on to a later entry or returns null.
 */
#include <set>

#include "PoolFixture.h"
#include "engine/core/Time.h"

namespace qv::test {
namespace {

using ObjectsPoolerTest = PoolFixture;

TEST_F(ObjectsPoolerTest, FillsOnTheFirstFrameWithInactiveNamedChildren) {
    MakePool(3, false);
    EXPECT_TRUE(pool->pooledObjectList.empty());
    h.Frames(1);
    ASSERT_EQ(pool->pooledObjectList.size(), 3u);
    for (const Weak<GameObject>& copy : pool->pooledObjectList) {
        EXPECT_EQ(copy->name, "Mark(Clone)");
        EXPECT_FALSE(copy->activeSelf());
        EXPECT_EQ(copy->transform->parent(), pool->transform());
    }
}

TEST_F(ObjectsPoolerTest, WithoutGrowthAFourthRequestFindsNone) {
    MakePool(3, false);
    h.Frames(1);
    // A set drops duplicates, so a size of 3 proves that no copy was handed out twice.
    std::set<GameObject*> taken;
    for (int i = 0; i < 3; ++i) {
        GameObject* copy = Take();
        ASSERT_TRUE(copy);
        EXPECT_TRUE(copy->activeSelf());
        EXPECT_EQ(copy->transform->position(), glm::vec3(1, 2, 3));
        taken.insert(copy);
    }
    EXPECT_EQ(taken.size(), 3u);
    EXPECT_EQ(Take(), nullptr);
    EXPECT_EQ(pool->pooledObjectList.size(), 3u);
}

TEST_F(ObjectsPoolerTest, GrowthMakesAFourthCopyAndTheFirstMadeIsReusedOnceAllAreFree) {
    MakePool(3, true);
    h.Frames(1);
    for (int i = 0; i < 3; ++i) Take();
    GameObject* grown = Take();
    ASSERT_TRUE(grown);
    EXPECT_TRUE(grown->activeSelf());
    EXPECT_EQ(grown->name, "Mark(Clone)");
    EXPECT_EQ(pool->pooledObjectList.size(), 4u);
    // Long enough for all four copies to switch off, after which the search starts again from the
    // front of the list.
    h.Seconds(1.1);
    EXPECT_EQ(Take(), pool->pooledObjectList[0].Get());
    EXPECT_EQ(pool->pooledObjectList.size(), 4u);
}

TEST_F(ObjectsPoolerTest, AnEntryThatMayNotGrowGivesWayToALaterOneOfTheSameName) {
    pool = GameObject::Create("Pool")->AddComponent<ObjectsPooler>();
    // The first Take uses A's only copy. The second finds A full and unable to grow, so B, which
    // starts with none, makes one: 1 + 1 = 2.
    pool->poolGroups = {PoolGroup{"A", {Entry(1, false)}}, PoolGroup{"B", {Entry(0, true)}}};
    h.Frames(1);
    Take();
    EXPECT_TRUE(Take());
    EXPECT_EQ(pool->pooledObjectList.size(), 2u);
}

TEST_F(ObjectsPoolerTest, NamesAreComparedExactly) {
    MakePool(1, true);
    h.Frames(1);
    EXPECT_EQ(Take("mark"), nullptr);
    EXPECT_EQ(Take("Mark(Clone)"), nullptr);
    EXPECT_EQ(pool->pooledObjectList.size(), 1u);
}

TEST_F(ObjectsPoolerTest, TheTimedDeactivationFollowsGameTime) {
    MakePool(1, false);
    h.Frames(1);
    Time::timeScale = 0;
    GameObject* copy = Take("Mark", 1.0f);
    // These frames use up none of the copy's one second, so it is still active 0.95 s after time
    // resumes and off at 1.05 s.
    h.Seconds(3);
    EXPECT_TRUE(copy->activeSelf());
    Time::timeScale = 1;
    h.Seconds(0.95);
    EXPECT_TRUE(copy->activeSelf());
    h.Seconds(0.1);
    EXPECT_FALSE(copy->activeSelf());
}

}  // namespace
}  // namespace qv::test
