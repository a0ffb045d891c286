/*
 * Steps an otherwise empty scene through minutes of game time and checks which minute marks the
 * analytics logger writes. The fixture replaces the log's sink with one that collects event names,
 * adds the save manager and then the logger, and clears the launch's event, so each test starts
 * from an empty list.
 */
#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "../state/TempDir.h"
#include "engine/app/Harness.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "services/AnalyticsSaveManager.h"
#include "services/CustomAnalytics.h"
#include "state/SaveHelper.h"

namespace qv::test {
namespace {

constexpr double kStep = 0.25;  // seconds a frame; quarters keep the minutes exact

// The logger and its retention store alone in an empty scene, its events caught from the log.
class MinuteCounter : public ::testing::Test {
protected:
    MinuteCounter() {
        PlayerPrefs::Open(dir.path());
        SaveHelper::hash = std::string(125, '#');
        // Only lines starting with the logger's prefix are kept, with the prefix cut off. The sink
        // captures this fixture, so the destructor must put the previous one back.
        previous = Log::SetSink([this](LogLevel, std::string_view line) {
            if (line.rfind(CustomAnalytics::logPrefix, 0) == 0) events.emplace_back(line.substr(CustomAnalytics::logPrefix.size()));
        });
        Time::Reset();
        h.world().RegisterScene(0, "Test", [](Scene&) {});
        h.LoadNow(0);
        GameObject::Create("AnalyticsSaveManager")->AddComponent<analytics::SaveManager>();
        GameObject::Create("CustomAnalytics")->AddComponent<CustomAnalytics>();
        h.Frames(1);
        events.clear();  // the launch's own event
    }
    ~MinuteCounter() override {
        Time::timeScale = 1;
        Log::SetSink(previous);
        PlayerPrefs::Close();
    }
    // Minutes before scaling: what the counter sees also depends on Time::timeScale.
    void RealMinutes(double minutes) { h.Seconds(minutes * 60); }

    TempDir dir;
    Harness h{HarnessOptions{kStep, 1}};
    Log::Sink previous;
    std::vector<std::string> events;
};

TEST_F(MinuteCounter, ThirtyOneMinutesGiveEachMarkOnceInOrder) {
    RealMinutes(31);
    EXPECT_EQ(events, (std::vector<std::string>{"T2", "T5", "T10", "T30"}));
    EXPECT_EQ(CustomAnalytics::instance->timePlayed, 31);
}

struct ScaleCase {
    const char* name;
    float timeScale;
    double realMinutes;
    std::vector<std::string> expected;
};
void PrintTo(const ScaleCase& c, std::ostream* os) { *os << c.name; }
std::string CaseName(const ::testing::TestParamInfo<ScaleCase>& param) { return param.param.name; }

// MinuteCounter is already a gtest Test, so only the parameter interface is added here.
class MinuteCounterScaled : public MinuteCounter, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(MinuteCounterScaled, CountsGameTime) {
    // Set after the constructor's Time::Reset(); the fixture's destructor returns it to 1.
    Time::timeScale = GetParam().timeScale;
    RealMinutes(GetParam().realMinutes);
    EXPECT_EQ(events, GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, MinuteCounterScaled,
    ::testing::Values(ScaleCase{"HalfSpeedNotYetAtThreeAndAHalf", 0.5f, 3.5, {}},
                      ScaleCase{"HalfSpeedReachesT2AtFour", 0.5f, 4.01, {"T2"}},
                      ScaleCase{"StoppedCountsNothing", 0.0f, 40, {}}),
    CaseName);

}  // namespace
}  // namespace qv::test
