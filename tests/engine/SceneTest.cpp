/*
 * Tests scene loading and the object hierarchy through two registered scenes, Menu at index 0 and
 * Race at index 3. Recorders and a LoadListener write into one log, which shows how the old
 * scene's teardown, the new scene's first calls and the load notification follow one another. The
 * later tests build small trees in the menu scene to check lookups and destruction.
 */
#include <gtest/gtest.h>

#include "Recorder.h"
#include "engine/app/Harness.h"
#include "engine/core/SceneManager.h"

namespace qv::test {
namespace {

using Log = std::vector<std::string>;

// Listens for scene loads the way a long-lived object does.
class LoadListener : public Behaviour {
public:
    explicit LoadListener(Log* log) : log_(log) {}
    // Paired with the removal in OnDisable, so the event holds this object's handler only while it
    // is enabled.
    void OnEnable() override { SceneManager::sceneLoaded().Add(this, &LoadListener::OnSceneLoaded); }
    void OnDisable() override { SceneManager::sceneLoaded().Remove(this, &LoadListener::OnSceneLoaded); }
    void OnSceneLoaded(Scene& scene) { log_->push_back("loaded " + scene.name()); }

private:
    Log* log_;
};

struct TwoScenes : ::testing::Test {
    Log log;  // outlives the harness, whose teardown still calls OnDisable
    Harness h;
    void SetUp() override {
        h.world().RegisterScene(0, "Menu", [this](Scene&) {
            GameObject::Create("menuThing")->AddComponent<Recorder>(&log, "menu");
            GameObject* keeper = GameObject::Create("keeper");
            keeper->AddComponent<LoadListener>(&log);
            // The keeper outlives its scene, so each further load of the menu adds another one
            // beside it.
            GameObject::DontDestroyOnLoad(keeper);
        });
        h.world().RegisterScene(3, "Race", [this](Scene&) {
            GameObject::Create("raceThing")->AddComponent<Recorder>(&log, "race");
        });
    }
};

TEST_F(TwoScenes, LoadingReplacesTheSceneAtTheEndOfTheFrameAndKeepsSurvivors) {
    h.LoadNow(0);
    h.Frames(1);
    log.clear();
    EXPECT_TRUE(SceneManager::LoadScene("Race"));
    // LoadScene only accepts the request; the active scene stays the same until the frame has run.
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
    h.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->buildIndex(), 3);
    // The menu gets its whole last frame before it is torn down. Race wakes in that same frame,
    // but its Start is absent because it waits for the next one.
    const Log expected = {"menu.Update",    "menu.LateUpdate", "menu.OnDisable", "menu.OnDestroy",
                          "race.Awake",     "race.OnEnable",   "loaded Race"};
    EXPECT_EQ(log, expected);
    EXPECT_NE(GameObject::Find("keeper"), nullptr);
    EXPECT_EQ(GameObject::Find("menuThing"), nullptr);
}

TEST_F(TwoScenes, TheNotificationFiresAfterTheScenesAwakeAndOnEnableAndCanBeRemoved) {
    h.LoadNow(0);
    log.clear();
    SceneManager::LoadScene(3);
    h.Frames(1);
    ASSERT_FALSE(log.empty());
    EXPECT_EQ(log.back(), "loaded Race");

    // Loading the menu again makes a second keeper, so with this one still enabled the line would
    // be logged twice.
    GameObject::Find("keeper")->SetActive(false);
    log.clear();
    SceneManager::LoadScene(0);
    h.Frames(1);
    // Only the menu's new keeper hears it: the old one removed its handler when deactivated.
    EXPECT_EQ(std::count(log.begin(), log.end(), "loaded Menu"), 1);
}

TEST_F(TwoScenes, UnknownScenesAreRefused) {
    h.LoadNow(0);
    // Only 0 and 3 are registered. The frame run below shows that a refused request leaves nothing
    // pending.
    EXPECT_FALSE(SceneManager::LoadScene(7));
    EXPECT_FALSE(SceneManager::LoadScene("Nowhere"));
    h.Frames(1);
    EXPECT_EQ(SceneManager::GetActiveScene()->name(), "Menu");
}

TEST_F(TwoScenes, ComponentLookupsInParentsAndChildren) {
    h.LoadNow(0);
    GameObject* root = GameObject::Create("root");
    GameObject* mid = GameObject::Create("mid", root->transform);
    GameObject* leaf = GameObject::Create("leaf", mid->transform);
    auto* top = root->AddComponent<Recorder>(&log, "top");
    auto* low = leaf->AddComponent<Recorder>(&log, "low");
    // The search begins at the object itself, so leaf finds its own recorder, while mid has none
    // and goes up to root's.
    EXPECT_EQ(leaf->GetComponentInParent<Recorder>(), low);
    EXPECT_EQ(mid->GetComponentInParent<Recorder>(), top);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 2u);
    mid->SetActive(false);
    // Turning mid off hides leaf below it too, leaving only root's own recorder unless inactive
    // objects are asked for.
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>().size(), 1u);
    EXPECT_EQ(root->GetComponentsInChildren<Recorder>(true).size(), 2u);
    // A path given to a transform starts below it, while one given to the scene starts with the
    // root object's name.
    EXPECT_EQ(root->transform->Find("mid/leaf"), leaf->transform);
    EXPECT_EQ(h.world().activeScene()->Find("root/mid/leaf"), leaf);
}

// Destroyed objects leave the hierarchy together at the end of the frame: the survivors keep
// their order under their parent, and a destroyed parent's whole subtree goes with it.
TEST_F(TwoScenes, DestroyedChildrenLeaveAndTheRestKeepTheirOrder) {
    h.LoadNow(0);
    GameObject* root = GameObject::Create("root");
    std::vector<GameObject*> kids;
    for (int i = 0; i < 6; ++i) kids.push_back(GameObject::Create("kid" + std::to_string(i), root->transform));
    GameObject::Create("grandchild", kids[3]->transform);
    // The first child and two neighbours are destroyed, so removal is tested at the front and on
    // adjacent places.
    GameObject::Destroy(kids[0]);
    GameObject::Destroy(kids[3]);
    GameObject::Destroy(kids[4]);
    h.Frames(1);
    std::vector<std::string> left;
    for (Transform* t : root->transform->children()) left.push_back(t->gameObject->name);
    EXPECT_EQ(left, (std::vector<std::string>{"kid1", "kid2", "kid5"}));
    EXPECT_EQ(h.world().activeScene()->Find("root/kid3/grandchild"), nullptr);
    // Three earlier siblings are gone, so kid5 moves from index 5 to 2.
    EXPECT_EQ(kids[5]->transform->GetSiblingIndex(), 2);
}

}  // namespace
}  // namespace qv::test
