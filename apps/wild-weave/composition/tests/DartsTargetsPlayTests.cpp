// The courtyard's darts, dart board and target spawner through the game's own composition: the player
// walks up to the board, the scripted right hand takes a dart and throws it with a swing; it sticks in
// the bullseye, which plays the board's effect and sound, and a firm pull of the hand frees it again.
// The spawner's run places targets as the player arrives: a thrown dart explodes one and the spawner
// counts it; a later one left alone shrinks away and is counted as a miss.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/ConfigurableJoint.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/darts/DartBehaviour.h"
#include "game/courtyard/darts/DartBoardCenter.h"
#include "game/courtyard/darts/DartEvents.h"
#include "game/courtyard/targets/SpawnTarget.h"
#include "game/courtyard/targets/Target.h"
#include "game/courtyard/targets/TargetEvents.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/locomotion/ILocomotionManager.h"
#include "packages/scene/user/IUserInfo.h"

namespace DartsTargetsPlayTests {

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;

struct Heard {
    int bullseyes = 0;
    std::vector<WildWeave::TargetHitEvent> reports;
};
Heard& Log() {
    static Heard heard;
    return heard;
}
void OnBullseye(WildWeave::DartBoardCenterHitEntityEvent&) { ++Log().bullseyes; }
void OnTargetReport(WildWeave::TargetHitEvent& report) { Log().reports.push_back(report); }
using BullseyeHandler = Engine::Delegate<void(WildWeave::DartBoardCenterHitEntityEvent&)>;
using ReportHandler = Engine::Delegate<void(WildWeave::TargetHitEvent&)>;

// The palm's trigger sphere lies 0.05 ahead of the hand.
constexpr Vector3 Palm{0, 0, 0.05f};
constexpr float Gravity = 9.81f;

class DartsTargetsPlayTest : public GameTest::GameBoot {
protected:
    void SetUp() override {
        GameBoot::SetUp();
        Log() = Heard{};
        EntityEvents::SubscribeTo<WildWeave::DartBoardCenterHitEntityEvent>(BullseyeHandler::From(&OnBullseye));
        EntityEvents::SubscribeTo<WildWeave::TargetHitEvent>(ReportHandler::From(&OnTargetReport));
    }
    void TearDown() override {
        EntityEvents::UnsubscribeFrom<WildWeave::DartBoardCenterHitEntityEvent>(BullseyeHandler::From(&OnBullseye));
        EntityEvents::UnsubscribeFrom<WildWeave::TargetHitEvent>(ReportHandler::From(&OnTargetReport));
        GameBoot::TearDown();
    }
    void BootInCourtyard() {
        Boot(true);
        ASSERT_TRUE(EnterCourtyard()) << "the courtyard loads";
    }
    static Engine::Transform& TrackingSpace() { return SceneObject::Find("TrackingSpace")->transform(); }
    static std::shared_ptr<Verrin::Interaction::Handlers::UserGrabHandler> RightGrab() {
        return Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
    }
    // The player walks to `at` on the ground, facing `toward`.
    static void WalkTo(Vector3 at, Vector3 toward) {
        Vector3 facing = toward - at;
        facing.y = 0.0f;
        Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->SetPosition(at, Quaternion::LookRotation(facing));
        Frames(2);
    }
    // The right hand at `shoulder` (rig space) takes `dart` in its palm, facing the hand's way.
    static bool TakeInRightHand(SceneObject& dart, Vector3 shoulder) {
        Move(InputSource::RightHand, shoulder);
        For(0.2f);
        auto* body = dart.GetComponent<Engine::RigidBody>();
        const Vector3 palm = TrackingSpace().TransformPoint(shoulder + Palm);
        const Quaternion facing = TrackingSpace().rotation();
        body->SetPosition(palm);
        body->SetRotation(facing);
        dart.transform().SetPositionAndRotation(palm, facing);
        body->SetVelocity(Vector3::zero());
        body->SetAngularVelocity(Vector3::zero());
        Close(InputSource::RightHand, true);
        auto* grabbable = dart.GetComponent<Verrin::Interaction::Interactables::Grabbable>();
        for (int frame = 0; frame < 30 && !grabbable->IsGrabbed(); ++frame) Frame();
        For(0.2f);
        return grabbable->IsGrabbed();
    }
    // Swings the held dart so that, with the release's speed-up, it flies to `aim` in about `flight`
    // seconds, and lets go. Answers the velocity the swing gave (the hand's, in world space).
    static Vector3 SwingAt(SceneObject& dart, Vector3 aim, float flight, Vector3 shoulder) {
        const auto* behaviour = dart.GetComponent<WildWeave::DartBehaviour>();
        const Vector3 from = dart.transform().position();
        const Vector3 needed = (aim - from) / flight + Vector3(0.0f, 0.5f * Gravity * flight, 0.0f);
        // The release multiplies the hand's speed by a factor of that speed: find the swing it scales up.
        Vector3 swing = needed;
        for (int i = 0; i < 8; ++i) swing = needed / behaviour->ThrowFactor(swing.magnitude());
        const Vector3 local = TrackingSpace().InverseTransformDirection(swing);
        Vector3 at = shoulder;
        for (int i = 0; i < 2; ++i) {
            at += local * FrameDelta;
            Move(InputSource::RightHand, at, local);
            Frame();
        }
        Close(InputSource::RightHand, false);
        Frame();
        Move(InputSource::RightHand, shoulder);
        released = dart.GetComponent<Engine::RigidBody>()->velocity();
        // The hand's estimate of its own swing is rough: the throw is put on the line to the aim, as
        // the player's eye would correct it.
        auto* body = dart.GetComponent<Engine::RigidBody>();
        const Vector3 now = body->position();
        body->SetVelocity((aim - now) / flight + Vector3(0.0f, 0.5f * Gravity * flight, 0.0f));
        return swing;
    }
    static inline Vector3 released;
    // Objects with a particle system whose name begins with `name` (a template's copies keep its root's name).
    static int Effects(const std::string& name) {
        int found = 0;
        for (Engine::ParticleSystem* system : Engine::SceneManager::FindObjectsOfType<Engine::ParticleSystem>())
            if (system->sceneObject().name().rfind(name, 0) == 0) ++found;
        return found;
    }
    static int PlayingClip(const std::string& name) {
        int playing = 0;
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == name) ++playing;
        return playing;
    }
};

} // namespace

