/*
 * Runs the menu headless with the quality and audio objects in it, and checks the resolution and
 * log event of each quality level, the stored volumes, and the playing and cross-fading of sounds.
 * The fixture adds these objects through menuExtras, so they exist only once scene 0 has loaded.
 * Boot loads it and runs one frame, in which the start level is set and the volumes reach the
 * mixer. A test that must act before that frame calls LoadMenu alone or extends menuExtras.
 */
#include <optional>

#include "FlowFixture.h"
#include "engine/audio/AudioMixer.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSystem.h"
#include "frontend/SoundBank.h"
#include "frontend/AudioManager.h"
#include "frontend/QualityManager.h"
#include "services/CustomAnalytics.h"

namespace qv::test {
namespace {

// The menu with the quality and audio objects on a 2400 x 1080 phone, and the analytics
// events caught from the log.
class FrontEndTest : public FlowFixture {
protected:
    FrontEndTest() {
        input.SetDrawableSize({2400, 1080});
        // The audio system belongs to the test, so its update has to be driven from the frame loop
        // for clips to begin and move on.
        h.loop().AddHook(FrameHook::AfterFrame, [this] { audioSystem.FrameUpdate(); });
        menuExtras = [] {
            GameObject::Create("QualityManager")->AddComponent<QualityManager>();
            GameObject::Create("AudioManager")->AddComponent<AudioManager>();
            GameObject::Create("CustomAnalytics")->AddComponent<CustomAnalytics>();
        };
        // Keeps only the text after the prefix, so "analytics event: Quality L" is stored as
        // "Quality L" and other log lines are dropped.
        Log::SetSink([this](LogLevel, std::string_view m) {
            constexpr std::string_view prefix = "analytics event: ";
            if (m.starts_with(prefix)) events.emplace_back(m.substr(prefix.size()));
        });
    }
    // The sink holds a pointer to this fixture. The destructor body runs before the members go, so
    // the sink is removed while events still exists.
    ~FrontEndTest() override { Log::SetSink({}); }

    void Boot() {
        LoadMenu();
        h.Frames(1);
    }
    QualityManager& quality() { return *QualityManager::instance; }
    AudioManager& audio() { return *AudioManager::instance; }

