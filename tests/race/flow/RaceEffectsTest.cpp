/*
 * Steps the camera shake, the tyre marks and the exploding car parts frame by frame through a
 * Harness, then reads back transforms, pool contents and rigidbody flags. Each fixture loads an
 * empty scene first and creates its objects by hand, so the test decides when a component becomes
 * active. The skid mark fixture takes its harness and pool from PoolFixture, while the other two
 * bring their own harness.
 */
#include "PoolFixture.h"
#include "engine/core/Time.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"
#include "race/flow/CameraShake.h"
#include "race/flow/CarExplodeParts.h"
#include "race/flow/SkidMarkManager.h"

namespace qv::test {
namespace {

class CameraShakeTest : public ::testing::Test {
protected:
    CameraShakeTest() {
        h.world().RegisterScene(0, "Test", [](Scene&) {});
        h.LoadNow(0);
        cam = GameObject::Create("Camera")->transform;
        cam->localPosition = rest;
        shake = GameObject::Create("Shake")->AddComponent<CameraShake>();
        shake->camTransform = cam;
        // camTransform is assigned only after AddComponent, so the object is switched off and on
        // to activate the shake again with its camera known.
        shake->gameObject->SetActive(false);
        shake->gameObject->SetActive(true);  // takes the rest position
    }

    // Member initialisers run before the constructor body, so the body can already use this value
    // although it is declared further down.
    const glm::vec3 rest{0.5f, 2, -4};
    Harness h;
    Transform* cam = nullptr;
    CameraShake* shake = nullptr;
};

TEST_F(CameraShakeTest, ShakesForOneRealSecondAtAnyTimeScaleAndComesBackExactly) {
    for (float scale : {1.0f, 0.1f}) {
        SCOPED_TRACE(testing::Message() << "time scale " << scale);
        Time::timeScale = scale;
        shake->Shake(1);
        EXPECT_NE(cam->localPosition, rest) << "the first offset comes in the frame of the call";
        int moved = 0;
        for (int frame = 0; frame < 70; ++frame) {
            h.Frames(1);
            if (cam->localPosition != rest) {
                ++moved;
                // Adding an offset to the rest position and subtracting it again rounds, hence the
                // small tolerance.
                EXPECT_LE(glm::length(cam->localPosition - rest), shake->shakeAmount + 1e-5f);
            }
        }
        // One real second is about 60 harness frames, give or take one. At scale 0.1 a shake
        // counted in game time would still be moving in all 70 frames and break the upper bound.
        EXPECT_GE(moved, 59);
        EXPECT_LE(moved, 61);
        EXPECT_EQ(cam->localPosition, rest);
    }
}

TEST_F(CameraShakeTest, AShakeOfZeroPutsTheCameraAtRestAtOnce) {
    // The camera starts away from rest and no frame is stepped, so the call itself has to write
    // the position.
    cam->localPosition = glm::vec3(9, 9, 9);
    shake->Shake(0);
    EXPECT_EQ(cam->localPosition, rest);
}

// A pool of skid marks that may grow, and a car with two tyres.
class SkidMarkTest : public PoolFixture {
protected:
    SkidMarkTest() {
        // The pool starts empty and grows on demand, so the size of its list tells how many marks
        // have been made. The frame that follows lets the pool do its first-frame work before
        // anything asks it for a mark.
        MakePool(0, true);
        h.Frames(1);
        skids = GameObject::Create("Car")->AddComponent<SkidMarkManager>();
        skids->skidMarkGo = templateGo;
        for (float x : {-1.0f, 1.0f}) {
            Transform* tyre = GameObject::Create("Tyre", skids->transform())->transform;
            tyre->localPosition = glm::vec3(x, 0.1f, 2);
            skids->skidMarkPos.push_back(tyre);
        }
    }
    int ActiveMarks() const {
        int n = 0;
        for (const Weak<GameObject>& m : pool->pooledObjectList) n += m->activeSelf() ? 1 : 0;
        return n;
    }

