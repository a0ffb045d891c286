/*
 * Steps small visual components through simulated time and compares what they leave on transforms,
 * materials, colours and meshes with values worked out by hand. The shared fixture loads an empty
 * scene; a test adds its objects, runs frames of a quarter second and reads the result. Where
 * activation needs filled fields, the object is configured while inactive, or switched off and on
 * afterwards. The quality tests run no frames: they set the player's level first, then check what
 * activation chose.
 */
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <ostream>

#include <glm/gtc/quaternion.hpp>
#include <gtest/gtest.h>

#include "engine/app/Harness.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/platform/PlayerPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/MeshBuilder.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "fx/ChangeMesh.h"
#include "fx/ColorPulse.h"
#include "fx/ControlSoundEffect.h"
#include "fx/LookAtCamera.h"
#include "fx/MaterialFlow.h"
#include "fx/PulsateGameObj.h"
#include "fx/RearMirrorGo.h"
#include "fx/ReflectionGo.h"
#include "fx/Rotator.h"
#include "fx/TranslateBackForth.h"
#include "fx/WaterGo.h"
#include "state/SaveHelper.h"
#include "state/SaveManager.h"

namespace qv {
namespace {

constexpr double kStep = 0.25;  // seconds a frame: quarters make the expected values exact

// One empty loaded scene on a quarter-second step, with a player record in a store of its own.
class VisualBehaviours : public ::testing::Test {
protected:
    VisualBehaviours() {
        // mkdtemp replaces the XXXXXX in place, so it needs this writable string, which then holds
        // the real path.
        std::string pattern = (std::filesystem::temp_directory_path() / "qv-fx-XXXXXX").string();
        dir_ = mkdtemp(pattern.data()) ? pattern : std::string();
        PlayerPrefs::Open(dir_);
        SaveHelper::hash = std::string(125, '#');
        Log::SetQuiet(true);
        Time::Reset();
        h.world().RegisterScene(0, "Test", [](Scene&) {});
        h.LoadNow(0);
        // Created last, when the store and passphrase are set and the empty scene is loaded to
        // receive it.
        save = GameObject::Create("SaveManager")->AddComponent<SaveManager>();
    }
    // Member h is destroyed after this body, so the world ends with the store already closed. The
    // error_code overload keeps a failed removal from throwing out of a destructor, which would
    // end the test process.
    ~VisualBehaviours() override {
        Log::SetQuiet(false);
        PlayerPrefs::Close();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
        Time::Reset();
    }

