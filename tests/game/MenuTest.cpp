#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "state/SaveManager.h"

namespace qv {
namespace {

constexpr int kMenuScene = 0;

std::string ButtonPath(const SceneListing& entry) { return "Menu/Race" + std::to_string(entry.index); }

class MenuScene : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.ok()) << session.error();
        ASSERT_TRUE(session.Load(kMenuScene));
        session.Frames(2);
    }
    GameSession session;
};

// One button for each race scene of the registry, named after it, whole on the screen and the
// topmost thing under its own centre; nothing else on the menu is a button.
TEST_F(MenuScene, ListsEveryRaceSceneOnTheScreen) {
    const std::vector<SceneListing> races = gametest::RaceScenes();
    ASSERT_FALSE(races.empty());
    const glm::vec2 screen = session.input().drawableSize();
    for (const SceneListing& entry : races) {
        SCOPED_TRACE(entry.name);
        GameObject* go = session.systems().ui.Find(ButtonPath(entry));
        ASSERT_TRUE(go && go->activeInHierarchy());
        ASSERT_TRUE(go->GetComponent<Button>());
        const Text* label = go->GetComponentInChildren<Text>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text, entry.name);
        const UiRect r = go->GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, screen.x);
        EXPECT_LE(r.y + r.height, screen.y);
        const auto centre = gametest::WidgetCentre(session, ButtonPath(entry));
        ASSERT_TRUE(centre);
        GameObject* hit = session.systems().ui.Raycast(*centre);
        ASSERT_TRUE(hit);
        EXPECT_EQ(hit->GetComponentInParent<Button>(), go->GetComponent<Button>());
    }
    size_t buttons = 0;
    for (const Canvas* canvas : Canvas::liveCanvases()) {
        if (canvas->gameObject->activeInHierarchy()) buttons += canvas->gameObject->GetComponentsInChildren<Button>().size();
    }
    EXPECT_EQ(buttons, races.size());
}

// A mouse click where a race's button is drawn loads that race, as one player or split screen.
TEST_F(MenuScene, ClickingARaceLoadsIt) {
    for (const SceneListing& entry : gametest::RaceScenes()) {
        SCOPED_TRACE(entry.name);
        if (gametest::ActiveIndex(session) != kMenuScene) {
            ASSERT_TRUE(session.Load(kMenuScene));
        }
        session.Frames(1);
        const auto centre = gametest::WidgetCentre(session, ButtonPath(entry));
        ASSERT_TRUE(centre);
        gametest::ClickAt(session, *centre);
        ASSERT_TRUE(gametest::FramesUntilScene(session, entry.index));
        EXPECT_EQ(session.Report()["scene"], entry.name);
        ASSERT_TRUE(SaveManager::instance);
        EXPECT_EQ(SaveManager::instance->state->splitScreenPlay, entry.splitScreen);
    }
}

// A press that starts on one race and is let go over another is no click.
TEST_F(MenuScene, APressDraggedOffTheButtonLoadsNothing) {
    const std::vector<SceneListing> races = gametest::RaceScenes();
    ASSERT_GE(races.size(), 2u);
    const auto from = gametest::WidgetCentre(session, ButtonPath(races[0]));
    const auto to = gametest::WidgetCentre(session, ButtonPath(races[1]));
    ASSERT_TRUE(from && to);
    session.input().InjectMouse(*from, true);
    session.Frames(1);
    session.input().InjectMouse(*to, false);
    session.Frames(5);
    EXPECT_EQ(gametest::ActiveIndex(session), kMenuScene);
}

}  // namespace
}  // namespace qv
