/*
 * Covers the two additions to the basic mode: a component that turns swinging hands into the run
 * multiplier, and a variant that glides along the path without stopping at waypoints. The run
 * tests put Telepath_Run beside a plain Telepath and move the hands in the rig frame by frame. The
 * glide tests have the scene create a Telepath_Smooth in place of the plain mode and watch the
 * play space move. A last test, on the plain mode, checks the texture offset of the preview line.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/render/Material.h"
#include "engine/scene/Time.h"
#include "packages/locomotion-telepath/Telepath_Run.h"
#include "packages/locomotion-telepath/Telepath_Smooth.h"
#include "packages/locomotion-telepath/testing/TelepathTestScene.h"

using Engine::Vector3;
using Verrin::Input::InputSource;
using Verrin::Locomotion::Telepath;
using Verrin::Locomotion::Telepath_Run;
using Verrin::Locomotion::Telepath_Smooth;
using Verrin::Locomotion::Tests::TelepathScene;

namespace {

// Telepath_Run sits on the same object as the mode and writes its run multiplier, so the tests
// read the result from the Telepath.
class TelepathRunTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<TelepathScene>();
        run = scene->telepath->sceneObject().AddComponent<Telepath_Run>();
        run->SetUserInfo(scene->user);
        scene->Step();
    }
    // Swings count only while the mode is in use, so a test that expects a multiplier above zero
    // has to start drawing first.
    void StartDrawing() {
        scene->AimAt(scene->Foot());
        scene->telepath->StartLocomoting(*scene->controller, InputSource::RightHand);
    }
    // Swings the hands back and forth along x at the given speeds (m/s), one frame of 0.02 s each.
    void Swing(int frames, float leftSpeed, float rightSpeed) {
        for (int i = 0; i < frames; ++i) {
            // The sign comes from a counter kept in the fixture, so the alternation carries on
            // from one Swing call to the next and the hands do not drift away. At 3 m/s a hand
            // moves 0.06 m each frame.
            const float sign = (frame++ % 2 == 0) ? 1.0f : -1.0f;
            auto& l = scene->leftHand->transform();
            auto& r = scene->rightHand->transform();
            l.SetLocalPosition(l.localPosition() + Vector3(sign * leftSpeed * 0.02f, 0, 0));
            r.SetLocalPosition(r.localPosition() + Vector3(sign * rightSpeed * 0.02f, 0, 0));
            scene->Step();
        }
    }

    std::unique_ptr<TelepathScene> scene;
    Telepath_Run* run = nullptr;
    int frame = 0;
};

TEST_F(TelepathRunTest, BothHandsSwingingRaiseTheRunMultiplierTowardTheirScaledAverage) {
    StartDrawing();
    // After 400 frames 0.98^400, about 0.0003 of the gap, is left, far inside the tolerance.
    Swing(400, 3.0f, 3.0f);
    // Goal 3 x 1.3; each frame closes 1 x 0.02 of the gap.
    EXPECT_NEAR(scene->telepath->RunSpeedMultiplier(), 3.9f, 0.05f);

    // One hand still: once its samples have aged out, the multiplier falls by 2% a frame.
    Swing(40, 3.0f, 0.0f);
    const float before = scene->telepath->RunSpeedMultiplier();
    Swing(1, 3.0f, 0.0f);
    EXPECT_NEAR(scene->telepath->RunSpeedMultiplier(), before * 0.98f, 1e-4f);
    // 0.98^300 is about 0.002, so even from 3.9 less than 0.01 would remain.
    Swing(300, 3.0f, 0.0f);
    EXPECT_LT(scene->telepath->RunSpeedMultiplier(), 0.02f);
}

TEST_F(TelepathRunTest, ASingleSampleIsClampedToTheMaximum) {
    run->timeToAvgSamples = 0.0f; // only this frame's sample counts
    run->lerpSpeed = 100.0f;      // and the multiplier jumps to its goal
    StartDrawing();
    // A frame with still hands gives the next sample a position to measure from.
    Swing(1, 0.0f, 0.0f);
    // 40 m/s moves each hand 0.8 m in the frame; the sample is cut to 10 before the factor 1.3
    // applies, which gives 13 and not 52.
    Swing(1, 40.0f, 40.0f);
    EXPECT_NEAR(scene->telepath->RunSpeedMultiplier(), 10.0f * 1.3f, 1e-3f);
}

TEST_F(TelepathRunTest, OnlyHandsSwingingInTheRigCountAsRunning) {
    // The hands moved while the mode was idle: the first sample spans one frame, not the idle time.
    scene->Step();
    scene->leftHand->transform().SetLocalPosition(Vector3(-0.25f, 1.2f, 0.3f));
    scene->rightHand->transform().SetLocalPosition(Vector3(0.25f, 1.2f, 0.3f));
    scene->Step();
    StartDrawing();
    scene->Step();
    EXPECT_EQ(scene->telepath->RunSpeedMultiplier(), 0.0f);
    // Still hands in a rig that snaps 10 degrees and slides 5 cm a frame: well over 1.5 m/s in world space.
    auto& rig = scene->playSpace->transform();
    // The slide alone is 0.05 m / 0.02 s = 2.5 m/s. The hands keep their local positions, so
    // speeds measured inside the rig stay at zero.
    for (int i = 0; i < 50; ++i) {
        rig.SetRotation(rig.rotation() * Engine::Quaternion::AngleAxis(10.0f, Vector3::up()));
        rig.SetPosition(rig.position() + Vector3(0, 0, 0.05f));
        scene->Step();
    }
    // Without this the zero below would prove nothing, since an idle mode has a zero multiplier
    // anyway.
    ASSERT_TRUE(scene->telepath->IsUserMoving());
    EXPECT_EQ(scene->telepath->RunSpeedMultiplier(), 0.0f);
}

TEST_F(TelepathRunTest, TheMultiplierIsZeroWhileTheModeIsIdle) {
    // A value set from outside must not survive either: the component writes zero over it, however
    // fast the hands swing.
    scene->telepath->SetRunSpeedMultiplier(2.0f);
    Swing(20, 3.0f, 3.0f);
    EXPECT_EQ(scene->telepath->RunSpeedMultiplier(), 0.0f);
    EXPECT_EQ(run->PreviousRunSpeed(), 0.0f);
}

// Handed to the scene as its way of creating the mode, so the variant gets the same user, lines
// and markers as a plain Telepath.
Telepath* AddSmooth(Engine::SceneObject& object) { return object.AddComponent<Telepath_Smooth>(); }

class TelepathSmoothTest : public ::testing::Test {
protected:
    void SetUp() override {
        scene = std::make_unique<TelepathScene>(&AddSmooth);
        // The cast is valid because this scene's mode was created by AddSmooth.
        smooth = static_cast<Telepath_Smooth*>(scene->telepath);
        smooth->ApplyHapticFeedback.Add(Engine::Delegate<void(int, InputSource, bool, float)>::FromLambda(
            this, [this](int force, InputSource source, bool hasDuration, float duration) {
                haptics.push_back({force, source, hasDuration, duration});
            }));
    }
    // Draws a path straight ahead (+z) of the given length and releases it.
    void DrawAhead(float length) {
        const Vector3 start = scene->Foot();
        scene->AimAt(start);
        smooth->StartLocomoting(*scene->controller, InputSource::RightHand);
        const int steps = static_cast<int>(std::ceil(length / 0.1f));
        for (int i = 1; i <= steps; ++i) {
            scene->AimAt(start + Vector3(0, 0, length * static_cast<float>(i) / static_cast<float>(steps)));
            scene->Step();
        }
        // Cleared before the release and not after it, so the first entry left is the pulse of the
        // release itself.
        haptics.clear(); // drawing has feedback of its own
        smooth->StopLocomoting(*scene->controller, InputSource::RightHand);
    }
    // The glide moves the play space, so progress is measured there and not at the head.
    Vector3 RootPosition() const { return scene->playSpace->transform().position(); }

    struct Haptic {
        int force;
        InputSource source;
        bool hasDuration;
        float duration;
    };
    std::unique_ptr<TelepathScene> scene;
    Telepath_Smooth* smooth = nullptr;
    std::vector<Haptic> haptics;
};

TEST_F(TelepathSmoothTest, ReleaseGlidesAlongThePathWithoutWaitingAndTicksEveryQuarterMetre) {
    // One metre per second makes the numbers simple: 0.02 m a frame, so 3 m take about 150 frames.
    smooth->DashSpeed = 1.0f;
    const Vector3 start = RootPosition();
    DrawAhead(3.0f);
    ASSERT_GE(smooth->pathKeypoints().size(), 3u);
    ASSERT_TRUE(smooth->IsDashing()) << "gliding starts at the release";
    ASSERT_EQ(haptics.size(), 1u);
    EXPECT_EQ(haptics[0].force, 1500);
    EXPECT_EQ(haptics[0].source, InputSource::Any);
    EXPECT_TRUE(haptics[0].hasDuration);
    EXPECT_FLOAT_EQ(haptics[0].duration, 0.1f);

    // Every frame moves: the waypoints are passed, never waited at.
    int frames = 0;
    Vector3 previous = RootPosition();
    while (smooth->IsUserTransitioning() && frames < 1000) {
        scene->Step();
        ++frames;
        // The mode can leave the glide within a step, and such a frame need not move the rig, so
        // only frames still gliding are checked.
        if (smooth->IsDashing()) {
            ASSERT_GT(Vector3::Distance(previous, RootPosition()), 0.0f) << "frame " << frames;
        }
        previous = RootPosition();
    }
    EXPECT_FALSE(smooth->IsUserMoving());
    EXPECT_TRUE(smooth->pathKeypoints().empty()) << "the mode resets at the end";
    const float glided = RootPosition().z - start.z;
    EXPECT_NEAR(glided, 3.0f, 0.15f);
    // The time taken equals distance over speed, which leaves no room for a wait at any waypoint.
    EXPECT_NEAR(static_cast<float>(frames) * 0.02f, glided / smooth->DashSpeed, 0.1f);

    ASSERT_GE(haptics.size(), 2u);
    EXPECT_EQ(haptics.back().force, 600);
    int ticks = 0;
    // Skips the first entry, the release pulse of the same force, and the last, the closing pulse
    // of 600.
    for (std::size_t i = 1; i + 1 < haptics.size(); ++i)
        if (haptics[i].force == 1500) ++ticks;
    // A tick once more than 0.25 m have gathered: 0.26 m per tick at 0.02 m a frame, about 4 per metre.
    EXPECT_NEAR(static_cast<float>(ticks), glided / 0.26f, 1.0f);
}

TEST_F(TelepathSmoothTest, RunMultiplierSpeedsTheGlideByAQuarter) {
    smooth->DashSpeed = 1.0f;
    // Both slow-downs are switched off so that nothing but the multipliers below affects the
    // distance.
    smooth->SlowSpeedOnGazeAway = false;
    smooth->SlowSpeedOnMovement = false;
    DrawAhead(3.0f);
    // Set after the path is drawn, so the drawing itself runs at scale 1. The one measured frame
    // should then cover 0.09 m.
    smooth->SetRunSpeedMultiplier(2.0f);
    smooth->SetGlobalSpeedMultiplier(2.0f);
    scene->user->SetScale(1.5f);
    const Vector3 before = RootPosition();
    scene->Step();
    // Factor 2 x 0.25 + 1, times dash speed, global multiplier, user scale and the frame.
    EXPECT_NEAR(Vector3::Distance(before, RootPosition()), 1.5f * 1.0f * 2.0f * 1.5f * 0.02f, 1e-4f);
}

TEST_F(TelepathSmoothTest, ABlockedGlideHaltsWithAWarningAndGoesOnAfterTheCoolDown) {
    auto* normal = new Engine::Material();
    auto* warning = new Engine::Material();
    smooth->NormalPathLine = normal;
    smooth->WarningPathLine = warning;
    smooth->DashSpeed = 1.0f;
    DrawAhead(3.2f);
    for (int i = 0; i < 500 && smooth->indexOfNextKeypoint() < 2; ++i) scene->Step();
    ASSERT_EQ(smooth->indexOfNextKeypoint(), 2);

    // Something now stands just ahead of the feet.
    Engine::NavMeshData* blocked = scene->BlockAheadOfTheFeet();
    // One frame lets the glide notice the obstacle; the position taken after it must then hold
    // exactly for the next 10 frames.
    scene->Step();
    const Vector3 halted = RootPosition();
    for (int i = 0; i < 10; ++i) scene->Step();
    EXPECT_TRUE(RootPosition() == halted);
    EXPECT_TRUE(smooth->IsDashing()) << "still gliding, only held up";
    EXPECT_TRUE(smooth->BlockedCross.Get()->activeSelf());
    EXPECT_EQ(smooth->PathLine.Get()->sharedMaterial(), warning);

    // Cleared: the warning goes at once, the glide waits out the cool-down from the last detection.
    Engine::NavMesh::Reset();
    // The original mesh goes back in, and the glide is expected to resume by itself, without
    // another press.
    Engine::NavMesh::AddNavMeshData(scene->mesh.Get());
    const float cleared = Engine::Time::unscaledTime();
    scene->Step();
    EXPECT_FALSE(smooth->BlockedCross.Get()->activeSelf());
    EXPECT_EQ(smooth->PathLine.Get()->sharedMaterial(), normal);
    while (RootPosition() == halted && Engine::Time::unscaledTime() < cleared + 2.0f) scene->Step();
    EXPECT_NEAR(Engine::Time::unscaledTime() - cleared, 0.5f, 0.05f);
    Engine::Object::DestroyImmediate(blocked);
    Engine::Object::DestroyImmediate(normal);
    Engine::Object::DestroyImmediate(warning);
}

TEST_F(TelepathSmoothTest, AReleaseWithoutAPathDoesNotGlide) {
    scene->AimAtSky();
    // The press and the frame find no ground, so the release has no path to glide along and must
    // not give the starting pulse either.
    smooth->StartLocomoting(*scene->controller, InputSource::RightHand);
    scene->Step();
    smooth->StopLocomoting(*scene->controller, InputSource::RightHand);
    EXPECT_FALSE(smooth->IsDashing());
    EXPECT_TRUE(haptics.empty());
}

class NextPathLineTest : public ::testing::Test {
protected:
    std::unique_ptr<TelepathScene> scene = std::make_unique<TelepathScene>();
};

TEST_F(NextPathLineTest, ThePreviewLineScrollsItsTextureByThePathLength) {
    Telepath* t = scene->telepath;
    auto* material = new Engine::Material();
    // An x scale other than 1 makes the check tell a scaled offset, 3.0, from the bare path
    // length, 1.5.
    material->SetMainTextureScale(Engine::Vector2(2.0f, 1.0f));
    t->NextPathLine.Get()->SetSharedMaterial(material);

    const Vector3 start = scene->Foot();
    scene->AimAt(start);
    t->StartLocomoting(*scene->controller, InputSource::RightHand);
    // The aim ends 2 m ahead, so one waypoint has been placed and the preview still runs on from
    // it.
    for (int i = 1; i <= 20; ++i) {
        scene->AimAt(start + Vector3(0, 0, 0.1f * static_cast<float>(i)));
        scene->Step();
    }
    ASSERT_EQ(t->pathKeypoints().size(), 2u) << "one waypoint 1.5 m ahead";
    // Read again from the line after drawing, because the offset is put on the material in use
    // there and not on the one assigned above.
    const Engine::Material* drawn = t->NextPathLine.Get()->sharedMaterial();
    ASSERT_NE(drawn, nullptr);
    // Path length 1.5 m times the texture's x scale of 2.
    EXPECT_NEAR(drawn->mainTextureOffset().x, 3.0f, 0.05f);
    EXPECT_EQ(drawn->mainTextureOffset().y, 0.0f);
    EXPECT_TRUE(material->mainTextureOffset() == Engine::Vector2(0, 0)) << "the shared asset is left as it was";
    Engine::Object::DestroyImmediate(material);
}

} // namespace