    Harness h{{.fixedStep = kStep}};
    SaveManager* save = nullptr;

private:
    std::filesystem::path dir_;
};

TEST_F(VisualBehaviours, ControlSoundEffectDropsThePitchAtAnySpeedButNormal) {
    auto* sound = GameObject::Create("Sound")->AddComponent<AudioSource>();
    auto* control = sound->gameObject->AddComponent<ControlSoundEffect>();
    control->soundEffect = sound;
    // Naming std::pair in the first element lets the others be plain braces. 0.99 shows there is
    // no tolerance around 1, 0 that the pitch is set even while game time stands still, and the
    // final 1.0 that it recovers from 0.3.
    for (const auto& [scale, pitch] : {std::pair{0.99f, 0.3f}, {0.0f, 0.3f}, {0.1f, 0.3f}, {1.0f, 1.0f}}) {
        Time::timeScale = scale;
        h.Frames(1);
        EXPECT_FLOAT_EQ(sound->pitch, pitch) << "time scale " << scale;
    }
}

TEST_F(VisualBehaviours, MaterialFlowWrapsALeftwardOffsetAtMinusOneOnly) {
    auto* flow = GameObject::Create("MaterialFlow")->AddComponent<MaterialFlow>();
    auto left = Material::Create("Left", glm::vec4(1));
    auto right = Material::Create("Right", glm::vec4(1));
    left->mainTextureOffset.y = 0.4f;
    flow->mats = {left, right};
    // Speeds pair with mats by index, in offset units a second: -0.5 * 0.25 s = -0.125 a frame for
    // the left one, so seven frames give -0.875.
    flow->speeds = {-0.5f, 0.5f};
    h.Frames(1);
    EXPECT_FLOAT_EQ(left->mainTextureOffset.x, -0.125f);
    EXPECT_FLOAT_EQ(left->mainTextureOffset.y, 0.4f) << "the vertical offset is kept";
    h.Frames(6);  // 1.75 s
    EXPECT_FLOAT_EQ(left->mainTextureOffset.x, -0.875f);
    h.Frames(1);  // 2 s: reaches -1 and starts over
    EXPECT_FLOAT_EQ(left->mainTextureOffset.x, 0.0f);
    EXPECT_FLOAT_EQ(right->mainTextureOffset.x, 1.0f);
    h.Frames(8);
    EXPECT_FLOAT_EQ(right->mainTextureOffset.x, 2.0f) << "a rightward offset never wraps";
}

TEST_F(VisualBehaviours, MaterialFlowKeepsOneInstanceAcrossSceneLoads) {
    auto* first = GameObject::Create("MaterialFlow")->AddComponent<MaterialFlow>();
    h.LoadNow(0);
    GameObject::Create("MaterialFlow")->AddComponent<MaterialFlow>();
    h.Frames(1);
    EXPECT_EQ(MaterialFlow::instance, first);
}

TEST_F(VisualBehaviours, TranslateBackForthRunsThereAndBackOncePerTwoSeconds) {
    auto* slider = GameObject::Create("Slider")->AddComponent<TranslateBackForth>();
    // Cases must be in rising time order, because the loop below only steps forward. Each leg
    // takes one second, so 0.5 s is halfway to 4, and 3 s repeats the position of 1 s.
    const struct {
        double at;
        glm::vec3 where;
    } cases[] = {{0, {0, 0, 0}}, {0.5, {2, 2, 2}}, {1, {4, 4, 4}}, {1.5, {2, 2, 2}}, {2, {0, 0, 0}}, {3, {4, 4, 4}}};
    for (const auto& c : cases) {
        while (Time::timeAsDouble() < c.at) h.Frames(1);
        // At time 0 the loop runs no frame, so this direct call places the slider. Later it comes
        // on top of the frames' own updates, so a slider that added a step per call would
        // overshoot.
        slider->Update();  // the position for this moment's game time
        const glm::vec3 p = slider->transform()->localPosition;
        EXPECT_NEAR(p.x, c.where.x, 1e-4) << c.at;
        EXPECT_NEAR(p.z, c.where.z, 1e-4) << c.at;
    }
}

TEST_F(VisualBehaviours, RotatorTurnsThirtyDegreesASecondPerUnitAboutItsOwnAxis) {
    GameObject* go = GameObject::Create("Spinner");
    go->transform->SetLocalEulerAngles({90, 0, 0});  // its own up is no longer the world's
    go->AddComponent<Rotator>()->y = 1;
    const glm::quat start = go->transform->localRotation;
    h.Frames(4);
    // Undoing the start rotation on the left leaves the turn in the object's own frame. Four
    // frames are one second, hence 30 degrees. A turn about the world's vertical would come out
    // along z here, with axis.y at 0.
    const glm::quat turned = glm::inverse(start) * go->transform->localRotation;
    EXPECT_NEAR(glm::degrees(glm::angle(turned)), 30.0f, 1e-3);
    const glm::vec3 axis = glm::axis(turned);
    EXPECT_NEAR(axis.y, 1.0f, 1e-4) << "about the object's own vertical axis";
}

TEST_F(VisualBehaviours, LookAtCameraFacesTheMainCameraWhenLeftEmpty) {
    GameObject* camGo = GameObject::Create("MainCamera");
    camGo->AddComponent<Camera>();
    camGo->transform->localPosition = {10, 0, 0};
    GameObject* sign = GameObject::Create("Sign");
    auto* look = sign->AddComponent<LookAtCamera>();
    h.Frames(1);
    ASSERT_EQ(look->cam, camGo->transform);
    const glm::vec3 forward = sign->transform->forward();
    EXPECT_NEAR(forward.x, 1.0f, 1e-4);
    camGo->transform->localPosition = {0, 0, -10};
    h.Frames(1);
    EXPECT_NEAR(sign->transform->forward().z, -1.0f, 1e-4);
}

TEST_F(VisualBehaviours, ChangeMeshSwapsAfterItsDelayAndStartsOverWhenActivatedAgain) {
    auto whole = MeshBuilder::Box({1, 1, 1});
    auto broken = MeshBuilder::Box({2, 2, 2});
    GameObject* go = GameObject::Create("Crate");
    auto* renderer = go->AddComponent<MeshRenderer>();
    auto* change = go->AddComponent<ChangeMesh>();
    change->meshFilter = renderer;
    change->meshes = {whole, broken};
    change->delay = 1;
    // Switching off and on restarts the component now that its fields are filled.
    go->SetActive(false);
    go->SetActive(true);
    EXPECT_EQ(renderer->mesh, whole);
    h.Frames(2);
    go->SetActive(false);  // before the delay: the swap is dropped
    go->SetActive(true);
    // A timer left from the first activation would reach 1.25 s here and would have swapped the
    // mesh. The two frames after the check bring the new timer to 1.25 s, past its 1 s delay.
    h.Frames(3);
    EXPECT_EQ(renderer->mesh, whole) << "0.75 s since it started over";
    h.Frames(2);
    EXPECT_EQ(renderer->mesh, broken);
}

TEST_F(VisualBehaviours, PulsateGameObjSwellsAndShrinksBetweenItsBounds) {
    GameObject* go = GameObject::Create("Badge");
    auto* pulse = go->AddComponent<PulsateGameObj>();
    h.Frames(1);
    EXPECT_FLOAT_EQ(pulse->currentRatio, 1.125f);
    // The flag gives the direction of the next phase, not the current one: it is already false
    // while the ratio still climbs from 1.125 to 1.25. A frame moves the ratio by 0.125.
    EXPECT_FALSE(pulse->grow);
    h.Frames(1);
    EXPECT_FLOAT_EQ(go->transform->localScale.x, 1.25f);
    h.Frames(2);
    EXPECT_FLOAT_EQ(go->transform->localScale.x, 1.0f) << "back down 0.5 s later";

    pulse->currentRatio = 1.25f;  // starting at the upper bound: the first frame shrinks
    pulse->grow = false;
    h.Frames(1);
    EXPECT_TRUE(pulse->grow);
    EXPECT_FLOAT_EQ(pulse->currentRatio, 1.125f);
}

TEST_F(VisualBehaviours, ColorPulseFadesBothWaysOnItsOwnPictureAndLabel) {
    Image* image = UiFactory::CreateImage("Glow", UiFactory::CreateCanvas()->transform(), glm::vec4(1));
    auto* pulse = image->gameObject->AddComponent<ColorPulse>();
    pulse->colors = {{0, 0, 0, 1}, {1, 1, 1, 1}};
    image->gameObject->SetActive(false);
    image->gameObject->SetActive(true);
    EXPECT_EQ(pulse->image, image);
    EXPECT_EQ(pulse->text, nullptr) << "a missing label is left out";
    h.Frames(2);  // half a second into the one-second fade up
    EXPECT_NEAR(image->color.r, 0.5f, 1e-5);
    h.Frames(3);  // at the top, then a quarter of the way down
    EXPECT_NEAR(image->color.r, 0.75f, 1e-5);
    h.Frames(3);
    EXPECT_NEAR(image->color.r, 0.0f, 1e-5);
    image->gameObject->SetActive(false);
    // The colour is back at the bottom here, so a fade still running would reach 0.75 within the
    // three frames.
    const glm::vec4 held = image->color;
    h.Frames(3);
    EXPECT_EQ(image->color, held) << "deactivation stops the fades";
}

TEST_F(VisualBehaviours, ColorPulseOfNoLengthAlternatesFrameByFrame) {
    GameObject* go = GameObject::Create("Blink");
    Text* text = go->AddComponent<Text>();
    auto* pulse = go->AddComponent<ColorPulse>();
    pulse->colors = {{1, 0, 0, 1}, {0, 0, 1, 1}};
    pulse->transitionTime = 0;
    go->SetActive(false);
    go->SetActive(true);
    // No frame has run yet: activation itself lands on the second colour. A fade of zero length
    // still lasts one frame, so the colours alternate instead of looping without end.
    EXPECT_EQ(text->color, pulse->colors[1]);
    h.Frames(1);
    EXPECT_EQ(text->color, pulse->colors[0]);
}

struct QualityCase {
    int level;
    bool richWater;
    bool mirror;
    bool reflection;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in QualityCase's namespace.
void PrintTo(const QualityCase& c, std::ostream* os) { *os << "level " << c.level; }

class QualityBehaviours : public VisualBehaviours, public ::testing::WithParamInterface<QualityCase> {};

TEST_P(QualityBehaviours, DecideOnActivationFromThePlayersLevel) {
    const QualityCase& c = GetParam();
    save->state->qualityLev = c.level;
    auto plain = Material::Create("Plain", glm::vec4(1));
    auto rich = Material::Create("Rich", glm::vec4(1));
    GameObject* water = GameObject::Create("Water");
    water->SetActive(false);
    auto* w = water->AddComponent<WaterGo>();
    w->meshRenderer = water->AddComponent<MeshRenderer>();
    w->waterMats = {plain, rich};
    GameObject* mirror = GameObject::Create("RearMirror");
    // This object is already active, so the component decides without a further activation and
    // switches its own object off when the level is too low.
    mirror->AddComponent<RearMirrorGo>();
    GameObject* reflection = GameObject::Create("Reflection");
    reflection->AddComponent<ReflectionGo>();
    water->SetActive(true);
    EXPECT_EQ(w->meshRenderer->sharedMaterial, c.richWater ? rich : plain);
    EXPECT_EQ(mirror->activeSelf(), c.mirror);
    EXPECT_EQ(reflection->activeSelf(), c.reflection);
}

// Levels 2 and 3 straddle the step for rich water and the mirror, 3 and 4 the one for the
// reflection.
INSTANTIATE_TEST_SUITE_P(Levels, QualityBehaviours,
                         ::testing::Values(QualityCase{0, false, false, false}, QualityCase{2, false, false, false},
                                           QualityCase{3, true, true, false}, QualityCase{4, true, true, true}));

}  // namespace
}  // namespace qv
