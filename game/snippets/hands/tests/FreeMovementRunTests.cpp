/*
 * Moves the tracked hands frame by frame and checks the run speed that FreeMovementRun gives a
 * recording locomotion mode, then checks what a spells component finds and defaults to on
 * creation. In the speed cases Swing writes both hand positions into InputTracking and steps the
 * frame loop, and the case reads the result back from the mode. The last case needs neither the
 * fixture nor any frames.
 */
#include <gtest/gtest.h>

#include "engine/input/InputTracking.h"
#include "game/snippets/hands/ARHandTrackingSpells.h"
#include "game/snippets/hands/FreeMovementRun.h"
#include "game/snippets/hands/tests/HandSnippetsTestSupport.h"

namespace FreeMovementRunTests {

namespace {

using namespace SnippetsTest;
using Engine::InputTracking;
using Engine::XRNode;
using VERRIN::CODE::Snippets::FreeMovementRun;

class FreeMovementRunTest : public SnippetScene {
protected:
    // The mode and the run component share one object and both exist before it wakes; nothing else
    // here links the two.
    void SetUp() override {
        SnippetScene::SetUp();
        Engine::SceneObject* object = Inactive("Free Movement");
        mode = object->AddComponent<RecordingLocomotion>();
        run = object->AddComponent<FreeMovementRun>();
        object->SetActive(true);
    }
    // Frames of 0.02 s with each hand moving `leftStep` and `rightStep` metres, back and forth.
    void Swing(int frames, float leftStep, float rightStep) {
        for (int i = 0; i < frames; ++i) {
            // A hand's z flips between plus and minus half a step, so from the second frame on it
            // covers a whole step: 0.05 gives 0.025, then -0.025, which are 5 cm apart. The right
            // hand takes the opposite sign.
            const float sign = i % 2 == 0 ? 1.0f : -1.0f;
            InputTracking::SetLocalPosition(XRNode::LeftHand, {0, 1, sign * leftStep * 0.5f});
            InputTracking::SetLocalPosition(XRNode::RightHand, {0.4f, 1, -sign * rightStep * 0.5f});
            Engine::FrameLoop::Step(0.02f);
        }
    }

    RecordingLocomotion* mode = nullptr;
    FreeMovementRun* run = nullptr;
};

TEST_F(FreeMovementRunTest, BothHandsSwingingFastSpeedTheModeUpAndItSlowsWhenTheyStop) {
    // 5 cm per 0.02 s frame: 2.5 m/s per hand, a goal of 2.5 x 1.3.
    Swing(150, 0.05f, 0.05f);
    EXPECT_NEAR(mode->runSpeed, 3.25f, 0.1f);
    EXPECT_EQ(run->PreviousRunSpeed(), mode->runSpeed);

    // The hands go to z = 0 on the first of these frames and stay there, which leaves the rest of
    // the 1.2 s for the speed to die away.
    Swing(60, 0.0f, 0.0f);
    EXPECT_LT(mode->runSpeed, 0.01f);
}

TEST_F(FreeMovementRunTest, OneHandSwingingOrSlowSwingsLeaveItStill) {
    Swing(100, 0.05f, 0.0f);
    EXPECT_LT(mode->runSpeed, 0.01f);
    // 2 cm per frame: 1 m/s, below the 1.5 m/s needed.
    Swing(100, 0.02f, 0.02f);
    EXPECT_LT(mode->runSpeed, 0.01f);
}

TEST_F(FreeMovementRunTest, PausedFramesMeasureNoSpeed) {
    Verrin::Common::VerrinTime::SetPause(true);
    Swing(100, 0.05f, 0.05f);
    // The recorded speed starts at 0, so an exact comparison shows that the paused swings added
    // nothing.
    EXPECT_EQ(mode->runSpeed, 0.0f);
}

TEST(ARHandTrackingSpellsTest, FindsThePhoneHandTrackingOnItsObjectWhenCreated) {
    Engine::SceneObject* object = Engine::SceneObject::Create("Reality Hands");
    object->SetActive(false);
    // Added before the spells component, which looks for it as it is created; the object stays
    // inactive throughout.
    auto* tracking = object->AddComponent<Snippets::ARHandTracking>();
    auto* spells = object->AddComponent<Snippets::ARHandTrackingSpells>();
    EXPECT_EQ(spells->_handTracking.Get(), tracking);
    EXPECT_EQ(spells->_handDefaultDistance, 0.4f);
    EXPECT_EQ(spells->_stopAfterTrackingLossTime, 1.0f);
    EXPECT_EQ(Snippets::ARHandTrackingSpells::TowerSpellGrabDistance{}.Distance, 0.4f);
}

} // namespace

} // namespace FreeMovementRunTests
