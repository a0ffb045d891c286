/*
 * Checks when, and how often, a clip made from a recipe computes its samples. CountedClip counts
 * the runs of its recipe while the tests play the clip with no device, read it from several
 * threads at once, or have the recipe return the wrong number of samples. The declared length is
 * the one that counts, whether or not the samples have been made.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <thread>

#include "AudioTestScene.h"
#include "engine/core/Log.h"

namespace qv::test {
namespace {

constexpr int kRate = AudioClip::defaultFrequency;

// A clip made from a recipe that counts how often it is rendered.
struct CountedClip {
    // Atomic because the recipe may run on whichever reader thread asks first.
    std::atomic<int> renders{0};
    std::shared_ptr<const AudioClip> clip;

    // A negative `made` means the declared length; 0 cannot serve as the default because it stands
    // for a recipe that returns nothing. The recipe keeps `this`, so the clip must not be rendered
    // after this object is gone.
    explicit CountedClip(int declared, int made = -1) {
        const int n = made < 0 ? declared : made;
        clip = std::make_shared<const AudioClip>("counted", declared, [this, n] {
            ++renders;
            return std::vector<float>(static_cast<size_t>(n), 0.5f);
        });
    }
};

TEST(AudioClip, ARecipeClipPlaysItsWholeLengthWithoutBeingRenderedWhenNothingIsHeard) {
    CountedClip c(kRate / 2);
    EXPECT_FLOAT_EQ(c.clip->length(), 0.5f);
    AudioTestScene scene;
    scene.audio.Prepare({c.clip});  // no device: nothing to get ready for
    AudioSource& s = scene.source();
    s.clip = c.clip;
    s.Play();
    // The clip lasts 30 frames at 60 a second, so it still plays after 20 and has ended by 40.
    scene.harness.Frames(20);  // a third of a second
    EXPECT_TRUE(s.isPlaying());
    scene.harness.Frames(20);
    EXPECT_FALSE(s.isPlaying());
    EXPECT_FALSE(c.clip->rendered());
    EXPECT_EQ(c.renders, 0);
    EXPECT_EQ(scene.audio.clipsToRender(), 0u);
}

TEST(AudioClip, ARecipeIsRenderedOnceThoughManyThreadsAskAtOnce) {
    CountedClip c(1000);
    std::vector<std::thread> readers;
    for (int i = 0; i < 4; ++i) readers.emplace_back([&] { EXPECT_EQ(c.clip->samples().size(), 1000u); });
    for (std::thread& t : readers) t.join();
    EXPECT_EQ(c.renders, 1);
    EXPECT_TRUE(c.clip->rendered());
    // Half of full scale, 32768 / 2.
    EXPECT_EQ(c.clip->ToPcm16().front(), 16384);
}

struct LengthCase {
    const char* name;
    int declared;
    int made;
};
void PrintTo(const LengthCase& c, std::ostream* os) { *os << c.name; }

class RecipeLength : public ::testing::TestWithParam<LengthCase> {};

// The clip's length never changes under a source that is timing it.
TEST_P(RecipeLength, AWrongLengthIsCutOrPaddedToTheDeclaredOneWithAWarning) {
    const LengthCase& p = GetParam();
    std::vector<std::string> warnings;
    // Set before samples() is called, since that is when the recipe runs and its length is found
    // to be wrong.
    Log::SetSink([&](LogLevel level, std::string_view m) {
        if (level == LogLevel::Warning) warnings.emplace_back(m);
    });
    CountedClip c(p.declared, p.made);
    const std::vector<float>& s = c.clip->samples();
    // The sink refers to the local `warnings`, so it is removed before the first ASSERT that could
    // leave the test.
    Log::SetSink(nullptr);
    ASSERT_EQ(s.size(), static_cast<size_t>(p.declared));
    EXPECT_EQ(c.clip->sampleCount(), p.declared);
    if (p.made > 0) {
        EXPECT_EQ(s.front(), 0.5f);
    }
    // With 60 samples made of 100, the last 40 are silence. A recipe that is too long is cut and
    // has no such tail.
    if (p.made < p.declared) {
        EXPECT_EQ(s.back(), 0.0f);
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("'counted'"), std::string::npos) << warnings[0];
}

INSTANTIATE_TEST_SUITE_P(Cases, RecipeLength,
                         ::testing::Values(LengthCase{"Short", 100, 60}, LengthCase{"Long", 100, 160},
                                           LengthCase{"Empty", 100, 0}),
                         [](const ::testing::TestParamInfo<LengthCase>& c) { return std::string(c.param.name); });

}  // namespace
}  // namespace qv::test
