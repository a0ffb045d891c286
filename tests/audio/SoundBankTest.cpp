/*
 * Holds the sound bank to a table of expected names, lengths and looping, then measures the
 * rendered samples. Looping clips must join smoothly and carry no constant offset, while the
 * others must begin and end close to zero. Further tests cover the order of the music, a failed
 * lookup, and synthesis that gives the same samples each time without drawing on the game's random
 * numbers.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "engine/audio/AudioClip.h"
#include "frontend/MusicLoops.h"
#include "frontend/SoundBank.h"
#include "frontend/SoundEffects.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"

namespace qv::test {
namespace {

struct Level {
    float peak = 0;
    float rms = 0;
};

// Sums in double, because a music loop of 8 s at 44100 Hz has 352800 squares to add and a float
// sum would lose the small ones. Dividing by at least 1 makes an empty clip measure 0 instead of
// dividing by zero.
Level Measure(const std::vector<float>& s) {
    Level l;
    double sum = 0;
    for (float x : s) {
        l.peak = std::max(l.peak, std::abs(x));
        sum += static_cast<double>(x) * x;
    }
    l.rms = static_cast<float>(std::sqrt(sum / static_cast<double>(std::max<size_t>(s.size(), 1))));
    return l;
}

// The jump from the last sample back to the first, against the clip's usual sample-to-sample step.
float SeamRatio(const std::vector<float>& s) {
    // The usual step is the root mean square of the differences between neighbours, so a ratio
    // near 1 means the seam is like any other step. The clip needs at least two samples that
    // differ, or the division has no meaning.
    double sum = 0;
    for (size_t i = 1; i < s.size(); ++i) sum += std::pow(s[i] - s[i - 1], 2);
    const double usualStep = std::sqrt(sum / static_cast<double>(s.size() - 1));
    return static_cast<float>(std::abs(s.front() - s.back()) / usualStep);
}

// The length bounds are inclusive, and looping picks which checks the clip's ends must pass.
struct Expected {
    std::string_view name;
    float minSeconds;
    float maxSeconds;
    bool looping;
};

const Expected expected[] = {
    {SoundBank::engineLoop, 0.5f, 2.0f, true},      {SoundBank::buttonClick, 0.03f, 0.15f, false},
    {SoundBank::buttonClickError, 0.15f, 0.4f, false}, {SoundBank::boost, 0.6f, 2.0f, false},
    {SoundBank::pickUp, 0.3f, 1.0f, false},         {SoundBank::jump, 0.2f, 0.8f, false},
    {SoundBank::landing, 0.2f, 0.8f, false},        {SoundBank::explosion, 1.5f, 4.0f, false},
    {SoundBank::slowMo, 0.8f, 2.5f, false},         {SoundBank::finish, 1.0f, 3.0f, false},
    {SoundBank::dragStart, 0.4f, 1.5f, false},      {SoundBank::musicMenu, 8.0f, 16.0f, true},
    {SoundBank::musicRace, 8.0f, 16.0f, true},      {SoundBank::musicResults, 8.0f, 16.0f, true},
};

TEST(SoundBank, HoldsEverySoundAtTheExpectedLengthAudibleAndUnclipped) {
    const SoundBank& bank = SoundBank::Shared();
    // Catches a sound added to the bank without a row in the table, which the loop below would not
    // notice.
    EXPECT_EQ(bank.clips().size(), std::size(expected));
    // A clip's length is fixed before it is rendered; a sound that renders to another length
    // is cut to fit, with a warning.
    std::vector<std::string> warnings;
    // Installed before the loop asks for any samples, so that a warning raised by rendering there
    // is caught.
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level != LogLevel::Info) warnings.emplace_back(m);
    });
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(e.name));
        const auto clip = bank.Find(e.name);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->frequency(), 44100);
        EXPECT_GE(clip->length(), e.minSeconds);
        EXPECT_LE(clip->length(), e.maxSeconds);
        const Level level = Measure(clip->samples());
        EXPECT_LE(level.peak, 1.0f);
        EXPECT_GE(level.peak, 0.5f);  // made loud enough to mix down, not up
        EXPECT_GE(level.rms, 0.02f);
    }
    Log::SetSink(nullptr);
    // The message is built only when the check fails, so front() is not called on an empty vector.
    EXPECT_TRUE(warnings.empty()) << warnings.front();
}

TEST(SoundBank, LoopsJoinWithoutASeamAndOneShotsStartAndEndInSilence) {
    const SoundBank& bank = SoundBank::Shared();
    for (const Expected& e : expected) {
        SCOPED_TRACE(std::string(e.name));
        const std::vector<float>& s = bank.Find(e.name)->samples();
        if (e.looping) {
            // The seam may be up to three usual steps. The 441 samples measured next are 10 ms at
            // 44100 Hz.
            EXPECT_LT(SeamRatio(s), 3.0f);
            // The end of the loop carries on into its start: the first moments are not silent.
            EXPECT_GE(Measure({s.begin(), s.begin() + 441}).peak, 0.01f);
            double sum = 0;
            for (float x : s) sum += x;
            // The mean of the samples is the clip's constant offset.
            EXPECT_LT(std::abs(sum / static_cast<double>(s.size())), 0.005);  // no offset to thump on start and stop
        } else {
            // Starting or stopping away from zero is a sudden jump, heard as a click.
            EXPECT_LT(std::abs(s.front()), 0.01f);
            EXPECT_LT(std::abs(s.back()), 0.01f);
        }
    }
}

TEST(SoundBank, MusicComesInMenuRaceResultsOrderAndUnknownNamesFindNothing) {
    const SoundBank& bank = SoundBank::Shared();
    const auto music = bank.MusicClips();
    ASSERT_EQ(music.size(), 3u);
    EXPECT_EQ(music[0]->name(), SoundBank::musicMenu);
    EXPECT_EQ(music[1]->name(), SoundBank::musicRace);
    EXPECT_EQ(music[2]->name(), SoundBank::musicResults);
    Log::SetQuiet(true);
    EXPECT_EQ(bank.Find("engine"), nullptr);
    Log::SetQuiet(false);
}

TEST(SoundBank, SynthesisIsRepeatableAndLeavesTheGamesRandomNumbersAlone) {
    Random::InitState(42);
    const float first = Random::value();
    // Seeds again after noting the first number. If synthesis drew even one number from Random,
    // the next draw would be the second of the sequence and not match.
    Random::InitState(42);
    const auto a = SoundEffects::Explosion();
    const auto b = SoundEffects::Explosion();
    const auto m1 = MusicLoops::Race();
    EXPECT_EQ(Random::value(), first);
    EXPECT_EQ(a, b);
    // The bank's copy equals a direct synthesis sample for sample, so nothing is altered on the
    // way in.
    EXPECT_EQ(m1, SoundBank::Shared().Find(SoundBank::musicRace)->samples());
}

}  // namespace
}  // namespace qv::test
