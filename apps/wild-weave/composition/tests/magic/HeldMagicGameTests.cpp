// The held magic of the booted game with its real neighbours: the player's rig and hands from the
// rig template files, the real grab handler and grab input of the scripted headset, the body history,
// the shipped gather graph and settings, the particle system and the pause manager.
#include <gtest/gtest.h>

#include <vector>

#include "apps/wild-weave/composition/tests/magic/HeldMagicBoot.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/flow/pausing/PauseManager.h"
#include "game/magic/held/WildWeaveAirDrawing.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"

namespace HeldMagicGameTests {

using namespace HeldMagicBootTest;

namespace {

class HeldMagicGameTest : public HeldMagicBoot {
protected:
    // Every held particle within 5 cm of that point (the hand's own, where its energy effect follows it).
    void ExpectHeldAt(Vector3 point) const {
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(Held()->particleCount()));
        Held()->GetParticles(particles);
        for (const Engine::Particle& p : particles) EXPECT_LT(Vector3::Distance(p.position, point), 0.05f);
    }
};

TEST_F(HeldMagicGameTest, ClosingAnEmptyHandDuringTheGatherGestureFillsItWithParticles) {
    BootHeadset();
    Close(InputSource::RightHand, true);
    Frames(10);
    EXPECT_EQ(Held()->particleCount(), 0) << "a fist without the gesture";
    Close(InputSource::RightHand, false);
    Frames(2);
    // The snatch with an open hand.
    for (int i = 0; i < 5; ++i) {
        PlaceController(InputSource::RightHand, RightRest + Vector3(0.0f, 0.0f, 0.03f * static_cast<float>(i - 5)),
                        {0.0f, 0.0f, 1.5f});
        Frame();
    }
    Rest(InputSource::RightHand);
    Frames(5);
    EXPECT_EQ(Held()->particleCount(), 0) << "the gesture with an open hand";

    Gather(InputSource::RightHand);
    ASSERT_GT(GatherCount(), 0);
    EXPECT_EQ(Held()->particleCount(), GatherCount());
    ExpectHeldAt(user->RightHand()->Transform().position());
    EXPECT_FALSE(behavior->CanUserCast());
    Frames(30);
    EXPECT_EQ(Held()->particleCount(), GatherCount()) << "one gather per closing";
}

TEST_F(HeldMagicGameTest, AHandHoldingAnObjectGathersNothing) {
    BootHeadset();
    const auto grabHandler = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    // The tower's red ball, held up to the right hand.
    SceneObject* ball = HoldUpTheRedBall(grabHandler->Transform().position());
    ASSERT_NE(ball, nullptr);
    Frame();
    Gather(InputSource::RightHand);
    ASSERT_TRUE(grabHandler->IsGrabbing());
    EXPECT_TRUE(entities->RightHand.Has<WildWeave::HandIsBeingUsedComponent>());
    Frames(30);
    EXPECT_EQ(Held()->particleCount(), 0) << "the snatch closed on the ball";

    // Let go, the ball taken away, and a snatch at once: the hand was used too recently.
    Close(InputSource::RightHand, false);
    Frames(2);
    ASSERT_FALSE(grabHandler->IsGrabbing());
    Engine::Object::Destroy(ball);
    Frames(1);
    Gather(InputSource::RightHand);
    EXPECT_EQ(Held()->particleCount(), 0);
    Close(InputSource::RightHand, false);
    For(Settings().RegenerationCooldownAfterHandWasUsed());
    Gather(InputSource::RightHand);
    EXPECT_EQ(Held()->particleCount(), GatherCount()) << "the empty fist gathers a second after the hand was used";
}

TEST_F(HeldMagicGameTest, APauseRemovesTheHeldParticles) {
    BootHeadset();
    Gather(InputSource::RightHand);
    ASSERT_EQ(Held()->particleCount(), GatherCount());
    const auto pause = Scene().Resolve<Verrin::WildWeave::PauseManager>();
    const int key = 0;
    ASSERT_TRUE(pause->WantToPause(Verrin::Entities::ObjectKey(&key)));
    EXPECT_EQ(Held()->particleCount(), 0) << "emptied as the pause is announced";
    Frames(5);
    EXPECT_EQ(Held()->particleCount(), 0);
    ASSERT_TRUE(pause->WantToResume(Verrin::Entities::ObjectKey(&key)));
    Frames(5);
    EXPECT_EQ(Held()->particleCount(), 0) << "nothing comes back";
}

// The game ships no air drawing: the test adds one beside the held magic, injected by the scene.
TEST_F(HeldMagicGameTest, TheAirDrawingShowsWhileBothHandsAreClosedAndEmpty) {
    BootHeadset();
    SetRest(InputSource::LeftHand, {-0.2f, 1.2f, 0.3f});
    PutTheRingAway();
    Frames(5);
    Engine::ObjectTemplate* airDrawing = Engine::ObjectTemplate::Create("Air Drawing");
    airDrawing->root().AddComponent<Verrin::Entities::EntityBehavior>();
    SceneObject* holder = SceneObject::Create("Air Drawing", &behavior->transform());
    holder->SetActive(false);
    auto* drawing = holder->AddComponent<WildWeave::WildWeaveAirDrawing>();
    drawing->SetAirDrawingPrefab(Verrin::Common::Prefab(airDrawing));
    drawing->SetEnabled(false);
    Scene().Inject(*drawing);
    holder->SetActive(true);
    Frame();

    drawing->SetEnabled(true);
    SceneObject* object = Verrin::Entities::Components::GetGameObject(drawing->Drawing());
    ASSERT_NE(object, nullptr);
    // Half a metre ahead of the head and a fifth below it, turned as the head.
    const Verrin::Common::ITransform& head = user->Head()->Transform();
    const Vector3 expected = head.position() + head.forward() * 0.5f - head.up() * 0.2f;
    EXPECT_LT(Vector3::Distance(object->transform().position(), expected), 1e-3f);
    EXPECT_EQ(object->transform().parent(), &drawing->transform());

    Gather(InputSource::RightHand);
    ASSERT_EQ(Held()->particleCount(), GatherCount());
    EXPECT_FALSE(object->activeSelf()) << "one closed hand is not enough";

    Close(InputSource::LeftHand, true);
    Frames(2);
    EXPECT_TRUE(object->activeSelf());
    EXPECT_EQ(Held()->particleCount(), 0) << "the drawing takes the held particles as it appears";
    Close(InputSource::LeftHand, false);
    Frames(2);
    EXPECT_FALSE(object->activeSelf());

    const Engine::Handle<SceneObject> handle(object);
    drawing->SetEnabled(false);
    Frames(1);
    EXPECT_EQ(handle.Get(), nullptr);
}

// A hand whose instance is destroyed is unloaded: the rig has no such hand any more and its pose reads
// as lost, the magic leaves it alone (nothing thrown each frame, no closed fist, no gather), and the
// other hand gathers as before.
TEST_F(HeldMagicGameTest, AHandWhoseInstanceIsDestroyedIsUnloadedAndTheMagicLeavesItAlone) {
    BootHeadset();
    auto* left = dynamic_cast<Verrin::Scene::User::UserInfo::UserHand*>(user->LeftHand());
    ASSERT_NE(left, nullptr);
    Engine::Object::Destroy(left->GameObject());
    // The gather gesture and a closed fist on the hand that is gone.
    Gather(InputSource::LeftHand);
    Frames(10);
    EXPECT_TRUE(user->IsLoaded());
    EXPECT_EQ(user->LeftHand(), nullptr);
    EXPECT_TRUE(user->LeftHandPose().LostTracking);
    EXPECT_FALSE(behavior->LeftHandGrabbed());
    EXPECT_EQ(Held()->particleCount(), 0);

    Gather(InputSource::RightHand);
    EXPECT_EQ(Held()->particleCount(), GatherCount());
    ASSERT_NE(user->RightHand(), nullptr);
    ExpectHeldAt(user->RightHand()->Transform().position());
}

} // namespace

} // namespace HeldMagicGameTests
