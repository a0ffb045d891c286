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

std::string ButtonPath(const SceneSpec& spec) { return "Menu/Race" + std::to_string(spec.index); }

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
    const std::vector<SceneSpec> races = gametest::RaceScenes();
    ASSERT_FALSE(races.empty());
    const glm::vec2 screen = session.input().drawableSize();
    for (const SceneSpec& spec : races) {
        SCOPED_TRACE(spec.name);
        GameObject* go = session.systems().ui.Find(ButtonPath(spec));
        ASSERT_TRUE(go && go->activeInHierarchy());
        ASSERT_TRUE(go->GetComponent<Button>());
        const Text* label = go->GetComponentInChildren<Text>();
        ASSERT_TRUE(label);
        EXPECT_EQ(label->text, spec.name);
        const UiRect r = go->GetComponent<RectTransform>()->screenRect();
        EXPECT_GE(r.x, 0);
        EXPECT_GE(r.y, 0);
        EXPECT_LE(r.x + r.width, screen.x);
        EXPECT_LE(r.y + r.height, screen.y);
        const auto centre = gametest::WidgetCentre(session, ButtonPath(spec));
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
    for (const SceneSpec& spec : gametest::RaceScenes()) {
        SCOPED_TRACE(spec.name);
        if (gametest::ActiveIndex(session) != kMenuScene) {
            ASSERT_TRUE(session.Load(kMenuScene));
        }
        session.Frames(1);
        const auto centre = gametest::WidgetCentre(session, ButtonPath(spec));
        ASSERT_TRUE(centre);
        gametest::ClickAt(session, *centre);
        ASSERT_TRUE(gametest::FramesUntilScene(session, spec.index));
        EXPECT_EQ(session.Report()["scene"], spec.name);
        ASSERT_TRUE(SaveManager::instance);
        EXPECT_EQ(SaveManager::instance->state->splitScreenPlay, spec.splitScreen);
    }
}

// A press that starts on one race and is let go over another is no click.
TEST_F(MenuScene, APressDraggedOffTheButtonLoadsNothing) {
    const std::vector<SceneSpec> races = gametest::RaceScenes();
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
