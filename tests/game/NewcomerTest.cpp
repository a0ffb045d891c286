#include <gtest/gtest.h>

#include "MenuTestSupport.h"

// A newcomer's first minutes: the tutorial, its finish, and home.
namespace qv {
namespace {

using namespace menutest;

constexpr int kTutorialScene = 1;

// Finishing the tutorial and pressing NEXT completes it: the menu then opens home and does not
// send the player back into the tutorial.
TEST(Newcomer, FinishingTheTutorialAndGoingOnCompletesIt) {
    EventLog log;
    GameSession s({.seed = 3, .autoplay = true});
    ASSERT_TRUE(s.ok()) << s.error();
    ASSERT_TRUE(s.Load(kMenuScene));
    ASSERT_TRUE(gametest::FramesUntilScene(s, kTutorialScene));
    ASSERT_TRUE(s.RunToEnd(240)) << "the tutorial race comes to its finish";
    ASSERT_TRUE(Record().showTutorial) << "the finish alone does not end the tutorial";
    ASSERT_TRUE(Click(s, "FinishScreen/NextButton"));
    ASSERT_TRUE(gametest::FramesUntilScene(s, kMenuScene));
    EXPECT_TRUE(log.Has("Tutorial Complete"));
    EXPECT_FALSE(log.Has("Tutorial Skip"));
    s.Frames(30);
    EXPECT_EQ(gametest::ActiveIndex(s), kMenuScene);
    EXPECT_EQ(ShownScreen(s), "HomeGo");
    SaveManager::instance->Load();
    EXPECT_FALSE(Record().showTutorial) << "stored";
}

}  // namespace
}  // namespace qv
