// The held magic with its real neighbours: the player's rig and hands from the rig installers, the
// real grab handler and grab input of the scripted headset, the body history ticked by the scene's
// kernel, the particle system and the pause manager.
#include <gtest/gtest.h>

#include "game/magic/held/testing/HeldMagicGame.h"
#include "engine/core/Object.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"

namespace HeldMagicGameTests {

using namespace HeldMagicTest;

namespace {

class HeldMagicGameTest : public HeldMagicGame {};

TEST_F(HeldMagicGameTest, ClosingAnEmptyHandDuringTheGatherGestureFillsItWithParticles) {
    Boot();
    Close(InputSource::RightHand, true);
    Frames(10);
    EXPECT_EQ(Held()->particleCount(), 0) << "a fist without the gesture";
    Close(InputSource::RightHand, false);
    RaiseRightHand(true);
    Frames(5);
    EXPECT_EQ(Held()->particleCount(), 0) << "the gesture with an open hand";

    Close(InputSource::RightHand, true);
    Frames(2);
    EXPECT_EQ(Held()->particleCount(), 20);
    const Vector3 palm = user->RightHand()->Palm().position();
    EXPECT_NEAR(palm.y, 1.5f, 0.1f);
    std::vector<Engine::Particle> particles(20);
    Held()->GetParticles(particles);
    for (const Engine::Particle& p : particles) EXPECT_LT(Vector3::Distance(p.position, palm), 0.05f);
    EXPECT_FALSE(behavior->CanUserCast());
    Frames(30);
    EXPECT_EQ(Held()->particleCount(), 20) << "one gather per closing";
}

TEST_F(HeldMagicGameTest, AHandHoldingAnObjectGathersNothing) {
    Boot();
    RaiseRightHand(true);
    Frames(3);
    const auto grabHandler = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Hand::Right);
    auto* ball = Ball(grabHandler->Transform().position());
    Frames(3);
    Close(InputSource::RightHand, true);
    Frames(3);
    ASSERT_TRUE(grabHandler->IsGrabbing());
    EXPECT_TRUE(entities->RightHand.Has<WildWeave::HandIsBeingUsedComponent>());
    Frames(30);
    EXPECT_EQ(Held()->particleCount(), 0);

    // Let go, the ball taken away, and closed again at once: the hand was used too recently.
    Close(InputSource::RightHand, false);
    Frames(2);
    ASSERT_FALSE(grabHandler->IsGrabbing());
    Engine::Object::Destroy(&ball->sceneObject());
    Frames(1);
    Close(InputSource::RightHand, true);
    For(0.5f);
    EXPECT_EQ(Held()->particleCount(), 0);
    For(0.6f);
    EXPECT_EQ(Held()->particleCount(), 20) << "the empty fist gathers a second after the hand was used";
}

TEST_F(HeldMagicGameTest, APauseRemovesTheHeldParticles) {
    Boot();
    RaiseRightHand(true);
    Frames(3);
    Close(InputSource::RightHand, true);
    Frames(2);
    ASSERT_EQ(Held()->particleCount(), 20);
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

TEST_F(HeldMagicGameTest, TheAirDrawingShowsWhileBothHandsAreClosedAndEmpty) {
    Boot();
    drawing->SetEnabled(true);
    SceneObject* object = Verrin::Entities::Components::GetGameObject(drawing->Drawing());
    ASSERT_NE(object, nullptr);
    // Half a metre ahead of the head and a fifth below it, turned as the head.
    const Verrin::Common::ITransform& head = user->Head()->Transform();
    const Vector3 expected = head.position() + head.forward() * 0.5f - head.up() * 0.2f;
    EXPECT_LT(Vector3::Distance(object->transform().position(), expected), 1e-3f);
    EXPECT_EQ(object->transform().parent(), &drawing->transform());

    RaiseRightHand(true);
    Frames(3);
    Close(InputSource::RightHand, true);
    Frames(2);
    ASSERT_EQ(Held()->particleCount(), 20);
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
    Boot();
    Engine::LogCapture log;
    auto* left = dynamic_cast<Verrin::Scene::User::UserInfo::UserHand*>(user->LeftHand());
    ASSERT_NE(left, nullptr);
    Engine::Object::Destroy(left->GameObject());
    // The gather gesture and a closed fist on the hand that is gone.
    PlaceController(InputSource::LeftHand, {-0.2f, 1.5f, 0.3f});
    Close(InputSource::LeftHand, true);
    Frames(10);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 0);
    EXPECT_TRUE(user->IsLoaded());
    EXPECT_EQ(user->LeftHand(), nullptr);
    EXPECT_TRUE(user->LeftHandPose().LostTracking);
    EXPECT_FALSE(behavior->LeftHandGrabbed());
    EXPECT_EQ(Held()->particleCount(), 0);

    RaiseRightHand(true);
    Frames(3);
    Close(InputSource::RightHand, true);
    Frames(2);
    EXPECT_EQ(Held()->particleCount(), 20);
    ASSERT_NE(user->RightHand(), nullptr);
    std::vector<Engine::Particle> particles(20);
    Held()->GetParticles(particles);
    for (const Engine::Particle& p : particles)
        EXPECT_LT(Vector3::Distance(p.position, user->RightHand()->Palm().position()), 0.05f);
    EXPECT_EQ(log.Count(Engine::LogType::Exception), 0);
}

} // namespace

} // namespace HeldMagicGameTests