    SkidMarkManager* skids = nullptr;
};

TEST_F(SkidMarkTest, AZeroDurationLaysNoMark) {
    skids->AddSkidMarks(0);
    h.Frames(5);
    EXPECT_TRUE(pool->pooledObjectList.empty());
}

TEST_F(SkidMarkTest, HalfASecondLaysOneFlatMarkPerTyreEachFrameAndEachGoesAfterOneGameSecond) {
    skids->AddSkidMarks(0.5f);
    EXPECT_EQ(ActiveMarks(), 0) << "marking starts the frame after the call";
    int frames = 0;
    for (size_t laid = 0; frames < 40; ++frames) {
        h.Frames(1);
        const size_t now = pool->pooledObjectList.size();
        // Leaving here skips the increment, so frames ends as the number of frames that did lay
        // marks: 30 or 31 for half a second.
        if (now == laid) break;
        EXPECT_EQ(now - laid, 2u) << "frame " << frames;
        laid = now;
    }
    EXPECT_GE(frames, 30);
    EXPECT_LE(frames, 31);
    // The oldest mark is only about half a second old here, so none has expired yet.
    EXPECT_EQ(ActiveMarks(), 2 * frames);
    GameObject* first = pool->pooledObjectList[0].Get();
    EXPECT_EQ(first->transform->position(), glm::vec3(-1, 0.1f, 2));
    const glm::vec3 euler = first->transform->localEulerAngles();
    EXPECT_NEAR(euler.x, 90, 1e-3);
    EXPECT_NEAR(euler.y, 0, 1e-3);
    EXPECT_NEAR(euler.z, 0, 1e-3);
    // The first mark came in the first frame after the call, frames + 1 frames ago.
    h.Frames(60 - (frames + 1));
    // With frames at 30, 31 frames had run and 29 more make 60. The mark dates from the first of
    // them, so it is 59 frames old and still shows; the next frame completes its second.
    EXPECT_TRUE(first->activeSelf());
    h.Frames(1);
    EXPECT_FALSE(first->activeSelf());
    // The last marks were laid about half a second after the first, so 0.6 s outlasts them too.
    h.Seconds(0.6);
    EXPECT_EQ(ActiveMarks(), 0);
}

class CarExplodePartsTest : public ::testing::Test {
protected:
    CarExplodePartsTest() {
        h.world().RegisterScene(0, "Test", [](Scene&) {});
        h.LoadNow(0);
        h.loop().AddHook(FrameHook::TriggerContacts, [this] { physics.Step(); });
        body = GameObject::Create("ExplodeBody");
        // Switched off before the component is added, so that the first activation finds the lists
        // below already filled.
        body->SetActive(false);
        parts = body->AddComponent<CarExplodeParts>();
        for (int i = 0; i < 2; ++i) {
            GameObject* piece = GameObject::Create("Piece", body->transform);
            parts->parts.push_back(piece->transform);
            parts->positions.push_back(glm::vec3(i, 2, 0));
            parts->rotations.push_back(glm::vec3(0, 30.0f * i, 0));
            parts->rbs.push_back(piece->AddComponent<Rigidbody>());
        }
    }

    // Declared before the harness so that it is destroyed after it: the hook in the harness loop
    // calls into this object.
    PhysicsWorld physics;
    Harness h;
    GameObject* body = nullptr;
    CarExplodeParts* parts = nullptr;
};

TEST_F(CarExplodePartsTest, EachShowingStartsAtRestAndHandsThePiecesToPhysicsAfterOneFrame) {
    for (int showing = 0; showing < 2; ++showing) {
        SCOPED_TRACE(testing::Message() << "showing " << showing);
        body->SetActive(true);
        for (size_t i = 0; i < 2; ++i) {
            EXPECT_EQ(parts->parts[i]->localPosition, parts->positions[i]);
            EXPECT_NEAR(parts->parts[i]->localEulerAngles().y, parts->rotations[i].y, 1e-3);
            EXPECT_TRUE(parts->rbs[i]->isKinematic);
        }
        h.Frames(1);
        for (Rigidbody* rb : parts->rbs) EXPECT_FALSE(rb->isKinematic);
        h.Frames(20);
        EXPECT_LT(parts->parts[0]->localPosition.y, 2.0f) << "gravity takes over";
        body->SetActive(false);
        // No frame runs after the switch-off, so deactivation alone has to put the fallen piece
        // back and take it from physics.
        EXPECT_EQ(parts->parts[0]->localPosition, parts->positions[0]);
        EXPECT_TRUE(parts->rbs[0]->isKinematic);
    }
}

}  // namespace
}  // namespace qv::test