    AudioSystem audioSystem{{.output = AudioOutput::None}};
    std::vector<std::string> events;
};

TEST_F(FrontEndTest, QualityLevelsCutTheScreenSizeAndLogTheirEvent) {
    struct Case {
        int level;
        glm::ivec2 resolution;
        const char* event;
    };
    // Both sides are divided by the same number, 3, 2.5, 2, 1.5 or 1 from the lowest level up:
    // level 1 gives 2400 / 2.5 = 960 by 1080 / 2.5 = 432.
    const Case cases[] = {
        {0, {800, 360}, "Quality L"},   {1, {960, 432}, "Quality M"},    {2, {1200, 540}, "Quality H"},
        {3, {1600, 720}, "Quality HD"}, {4, {2400, 1080}, "Quality UHD"},
    };
    Boot();
    EXPECT_EQ(quality().w, 2400);
    EXPECT_EQ(quality().h, 1080);
    EXPECT_EQ(quality().resolution(), glm::ivec2(1600, 720)) << "the first frame sets the level-3 size";
    EXPECT_TRUE(events.empty());
    for (const Case& c : cases) {
        events.clear();
        quality().SetQuality(c.level);
        EXPECT_EQ(quality().resolution(), c.resolution) << c.level;
        EXPECT_EQ(events, std::vector<std::string>{c.event});
    }
    // These lie just outside the levels 0 to 4. Level 4 ran last, so the size is already the full
    // one and must still be so after each call, with no event logged.
    for (int level : {-1, 5}) {
        events.clear();
        quality().SetQuality(level);
        EXPECT_EQ(quality().resolution(), glm::ivec2(2400, 1080)) << level;
        EXPECT_TRUE(events.empty());
    }
}

TEST_F(FrontEndTest, SidesAreCutNotRoundedAndTheSizeIsReadOnce) {
    input.SetDrawableSize({1000, 1080});
    Boot();
    quality().SetQuality(0);
    // 1000 / 3 is 333.33, which becomes 333, and 1080 / 3 is exactly 360.
    EXPECT_EQ(quality().resolution(), glm::ivec2(333, 360));
    // The first frame has already read the screen size, so level 4 still gives 1000 x 1080 and not
    // 500 x 500.
    input.SetDrawableSize({500, 500});
    h.Frames(1);
    quality().SetQuality(4);
    EXPECT_EQ(quality().resolution(), glm::ivec2(1000, 1080));
}

// Asks for the top level when it wakes, as the menu's screen switcher does.
class TopQualityOnWake : public Behaviour {
public:
    void OnEnable() override { QualityManager::instance->SetQuality(QualityManager::levelCount - 1); }
};

// The menu asks for the top level as it comes up, before the quality object's first frame;
// that frame keeps it instead of putting the start level over it.
TEST_F(FrontEndTest, ALevelAskedForBeforeTheFirstFrameIsKept) {
    // The old function is copied before menuExtras is replaced, so the new one can call it. It
    // must run first, because TopQualityOnWake uses QualityManager::instance as soon as it is
    // enabled.
    auto makeMenu = menuExtras;
    menuExtras = [makeMenu] {
        makeMenu();
        GameObject::Create("ScreenSwitcher")->AddComponent<TopQualityOnWake>();
    };
    Boot();
    EXPECT_EQ(quality().resolution(), glm::ivec2(2400, 1080));
    EXPECT_EQ(events, std::vector<std::string>{"Quality UHD"});
}

TEST_F(FrontEndTest, ChangeQualityStoresTheLevelOnly) {
    Boot();
    quality().SetQuality(4);
    // SetQuality has just logged its own event, which would hide whether ChangeQuality logs one.
    events.clear();
    quality().ChangeQuality(1);
    EXPECT_EQ(record().qualityLev, 1);
    EXPECT_EQ(quality().resolution(), glm::ivec2(2400, 1080));
    EXPECT_TRUE(events.empty());
}

TEST_F(FrontEndTest, TheAudioObjectMakesItsSourcesFromTheSynthesisedSoundsAndAppliesTheStoredVolumes) {
    // Boot would run the first frame too early: the volumes must be in the record before the frame
    // that passes them to the mixer.
    LoadMenu();
    record().volume = -12;
    record().musicVol = -30;
    h.Frames(1);
    const SoundBank& bank = SoundBank::Shared();
    EXPECT_EQ(audio().buttonClick->clip, bank.Find(SoundBank::buttonClick));
    EXPECT_EQ(audio().buttonClickError->clip, bank.Find(SoundBank::buttonClickError));
    EXPECT_EQ(audio().musicClips, bank.MusicClips());
    EXPECT_EQ(audio().audioMixer, &audioSystem.mixer());
    float db = 0;
    ASSERT_TRUE(audioSystem.mixer().GetFloat("soundVol", db));
    EXPECT_EQ(db, -12);
    ASSERT_TRUE(audioSystem.mixer().GetFloat("musicVol", db));
    EXPECT_EQ(db, -30);
}

TEST_F(FrontEndTest, ClicksPlayFromTheStartAndMusicRestartsAtEverySceneLoad) {
    Boot();
    AudioManager* first = &audio();
    EXPECT_TRUE(audio().music->isPlaying()) << "the menu's own load starts the music";
    audio().PlayButtonClickSound();
    h.Frames(2);  // a sound begins at the first update after Play
    EXPECT_GT(audio().buttonClick->time(), 0);
    audio().PlayButtonClickSound();
    EXPECT_TRUE(audio().buttonClick->isPlaying());
    EXPECT_EQ(audio().buttonClick->time(), 0) << "a click during a click starts it again";
    audio().PlayButtonClickErrorSound();
    EXPECT_TRUE(audio().buttonClickError->isPlaying());
    h.Seconds(0.5);
    // Stopped by hand, so music playing after the load can only have been started by the load.
    audio().music->Stop();
    LoadRace();
    EXPECT_TRUE(audio().music->isPlaying());
    LoadMenu();
    EXPECT_EQ(&audio(), first) << "the menu's copy removes itself";
}

// A change of scene fades the old track out under the new one instead of cutting it.
TEST_F(FrontEndTest, MusicFadesAcrossASceneLoad) {
    Boot();
    h.Seconds(1.5);
    AudioSource* music = audio().music;
    ASSERT_TRUE(music->isPlaying());
    EXPECT_EQ(music->volume, 1) << "the menu's own track has faded in";
    // Clip and time are read before the load because this source then takes the new track, while
    // the old one goes on in a child object named FadingMusic.
    const auto oldClip = music->clip;
    const float oldTime = music->time();
    LoadRace();
    AudioSource* old = audio().transform()->Find("FadingMusic")->gameObject->GetComponent<AudioSource>();
    ASSERT_TRUE(old);
    EXPECT_TRUE(old->isPlaying());
    EXPECT_EQ(old->clip, oldClip);
    EXPECT_NEAR(old->time(), oldTime, 0.05f) << "the old track goes on where it was";
    EXPECT_EQ(music->volume, 0);
    EXPECT_TRUE(music->isPlaying());
    h.Seconds(0.5);
    // The fade takes one second, so halfway through one volume has risen from 0 to 0.5 and the
    // other has fallen from 1 to 0.5.
    EXPECT_NEAR(music->volume, 0.5f, 0.02f);
    EXPECT_NEAR(old->volume, 0.5f, 0.02f);
    // This makes 1.1 s since the load, just past the end of the fade.
    h.Seconds(0.6);
    EXPECT_FALSE(old->isPlaying());
    EXPECT_EQ(music->volume, 1);
}

}  // namespace
}  // namespace qv::test
