#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/core/Log.h"
#include "engine/platform/PlayerPrefs.h"
#include "frontend/SaveProblemNotice.h"
#include "state/SaveManager.h"

namespace qv {
namespace {

constexpr int kMenuScene = 0;

bool NoticeUp() {
    const SaveProblemNotice* notice = SaveProblemNotice::instance;
    return notice && notice->panelGo && notice->panelGo->activeInHierarchy();
}

// The store goes away under a running game (a pulled card, a disk that fills): the next
// commit of the record fails, the log says why, and the player sees the notice once, over the
// race as over the menu, for a few seconds of real time.
TEST(SaveProblemNotice, AStoreThatFailsIsToldOnScreenOnceAndLoggedWithItsReason) {
    std::vector<std::string> errors;
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Error) errors.emplace_back(m);
    });
    {
        GameSession session;
        ASSERT_TRUE(session.ok()) << session.error();
        ASSERT_TRUE(session.Load(kMenuScene));
        session.Frames(2);
        ASSERT_TRUE(SaveProblemNotice::instance);
        EXPECT_FALSE(NoticeUp()) << "nothing to tell while the record is stored";
        const std::optional<SceneListing> race = gametest::FirstRace(false);
        ASSERT_TRUE(race);
        ASSERT_TRUE(session.Load(race->index));
        session.Frames(2);

        PlayerPrefs::Close();
        SaveManager::instance->UpdateState();
        session.Frames(1);
        EXPECT_TRUE(NoticeUp()) << "shown over the race";
        bool logged = false;
        for (const std::string& e : errors) logged = logged || e.find("the player record was not stored (") != std::string::npos;
        EXPECT_TRUE(logged) << testing::PrintToString(errors);

        session.Seconds(SaveProblemNotice::showRealSeconds + 0.5);
        EXPECT_FALSE(NoticeUp()) << "gone after its few seconds";
        SaveManager::instance->UpdateState();
        session.Frames(2);
        EXPECT_FALSE(NoticeUp()) << "told once a run";
        EXPECT_GE(SaveManager::instance->storeFailures(), 2);
    }
    Log::SetSink({});
}

}  // namespace
}  // namespace qv
