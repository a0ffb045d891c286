#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "frontend/AudioManager.h"
#include "frontend/SoundBank.h"

namespace qv {
namespace {

// A run with no sound device plays every sound's state (music, engines, the launch) but
// synthesises none of them, since nothing would hear them.
TEST(SilentRun, TheMenuAndARaceSynthesiseNoSound) {
    GameSession session({.seed = 3, .autoplay = true});
    ASSERT_TRUE(session.ok()) << session.error();
    ASSERT_FALSE(session.systems().audio.hasDevice());
    ASSERT_TRUE(session.Load(0));
    session.Frames(30);
    ASSERT_NE(AudioManager::instance, nullptr);
    EXPECT_TRUE(AudioManager::instance->music->isPlaying());
    const auto race = gametest::FirstRace(false);
    ASSERT_TRUE(race);
    ASSERT_TRUE(session.Load(race->index));
    session.Seconds(10);  // past the launch: engines, tyres and boosts under way
    int playing = 0;
    for (const AudioSource* s : AudioSource::Live()) playing += s->isPlaying() ? 1 : 0;
    EXPECT_GT(playing, 3);
    for (const auto& clip : SoundBank::Shared().clips()) EXPECT_FALSE(clip->rendered()) << clip->name();
}

}  // namespace
}  // namespace qv
