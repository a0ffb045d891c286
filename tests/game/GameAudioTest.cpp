#include <gtest/gtest.h>

#include "GameTestSupport.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSystem.h"
#include "frontend/AudioManager.h"
#include "frontend/GameMix.h"
#include "frontend/SoundBank.h"
#include "race/flow/TriggerManager.h"
#include "race/flow/TruckExplode.h"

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

// A road impact is a crash: the music steps back under it and comes back after.
TEST(RaceMix, TheMusicDucksUnderACrashAndComesBack) {
    GameSession session({.seed = 3, .autoplay = true});
    ASSERT_TRUE(session.ok()) << session.error();
    const auto race = gametest::FirstRace(false);
    ASSERT_TRUE(race && session.Load(race->index));
    session.Seconds(5);
    ASSERT_TRUE(AudioManager::instance && RaceManager::instance && RaceManager::instance->playerController);
    const AudioSystem& audio = session.systems().audio;
    const AudioSource& music = *AudioManager::instance->music;
    const float full = audio.GainOf(music);
    EXPECT_GT(full, 0.0f);
    AudioSource& crash = *RaceManager::instance->playerController->roadSmashSound;
    EXPECT_EQ(crash.outputGroup, GameMix::impactsGroup);
    crash.Play();
    session.Seconds(0.2);
    EXPECT_NEAR(audio.GainOf(music) / full, AudioMixer::DecibelsToGain(GameMix::musicDuckDb), 1e-3f);
    session.Seconds(0.5 + GameMix::duckReleaseSeconds);
    EXPECT_FLOAT_EQ(audio.GainOf(music), full);
}

// A truck going up is heard: its bang comes with the blast, through the impacts group, and the
// music steps back under it.
TEST(RaceMix, ATruckGoingUpBangsAndTheMusicDucks) {
    GameSession session({.seed = 3, .autoplay = true});
    ASSERT_TRUE(session.ok()) << session.error();
    const auto race = gametest::FirstRace(false);
    ASSERT_TRUE(race && session.Load(race->index));
    session.Seconds(5);
    ASSERT_TRUE(AudioManager::instance && TriggerManager::instance);
    ASSERT_FALSE(TriggerManager::instance->truckExplodes.empty());
    TruckExplode& truck = *TriggerManager::instance->truckExplodes.front();
    const AudioSystem& audio = session.systems().audio;
    const float full = audio.GainOf(*AudioManager::instance->music);
    auto bangs = [&truck] {
        std::vector<const AudioSource*> playing;
        for (const AudioSource* s : truck.gameObject->GetComponentsInChildren<AudioSource>(false)) {
            if (s->isPlaying() && s->clip && s->clip->name() == SoundBank::explosion) playing.push_back(s);
        }
        return playing;
    };
    EXPECT_TRUE(bangs().empty());
    truck.Explode();
    session.Seconds(1.2);  // the blast comes as the truck lands
    const auto heard = bangs();
    ASSERT_EQ(heard.size(), 1u);
    EXPECT_EQ(heard.front()->outputGroup, GameMix::impactsGroup);
    EXPECT_NEAR(audio.GainOf(*AudioManager::instance->music) / full, AudioMixer::DecibelsToGain(GameMix::musicDuckDb), 1e-3f);
}

}  // namespace
}  // namespace qv
