/*
 * Drives the smooth movement handler with a test stick and records what it asks of the locomotion
 * mode beside it. A stick change reaches the handler at once, and the handler then requests a move
 * on each frame while the stick is held, steering by the head or the left hand of a loaded user
 * rig. The fixture's container supplies the stick, user and pause manager, so the tests act on the
 * same instances the handler was injected with. Frames must run before moves are read, and taking
 * the moves empties the record.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "InstallerTestSupport.h"
#include "engine/di/DiContainer.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/HeadsetFixture.h"
#include "game/flow/TimeScale.h"
#include "game/flow/installers/rig/SmoothMovementInputHandler.h"
#include "game/flow/pausing/PauseManager.h"
#include "packages/common/transforms/ITransform.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/input-monitor/Monitor_HapticsExecutor.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/actions/testing/InputActionTestSupport.h"
#include "packages/input/haptics/IHapticsExecutor.h"
#include "packages/locomotion/ILocomotion.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace SmoothMovementInputHandlerTests {

using namespace InstallerTest;
using Engine::Quaternion;
using Engine::Vector2;
using Engine::Vector3;
using Verrin::Input::InputSource;
using Verrin::WildWeave::PauseManager;
using Verrin::WildWeave::SmoothMovementInputHandler;

namespace {

// A smooth mode that records each move vector it is handed and the hand it came from.
class RecordingMode final : public Engine::SceneComponent, public Verrin::Locomotion::ILocomotion {
public:
    // The vector is copied out as a value, so it can be checked after the call that delivered it
    // has ended.
    struct Move {
        Vector3 vector;
        InputSource source;
    };
    float RunSpeedMultiplier() const override { return runSpeed; }
    void SetRunSpeedMultiplier(float value) override { runSpeed = value; }
    float GlobalSpeedMultiplier() const override { return 1.0f; }
    void SetGlobalSpeedMultiplier(float) override {}
    bool IsContinuous() const override { return true; }
    void Reset() override {}
    // The handler passes its move vector as the position of the controller transform, so reading
    // that position gives the vector.
    void StartLocomoting(Verrin::Common::ITransform& controller, InputSource source) override {
        moves.push_back({controller.position(), source});
    }
    void StopLocomoting(Verrin::Common::ITransform&, InputSource) override {}

    // Swapping leaves the record empty, so each call returns just the moves since the one before.
    std::vector<Move> Take() {
        std::vector<Move> out;
        out.swap(moves);
        return out;
    }

    std::vector<Move> moves;
    // Starts above zero so that a test can see the sprint's end set it to zero.
    float runSpeed = 2.0f;
};

class SmoothMovementTest : public InstallerFixture {
protected:
    void SetUp() override {
        InstallerFixture::SetUp();
        Engine::SceneManager::CreateScene("Level");
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);
        // The head looks along +z; the left hand points along +x, pitched 60 degrees down.
        rig.left->transform().SetRotation(Quaternion::Euler(60.0f, 90.0f, 0.0f));
        container = Engine::DI::DiContainer::Create();
        // Bound under the id of the smooth position action; the tests move this same object to
        // play the user's thumb.
        container->Bind<Verrin::Input::IInputAction_Vector2>().WithId(Verrin::Input::InputActionIds::SmoothPosition).FromInstance(stick);
        container->Bind<Verrin::Scene::User::UserInfo>().FromInstance(user);
        container->Bind<Verrin::WildWeave::TimeScale>().AsTransient();
        container->Bind<Verrin::Input::IHapticsExecutor>().To<Verrin::Input::Monitor_HapticsExecutor>().AsSingle();
        // Cached, so the manager a test resolves is the one the handler listens to.
        container->Bind<PauseManager>().AsCached();
    }

    // The handler on the mode's object, injected before it wakes.
    SmoothMovementInputHandler* MakeHandler(bool headController = false, bool sprinting = false) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Smooth Movement");
        // Kept inactive while the components are added and injected, since waking without the
        // stick or user would leave the handler unwired.
        object->SetActive(false);
        // Points at the newest mode. Objects from earlier calls stay in the scene and may still
        // hear the stick, but they record into their own modes.
        mode = object->AddComponent<RecordingMode>();
        auto* handler = object->AddComponent<SmoothMovementInputHandler>();
        handler->SetIsHeadController(headController);
        handler->SetIsSprinting(sprinting);
        container->Inject(*handler);
        object->SetActive(true);
        Frames(1); // Start
        return handler;
    }

    std::shared_ptr<Verrin::Scene::User::UserInfo> user = std::make_shared<Verrin::Scene::User::UserInfo>();
    Verrin::Scene::User::Testing::UserRig rig;
    std::shared_ptr<InputTest::TestVector2> stick = std::make_shared<InputTest::TestVector2>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    RecordingMode* mode = nullptr;
};

} // namespace

// Beyond 0.1 on either axis the stick moves the player along the steering part's flattened forward
// and its right; at 0.1 it does not.
TEST_F(SmoothMovementTest, TheStickMovesAlongTheSteeringPartBeyondItsDeadZone) {
    // The hand's yaw of 90 degrees turns forward to +x and right to -z, so a stick of (-0.5, -0.5)
    // gives (-0.5, 0, 0.5). Its pitch of 60 degrees leaves a horizontal forward only 0.5 long, yet
    // a full push must give length 1, so the flattened direction is normalised again.
    const struct {
        const char* name;
        bool headController;
        Vector2 stick;
        bool moves;
        Vector3 vector;
    } cases[] = {
        {"at the dead zone", false, {0.1f, 0.1f}, false, {}},
        {"just past it sideways", false, {0.11f, 0.0f}, true, {0.0f, 0.0f, -0.11f}},
        {"forward along the hand, flattened", false, {0.0f, 1.0f}, true, {1.0f, 0.0f, 0.0f}},
        {"back and left of the hand", false, {-0.5f, -0.5f}, true, {-0.5f, 0.0f, 0.5f}},
        {"forward along the head", true, {0.0f, 0.8f}, true, {0.0f, 0.0f, 0.8f}},
        {"right of the head", true, {0.3f, 0.0f}, true, {0.3f, 0.0f, 0.0f}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        MakeHandler(c.headController);
        stick->Set(InputSource::LeftHand, c.stick);
        // The stick is set once and held, so three moves show that the handler repeats the request
        // by itself.
        Frames(3);
        const auto moves = mode->Take();
        if (!c.moves) {
            EXPECT_TRUE(moves.empty());
        } else {
            ASSERT_EQ(moves.size(), 3u) << "one move each frame";
            HeadsetTest::ExpectNear(moves[0].vector, c.vector);
            EXPECT_EQ(moves[0].source, InputSource::LeftHand);
        }
        // Returning to rest ends the movement and gives the next case a fresh change to hear.
        stick->Set(InputSource::LeftHand, Vector2());
        Frames(1);
        EXPECT_TRUE(mode->Take().empty()) << "the stick at rest";
    }
}

// A forward of (0, -1, 0) has no horizontal part to normalise. The move is still requested, but
// with a zero vector and not with a division by zero in it.
TEST_F(SmoothMovementTest, AHandPointingStraightDownMovesNowhere) {
    MakeHandler();
    // Turned after the handler woke, so the direction must be read from the hand later than that.
    rig.left->transform().SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    stick->Set(InputSource::LeftHand, {0.0f, 1.0f});
    Frames(1);
    const auto moves = mode->Take();
    ASSERT_EQ(moves.size(), 1u);
    HeadsetTest::ExpectNear(moves[0].vector, Vector3::zero());
}

// A stick held through a pause does not move the player after the resume until it changes.
TEST_F(SmoothMovementTest, AResumeForgetsTheStickUntilItChanges) {
    MakeHandler(true);
    stick->Set(InputSource::LeftHand, {0.0f, 0.5f});
    Frames(1);
    EXPECT_EQ(mode->Take().size(), 1u);
    auto pause = container->Resolve<PauseManager>();
    const Verrin::Entities::ObjectKey menu(this);
    ASSERT_TRUE(pause->WantToPause(menu));
    // No frame runs between pausing and resuming, so a handler that merely polled the pause state
    // each frame would miss this pause.
    ASSERT_TRUE(pause->WantToResume(menu));
    Frames(3);
    EXPECT_TRUE(mode->Take().empty());
    // Differs from the held 0.5, which makes it a real change and starts the movement again.
    stick->Set(InputSource::LeftHand, {0.0f, 0.6f});
    Frames(1);
    EXPECT_EQ(mode->Take().size(), 1u);
}

// No frames run between the steps: the sprint ends inside the stick's change, not in the frame
// update.
TEST_F(SmoothMovementTest, ANearlyCentredStickEndsTheSprint) {
    SmoothMovementInputHandler* handler = MakeHandler(false, true);
    // At 0.2 long the stick is not yet near the centre, so the sprint and its speed remain.
    stick->Set(InputSource::LeftHand, {0.2f, 0.0f});
    EXPECT_TRUE(handler->IsSprinting());
    EXPECT_EQ(mode->runSpeed, 2.0f);
    stick->Set(InputSource::LeftHand, {0.1f, 0.1f}); // 0.141 long
    EXPECT_FALSE(handler->IsSprinting());
    EXPECT_EQ(mode->runSpeed, 0.0f);
    // The sprint is already over, so centring the stick further must leave this value alone.
    mode->runSpeed = 3.0f;
    stick->Set(InputSource::LeftHand, {0.0f, 0.0f});
    EXPECT_EQ(mode->runSpeed, 3.0f) << "only the sprint's end stops the run";
}

// Nor does a stick held while it is switched off (the locomotion object off while input is) move the
// player once it is on again.
TEST_F(SmoothMovementTest, ADisabledHandlerHearsNoStick) {
    SmoothMovementInputHandler* handler = MakeHandler();
    stick->Set(InputSource::LeftHand, {0.0f, 0.5f});
    Frames(1);
    EXPECT_EQ(mode->Take().size(), 1u);
    handler->SetEnabled(false);
    // This change arrives while the handler is off. Neither it nor the 0.5 heard earlier may
    // produce a move after enabling.
    stick->Set(InputSource::LeftHand, {0.0f, 1.0f});
    handler->SetEnabled(true);
    Frames(2);
    EXPECT_TRUE(mode->Take().empty());
}

} // namespace SmoothMovementInputHandlerTests