TEST_F(DartsTargetsPlayTest, AThrownDartSticksInTheBullseyeWhichAnswersAndAFirmPullFreesIt) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    const auto centres = Engine::SceneManager::FindObjectsOfType<WildWeave::DartBoardCenter>();
    ASSERT_EQ(centres.size(), 1u) << "the courtyard hangs one dart board";
    const Vector3 bullseye = centres.front()->transform().position();
    SceneObject* dart = SceneObject::Find("Dart");
    ASSERT_NE(dart, nullptr);
    auto* behaviour = dart->GetComponent<WildWeave::DartBehaviour>();
    auto* body = dart->GetComponent<Engine::RigidBody>();
    ASSERT_NE(behaviour, nullptr);

    // Two and a half metres from the board, the dart in the right hand, swung at the bullseye.
    WalkTo(bullseye + Vector3(0.0f, -bullseye.y, 2.5f), bullseye);
    const Vector3 shoulder(0.15f, 1.4f, 0.2f);
    ASSERT_TRUE(TakeInRightHand(*dart, shoulder)) << "in the right hand";
    const Vector3 swing = SwingAt(*dart, bullseye, 0.25f, shoulder);
    EXPECT_GT(released.magnitude(), swing.magnitude() * 1.05f) << "the release speeds the throw up";
    EXPECT_GE(PlayingClip("Dart Throw"), 1) << "the throw whooshes";

    Until([&] { return behaviour->Joint() != nullptr; }, 1.5f);
    ASSERT_NE(behaviour->Joint(), nullptr) << "the dart stuck";
    EXPECT_EQ(Log().bullseyes, 1);
    EXPECT_GE(PlayingClip("Dart Board Bullseye"), 1) << "the board's sound";
    EXPECT_EQ(Effects("Dart Board Hit"), 1) << "the board's effect";
    For(1.0f);
    const Vector3 stuckAt = body->position();
    EXPECT_LT((stuckAt - bullseye).magnitude(), 0.25f) << "held in the board, not fallen";
    EXPECT_LT(body->velocity().magnitude(), 0.2f);

    // Walked up, the hand closes on the stuck dart and pulls back hard: the joint gives.
    WalkTo(bullseye + Vector3(0.0f, -bullseye.y, 0.9f), bullseye);
    const Vector3 reach = TrackingSpace().InverseTransformPoint(stuckAt) - Palm;
    Move(InputSource::RightHand, reach);
    For(0.2f);
    Close(InputSource::RightHand, true);
    For(0.3f);
    ASSERT_TRUE(dart->GetComponent<Verrin::Interaction::Interactables::Grabbable>()->IsGrabbed());
    EXPECT_EQ(behaviour->Joint(), nullptr) << "a grab forgets the joint, which still holds";
    EXPECT_NE(dart->GetComponent<Engine::ConfigurableJoint>(), nullptr);
    for (int i = 1; i <= 10; ++i) {
        Move(InputSource::RightHand, reach - Vector3(0.0f, 0.0f, 0.05f * static_cast<float>(i)));
        Frame();
    }
    For(0.3f);
    EXPECT_EQ(dart->GetComponent<Engine::ConfigurableJoint>(), nullptr) << "the pull broke it";
    EXPECT_GT((body->position() - stuckAt).magnitude(), 0.3f) << "out of the board, in the hand";
}

