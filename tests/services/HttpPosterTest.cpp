#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <ostream>
#include <thread>

#include "LoopbackReceiver.h"
#include "engine/core/Log.h"
#include "engine/platform/HttpPoster.h"

namespace qv::test {
namespace {

using Mode = LoopbackReceiver::Mode;

// Polls as a frame loop would, a millisecond apart, until the poster is idle (nothing open,
// nothing waiting for libcurl to load) or a while passed.
void PollUntilIdle(HttpPoster& poster, double maxSeconds = 5) {
    const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(maxSeconds);
    while ((poster.inFlight() > 0 || poster.waiting() > 0) && std::chrono::steady_clock::now() < until) {
        poster.Poll();
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
}

TEST(HttpPoster, PostsTheFormEncodedInOrder) {
    LoopbackReceiver receiver;
    HttpPoster poster;
    const HttpPoster::Form form{{"_tablename", "Quorvane"}, {"_event", "Race_Level_Lost"}, {"odd", "a b&c=d/é"}};
    ASSERT_TRUE(poster.PostForm(receiver.url() + "/some/path.php", form));
    PollUntilIdle(poster);
    EXPECT_EQ(poster.completed(), 1);
    ASSERT_EQ(receiver.bodies().size(), 1u);
    EXPECT_EQ(receiver.bodies()[0], "_tablename=Quorvane&_event=Race_Level_Lost&odd=a%20b%26c%3Dd%2F%C3%A9");
    EXPECT_EQ(receiver.paths()[0], "/some/path.php");
}

// A run that ends within its first frames never loads libcurl: its posts wait, in order, and
// go out once the game has run a few frames.
TEST(HttpPoster, AsksForLibcurlOnlyOnceAPostHasWaitedItsPolls) {
    LoopbackReceiver receiver;
    HttpPoster poster({.loadAfterPolls = 3});
    ASSERT_TRUE(poster.PostForm(receiver.url(), {{"_event", "first"}}));
    poster.Poll();
    ASSERT_TRUE(poster.PostForm(receiver.url(), {{"_event", "second"}}));
    poster.Poll();
    EXPECT_FALSE(poster.askedForLibrary());
    EXPECT_EQ(poster.waiting(), 2u);
    EXPECT_EQ(poster.inFlight(), 0u);
    poster.Poll();
    EXPECT_TRUE(poster.askedForLibrary());
    PollUntilIdle(poster);
    EXPECT_EQ(poster.completed(), 2);
    // Both are open at once, so they may arrive in either order.
    std::vector<std::string> bodies = receiver.bodies();
    std::sort(bodies.begin(), bodies.end());
    EXPECT_EQ(bodies, (std::vector<std::string>{"_event=first", "_event=second"}));
}

// Whatever the far end does, a post is only ever queued: the frame goes on, the number of
// open posts never passes the bound, and every post ends within its time-out.
struct BadEndCase {
    const char* name;
    std::optional<Mode> mode;  // none: nothing listens
};
void PrintTo(const BadEndCase& c, std::ostream* os) { *os << c.name; }
std::string CaseName(const ::testing::TestParamInfo<BadEndCase>& param) { return param.param.name; }

class HttpPosterBadEnd : public ::testing::TestWithParam<BadEndCase> {};

TEST_P(HttpPosterBadEnd, NeitherWaitsNorGrows) {
    Log::SetQuiet(true);
    std::optional<LoopbackReceiver> receiver;
    if (GetParam().mode) receiver.emplace(*GetParam().mode);
    const std::string url = receiver ? receiver->url() : LoopbackReceiver::DownUrl();
    HttpPoster poster({.connectTimeoutMs = 300, .totalTimeoutMs = 600, .maxInFlight = 32});
    int refused = 0;
    for (int i = 0; i < 40; ++i) {
        if (!poster.PostForm(url, {{"_event", "T" + std::to_string(i)}})) ++refused;
        poster.Poll();
        EXPECT_LE(poster.inFlight(), 32u);
    }
    EXPECT_EQ(poster.dropped(), refused);
    if (GetParam().mode == Mode::NeverAnswers) {
        // Polled while the receiver still holds its requests: the poll came back without an answer.
        while (receiver->held() == 0) poster.Poll();
        EXPECT_GT(poster.inFlight(), 0u);
    }
    PollUntilIdle(poster);
    EXPECT_EQ(poster.inFlight(), 0u);
    EXPECT_EQ(poster.waiting(), 0u);
    EXPECT_EQ(poster.completed() + poster.failed() + poster.dropped(), 40);
    if (GetParam().mode != Mode::AnswersJunk) {
        EXPECT_EQ(poster.completed(), 0);
    }
    Log::SetQuiet(false);
}

INSTANTIATE_TEST_SUITE_P(Receivers, HttpPosterBadEnd,
                         ::testing::Values(BadEndCase{"Down", std::nullopt}, BadEndCase{"NeverAnswers", Mode::NeverAnswers},
                                           BadEndCase{"AnswersJunk", Mode::AnswersJunk}),
                         CaseName);

TEST(HttpPoster, RefusesAddressesThatAreNotWeb) {
    Log::SetQuiet(true);
    HttpPoster poster;
    EXPECT_FALSE(poster.PostForm("file:///etc/passwd", {{"a", "b"}}));
    EXPECT_FALSE(poster.PostForm("", {{"a", "b"}}));
    EXPECT_EQ(poster.inFlight(), 0u);
    Log::SetQuiet(false);
}

}  // namespace
}  // namespace qv::test
