/*
 * Checks how static `instance` pointers follow objects through scene loads, destruction and the
 * end of a world. A Harness owns the world, and the scene builders registered with it create the
 * objects whenever their scene loads. Keeper writes its lifecycle calls into a log owned by the
 * test, so a missing or extra call shows up as a different list. Being static, the pointers
 * outlive a Harness and could leak from one test into the next.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/app/Harness.h"
#include "engine/core/Singleton.h"

namespace qv::test {
namespace {

using Log = std::vector<std::string>;

class Keeper : public LongLivedSingleton<Keeper> {
public:
    Log* log = nullptr;
    void Awake() override { log->push_back("Awake"); }
    void OnEnable() override { log->push_back("OnEnable"); }
    void OnDisable() override { log->push_back("OnDisable"); }
    void OnDestroy() override { log->push_back("OnDestroy"); }
};

class Board : public SceneSingleton<Board> {};

void MakeKeeper(Log* log) {
    // The log is handed over only after AddComponent returns, so this must run inside a scene
    // builder, where Awake waits; an immediate Awake would write through the null pointer.
    auto* keeper = GameObject::Create("Keeper")->AddComponent<Keeper>();
    keeper->log = log;
}

TEST(Singleton, TheFirstLongLivedCopySurvivesLoadsAndALaterCopyRemovesItselfUnheard) {
    Log log;
    {
        // The log is declared outside this block because ending the Harness destroys the Keeper,
        // whose OnDisable and OnDestroy still write to it.
        Harness h;
        h.world().RegisterScene(0, "Menu", [&log](Scene&) { MakeKeeper(&log); });
        h.world().RegisterScene(1, "Race", [](Scene&) {});
        h.LoadNow(0);
        Keeper* first = Keeper::instance;
        ASSERT_NE(first, nullptr);
        h.world().RequestLoad(1);
        h.Frames(1);
        h.world().RequestLoad(0);
        h.Frames(2);
        EXPECT_EQ(Keeper::instance, first);
        EXPECT_EQ(log, (Log{"Awake", "OnEnable"}));
    }
    EXPECT_EQ(Keeper::instance, nullptr);
    EXPECT_EQ(log, (Log{"Awake", "OnEnable", "OnDisable", "OnDestroy"}));
}

TEST(Singleton, APerSceneInstanceGoesWithItsSceneAndTheNewestCopyHoldsIt) {
    Harness h;
    h.world().RegisterScene(0, "Menu", [](Scene&) {
        GameObject::Create("A")->AddComponent<Board>();
        GameObject::Create("B")->AddComponent<Board>();
    });
    h.world().RegisterScene(1, "Race", [](Scene&) {});
    h.LoadNow(0);
    ASSERT_NE(Board::instance, nullptr);
    EXPECT_EQ(Board::instance->gameObject->name, "B");
    // A lost `instance` to B during the load, so its removal must not clear the pointer.
    GameObject::Destroy(GameObject::Find("A"));
    EXPECT_NE(Board::instance, nullptr) << "destroying an older copy leaves the newest one";
    h.world().RequestLoad(1);
    h.Frames(1);
    EXPECT_EQ(Board::instance, nullptr);
}

TEST(Singleton, ResetAllForgetsEveryInstance) {
    Log log;
    Harness h;
    h.world().RegisterScene(0, "Menu", [&log](Scene&) {
        MakeKeeper(&log);
        GameObject::Create("Board")->AddComponent<Board>();
    });
    h.LoadNow(0);
    ASSERT_NE(Keeper::instance, nullptr);
    ASSERT_NE(Board::instance, nullptr);
    Singletons::ResetAll();
    EXPECT_EQ(Keeper::instance, nullptr);
    EXPECT_EQ(Board::instance, nullptr);
}

// Fixtures hand `instance` an object kept asleep on an inactive parent, so that its own set-up
// never runs; the world's end must forget it all the same, or the next test starts from a
// dangling instance (and a long-lived copy that takes it for a live one removes itself).
TEST(Singleton, AWorldsEndForgetsInstancesSetByHandOnObjectsThatNeverWoke) {
    {
        Harness h;
        h.world().RegisterScene(0, "Menu", [](Scene&) {
            GameObject* asleep = GameObject::Create("Asleep");
            // Deactivating comes first: this Keeper gets no log, so a lifecycle call would write
            // through null.
            asleep->SetActive(false);
            Keeper::instance = asleep->AddComponent<Keeper>();
            Board::instance = asleep->AddComponent<Board>();
        });
        h.LoadNow(0);
        ASSERT_NE(Keeper::instance, nullptr);
    }
    EXPECT_EQ(Keeper::instance, nullptr);
    EXPECT_EQ(Board::instance, nullptr);
}

}  // namespace
}  // namespace qv::test