TEST_F(DartsTargetsPlayTest, TheSpawnersRunCountsADartHitAndATargetThatShrinksAway) {
    BootInCourtyard();
    if (HasFatalFailure()) return;
    const auto spawners = Engine::SceneManager::FindObjectsOfType<WildWeave::SpawnTarget>();
    ASSERT_EQ(spawners.size(), 1u);
    const Engine::Handle<WildWeave::SpawnTarget> spawner(spawners.front());
    EXPECT_EQ(spawner->SpawnerId(), 1) << "named by its component";
    Until([&] { return !spawner->Targets().empty(); }, 7.0f);
    ASSERT_EQ(spawner->Targets().size(), 1u) << "the run began as the player arrived";
    const int left = spawner->TargetsLeft();
    const Entity first = spawner->Targets().begin()->second;
    SceneObject* target = Verrin::Entities::Components::GetGameObject(first);
    ASSERT_NE(target, nullptr);
    ASSERT_NE(target->GetComponent<WildWeave::Target>(), nullptr);
    const Vector3 aim = target->transform().position();

    // From three metres, a dart at the target.
    WalkTo(aim + Vector3(0.0f, -aim.y, 3.0f), aim);
    SceneObject* dart = SceneObject::Find("Second Dart");
    ASSERT_NE(dart, nullptr);
    Entity dartEntity;
    ASSERT_TRUE(Verrin::Entities::TryGetEntity(*dart, dartEntity));
    const Engine::Handle<SceneObject> dartHandle(dart);
    const Vector3 shoulder(0.15f, 1.4f, 0.2f);
    ASSERT_TRUE(TakeInRightHand(*dart, shoulder));
    SwingAt(*dart, aim, 0.3f, shoulder);
    Until([] { return !Log().reports.empty(); }, 1.5f);
    ASSERT_EQ(Log().reports.size(), 1u);
    EXPECT_TRUE(Log().reports[0].GotHit);
    EXPECT_EQ(Log().reports[0].Id, first.GetHashCode());
    EXPECT_EQ(PlayingClip("Target Explode"), 1);
    EXPECT_EQ(Effects("Target Explosion"), 1);
    Frame();
    EXPECT_EQ(spawner->TargetsLeft(), left - 1) << "counted";
    EXPECT_EQ(spawner->Targets().count(first.GetHashCode()), 0u);
    EXPECT_EQ(Verrin::Entities::Components::GetGameObject(first), nullptr) << "the target is gone";
    EXPECT_EQ(dartHandle.Get(), nullptr) << "the dart is spent";

    // The next target of the paced run, left alone, shrinks away and counts as a miss.
    Until([&] { return !spawner->Targets().empty(); }, 8.0f);
    ASSERT_EQ(spawner->Targets().size(), 1u);
    const Entity second = spawner->Targets().begin()->second;
    SceneObject* shrinking = Verrin::Entities::Components::GetGameObject(second);
    ASSERT_NE(shrinking, nullptr);
    const Engine::Handle<SceneObject> shrinkingHandle(shrinking);
    const float startScale = shrinking->transform().localScale().x;
    float smallest = startScale;
    Until([&] {
        if (SceneObject* o = shrinkingHandle.Get()) smallest = std::min(smallest, o->transform().localScale().x);
        return Log().reports.size() > 1;
    }, 12.0f);
    ASSERT_EQ(Log().reports.size(), 2u);
    EXPECT_FALSE(Log().reports[1].GotHit);
    EXPECT_EQ(Log().reports[1].Id, second.GetHashCode());
    EXPECT_LT(smallest, startScale * 0.5f) << "it shrank before it went";
    Frame();
    EXPECT_EQ(spawner->TargetsLeft(), left - 2);
    EXPECT_EQ(shrinkingHandle.Get(), nullptr);
}

} // namespace DartsTargetsPlayTests
