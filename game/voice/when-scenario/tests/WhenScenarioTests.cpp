// Commands bound to a snap or a clap, detected from a scripted body history by gesture graphs and
// replayed through the real invoker, target finder and object handlers onto real bodies.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/camera/Camera.h"
#include "engine/core/Object.h"
#include "engine/di/DiContainer.h"
#include "engine/input/XRManager.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/events/EntityPerformedSnapEvent.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "game/voice/ObjectCommandVoiceEvents.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/UserGesturedIntentEvent.h"
#include "game/voice/dispatch/UserUtteredIntentEvent.h"
#include "game/voice/dispatch/VoiceGenericEventInvoker.h"
#include "game/voice/dispatch/VoiceMagicBlockedEvent.h"
#include "game/voice/dispatch/VoiceTargetObjectFinder.h"
#include "game/voice/intents/CatalogueTypes.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/intents/MakeThisIntents.h"
#include "game/voice/intents/RootIntents.h"
#include "game/voice/objects/IsBeingMadeJumpComponent.h"
#include "game/voice/objects/MakeFallVoiceEventHandler.h"
#include "game/voice/objects/MakeJumpHandler.h"
#include "game/voice/objects/MakeMoveHandler.h"
#include "game/voice/when-scenario/WhenScenarioUsedEvent.h"
#include "game/voice/when-scenario/WhenScenarioVoiceEventHandler.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/Entities.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/saving/SaveDataTypes.h"
#include "packages/saving/SessionSaveDataInstaller.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"
#include "packages/speech/VoiceUserComponents.h"
#include "packages/voice/LabelsComponent.h"

namespace WhenScenarioTests {

namespace {

using namespace PhysicsEffectsTest;
using namespace Verrin::WildWeave::Voice;
using GestureTest::Hand;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
namespace Commands = Verrin::WildWeave::Voice::Intents;
using Session = WhenScenarioVoiceEventHandler::SessionData;

// The body is scripted and the rest of the path runs for real: Raise moves a hand, Frames lets the
// handler evaluate its graphs, and a detection is replayed within that same frame through the
// invoker to the handlers acting on the box. The recorders are members, so they count from
// construction and never start over within a test; the checks therefore compare running totals or
// a difference.
class WhenScenarioTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        // The XR state is static and could be left over from an earlier test. The first test
        // relies on the flat-screen case, where a moved thing flies to the head.
        Engine::XRManager::Reset();
        Commands::RegisterCatalogueTypes();
        history = std::make_shared<GestureTest::ScriptedUserHistory>();
        users = std::make_shared<Verrin::Entities::UserEntities>();
        users->User = Entity::CreateEmpty();
        users->LeftHand = Entity::CreateEmpty();
        users->RightHand = Entity::CreateEmpty();
        // A fresh, empty record for each test, so the handler created below has to fill in both
        // default bindings itself.
        session = std::make_shared<Session>();
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        Verrin::Scene::User::Testing::UserRig::Make(*user).Load(*user);

        // The player looks along +z from 1 m up; the thing meant stands 5 m ahead.
        Engine::SceneObject* eye = Engine::SceneObject::Create("Eye");
        eye->transform().SetPosition({0, 1, 0});
        eye->SetTag("MainCamera");
        eye->AddComponent<Engine::Camera>();
        box = MakeThing("Box", {0, 1, 5});
        box.Entity.Set(Verrin::Voice::LabelsComponent{{Verrin::Common::WeightedItem<std::string>("box", 1.0f)}, {}});

        Engine::SceneObject* handlers = Engine::SceneObject::Create("Voice Handlers");
        move = handlers->AddComponent<MakeMoveHandler>();
        move->SetServices(user);
        move->SetTuning(4.0f, 5.0f, 1.5f);
        jump = handlers->AddComponent<MakeJumpHandler>();
        // Both ends are equal, so the launch speed is fixed at 2 and a test can compare against
        // it.
        jump->SetJumpVelocityRange({2.0f, 2.0f});
        handlers->AddComponent<MakeFallVoiceEventHandler>()->SetRanges({2.0f, 3.0f}, {0.0f, 0.0f});

        Engine::SceneObject* road = Engine::SceneObject::Create("Voice Road");
        // Inactive while it is put together, so that the invoker does not start listening before
        // its services and mappings are set.
        road->SetActive(false);
        road->AddComponent<VoiceTargetObjectFinder>();
        auto* invoker = road->AddComponent<VoiceGenericEventInvoker>();
        invoker->SetServices(users);
        // The default bindings need the first two mappings, the phrases spoken in the tests the
        // last two. The invoker picks the event by the intent's type, for a replayed intent as for
        // a spoken one.
        invoker->SetEventMappings({
            EventMapping::Of<Commands::MakeMoveIntent>(MakeMoveVoiceEvent{}),
            EventMapping::Of<Commands::MakeJumpIntent>(MakeJumpVoiceEvent{}),
            EventMapping::Of<Commands::MakeFallIntent>(MakeFallVoiceEvent{}),
        });
        road->SetActive(true);

        // Two separate graph objects with the same condition, so that one can be silenced without
        // touching the other.
        snapping = GestureTest::HandAboveGraph(RaisedHand);
        clapping = GestureTest::HandAboveGraph(RaisedHand);
        Engine::SceneObject* gestures = Engine::SceneObject::Create("When Scenario");
        // Services and graphs have to be in place before activation, because that is when the
        // missing defaults are written to the record and the snap graph's two instances are made.
        gestures->SetActive(false);
        handler = gestures->AddComponent<WhenScenarioVoiceEventHandler>();
        handler->SetServices(history, users, session);
        handler->SetBehaviors(snapping, clapping);
        gestures->SetActive(true);
        Frames(1);
    }
    void TearDown() override {
        // Pausing is static state that outlives the test, so it is lifted here whatever the test
        // did; otherwise the next test would detect no gestures.
        Verrin::Common::VerrinTime::SetPause(false);
        PhysicsEffectsWorld::TearDown();
    }

    static constexpr float RaisedHand = 1.5f;

    // The clap graph reads the left hand: a raised left hand is a left snap and a clap, unless one of
    // the two graphs is silenced.
    void OnlySnaps() { clapping->AddWantToDisable(&silenced); }
    void OnlyClaps() { snapping->AddWantToDisable(&silenced); }
    // 2.0 and 1.0 lie on either side of the 1.5 threshold. The height stays until changed, so a
    // hand left up counts as a new gesture as soon as the cooldown is over.
    void Raise(Hand hand, bool up = true) { history->SetHandHeight(hand, up ? 2.0f : 1.0f); }
    // With frames of 0.02 s the handler's cooldown of 0.2 s covers about 10 of them. Tests that
    // need it to be over wait 15 frames, or 0.3 s.
    static void Frames(int count) {
        for (int i = 0; i < count; ++i) Engine::FrameLoop::Step(0.02f);
    }
    // "when I <gesture>, <command>" as the classifier makes it.
    template <class TIntent>
    static std::shared_ptr<Verrin::Intents::Intent> Deferred(Commands::WhenScenarioType type) {
        auto intent = std::make_shared<TIntent>();
        // The demonstrative stays on the intent when it is bound, so a later replay can still find
        // its target; only the scenario component is taken off.
        intent->Set(Commands::DemonstrativeComponent{Commands::Demonstrative::It});
        intent->Set(Commands::WhenScenarioComponent{type});
        return intent;
    }
    static bool Speak(std::shared_ptr<Verrin::Intents::Intent> intent) {
        // The text is the same for every intent, since the tests turn on the intent's components.
        // The result tells whether some listener consumed the event.
        return EntityEvents::Invoke(UserUtteredIntentEvent{"when i clap make it fall", std::move(intent)});
    }
    // A gesture without a binding gives an empty type id, so a comparison fails cleanly instead of
    // dereferencing the end iterator.
    Engine::TypeId Bound(Commands::WhenScenarioType type) const {
        const auto found = session->ScenarioActions.find(type);
        return found == session->ScenarioActions.end() ? Engine::TypeId() : Verrin::Intents::IntentTypeOf(*found->second);
    }

    std::shared_ptr<GestureTest::ScriptedUserHistory> history;
    std::shared_ptr<Verrin::Entities::UserEntities> users;
    std::shared_ptr<Session> session;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Thing box;
    MakeMoveHandler* move = nullptr;
    MakeJumpHandler* jump = nullptr;
    Verrin::Gestures::BehaviorGraph* snapping = nullptr;
    Verrin::Gestures::BehaviorGraph* clapping = nullptr;
    WhenScenarioVoiceEventHandler* handler = nullptr;
    int silenced = 0;
    WildWeave::Testing::EntityEventRecorder<UserGesturedIntentEvent> replays;
    WildWeave::Testing::EntityEventRecorder<WildWeave::EntityPerformedSnapEvent> snaps;
    WildWeave::Testing::EntityEventRecorder<SuccessfulVoiceEvent> successes;
};

TEST_F(WhenScenarioTest, BeforeAnyPhraseAClapMakesTheMeantObjectJumpAndASnapBringsItToTheUser) {
    EXPECT_EQ(Bound(Commands::WhenScenarioType::Snap), Engine::TypeId::Of<Commands::MakeMoveIntent>());
    EXPECT_EQ(Bound(Commands::WhenScenarioType::Clap), Engine::TypeId::Of<Commands::MakeJumpIntent>());

    // A raised left hand would also be a snap, whose move command would act on the same box and
    // add a second replay.
    OnlyClaps();
    Raise(Hand::Left);
    Frames(1);
    ASSERT_EQ(replays.Count(), 1u);
    EXPECT_TRUE(box.Entity.Has<IsBeingMadeJumpComponent>());
    Frames(1);
    // Launched at 2, the box may lose up to 0.5 in the physics step and still pass.
    EXPECT_GT(box.Body().velocity().y, 1.5f) << "thrown up";
    // The hand comes down before the wait, or the snap graph, live again, would see a left snap
    // once the cooldown ends. The box goes back to rest at its starting place so that the snap's
    // move begins from a known state.
    Raise(Hand::Left, false);
    box.Body().SetVelocity(Engine::Vector3::zero());
    box.Body().SetPosition({0, 1, 5});
    snapping->RemoveWantToDisable(&silenced);
    OnlySnaps();
    Frames(15);

    Raise(Hand::Right);
    Frames(1);
    ASSERT_EQ(snaps.Count(), 1u);
    EXPECT_EQ(snaps.Entries[0].Target, users->RightHand);
    // The running total: the clap's replay and now the snap's.
    EXPECT_EQ(replays.Count(), 2u);
    EXPECT_TRUE(move->IsMoving(box.Entity));
    // On a flat screen it flies to the head, 1.6 m up at the rig's root.
    Frames(120);
    // The box set out from 5 m ahead, so a distance under 1.6 m shows that it came to the user,
    // and the next check that the flight has ended.
    EXPECT_LT(Engine::Vector3::Distance(box.Position(), user->Head()->Transform().position()), 1.6f);
    EXPECT_FALSE(move->IsFlying(box.Entity));
}

TEST_F(WhenScenarioTest, ABoundPhraseIsStoredAsAPlainCommandAndReplayedByEveryClapAfterTheCooldown) {
    WildWeave::Testing::EntityEventRecorder<WhenScenarioUsedEvent> bound;
    // The pointer is kept to show that the very object spoken is stored and replayed, not a copy,
    // and that its scenario component is gone.
    const auto intent = Deferred<Commands::MakeFallIntent>(Commands::WhenScenarioType::Clap);
    EXPECT_TRUE(Speak(intent));
    EXPECT_EQ(successes.Count(), 1u);
    EXPECT_EQ(bound.Count(), 1u);
    EXPECT_FALSE(intent->Has<Commands::WhenScenarioComponent>());
    EXPECT_EQ(Bound(Commands::WhenScenarioType::Clap), Engine::TypeId::Of<Commands::MakeFallIntent>());
    Frames(1);
    EXPECT_LT(box.Body().velocity().magnitude(), 0.01f) << "nothing happens before the clap";

    OnlyClaps();
    Raise(Hand::Left);
    // The first frame detects the clap and replays the fall; the second, already within the
    // cooldown, lets the push show on the body. The push is at least 2.0, hence the bound of 1.9
    // below.
    Frames(2);
    ASSERT_EQ(replays.Count(), 1u);
    EXPECT_EQ(replays.Entries[0].Event.Intent, intent);
    EXPECT_GE(box.Body().velocity().magnitude(), 1.9f) << "the bound fall pushes it";
    // Still clapping: nothing more within 0.2 s, then once again.
    Frames(7);
    // One frame passed after the detection and then seven more: 8 x 0.02 = 0.16 s, still within
    // the 0.2 s.
    EXPECT_EQ(replays.Count(), 1u);
    // Now 13 frames, or 0.26 s, have passed since the first clap. That is enough for a second one,
    // with a margin for rounding, but far too short for a third.
    Frames(5);
    EXPECT_EQ(replays.Count(), 2u);
    EXPECT_EQ(replays.Entries[1].Event.Intent, intent) << "a binding is never used up";
}

TEST_F(WhenScenarioTest, TheLeftHandWinsASnapOfBothAndASnapAndAClapInOneFrameReplayBoth) {
    OnlySnaps();
    Raise(Hand::Left);
    Raise(Hand::Right);
    Frames(1);
    // One snap although both hands are up: the right hand is evaluated only when the left one has
    // not snapped.
    ASSERT_EQ(snaps.Count(), 1u);
    EXPECT_EQ(snaps.Entries[0].Target, users->LeftHand);
    EXPECT_EQ(replays.Count(), 1u);

    // With the hands still up, a new snap during the wait would restart the cooldown and swallow
    // the frame checked below.
    Raise(Hand::Left, false);
    Raise(Hand::Right, false);
    clapping->RemoveWantToDisable(&silenced);
    Frames(15);
    const std::size_t before = replays.Count();
    Raise(Hand::Left);
    Frames(1);
    // The cooldown is checked once, before both graphs, so the snap that starts it does not keep
    // the clap of the same frame from being detected.
    EXPECT_EQ(replays.Count() - before, 2u) << "the snap's move and the clap's jump";
}

TEST_F(WhenScenarioTest, ABindingPhraseWhileVoiceMagicIsBlockedKeepsTheOldBinding) {
    WildWeave::Testing::EntityEventRecorder<VoiceMagicBlockedEvent> blocked;
    // A default-made blocker counts as enabled. It sits on the user's entity, which is where the
    // handler looks for it.
    users->User.Set(Verrin::Speech::VoiceMagicBlockerComponent{});
    // The phrase is consumed even though it is refused; otherwise it would go on to the invoker
    // and make the box fall at once.
    EXPECT_TRUE(Speak(Deferred<Commands::MakeFallIntent>(Commands::WhenScenarioType::Clap)));
    EXPECT_EQ(blocked.Count(), 1u);
    EXPECT_EQ(successes.Count(), 0u);
    EXPECT_EQ(Bound(Commands::WhenScenarioType::Clap), Engine::TypeId::Of<Commands::MakeJumpIntent>());

    // An intent without the gesture goes on to the invoker.
    users->User.Remove<Verrin::Speech::VoiceMagicBlockerComponent>();
    auto now = std::make_shared<Commands::MakeJumpIntent>();
    now->Set(Commands::DemonstrativeComponent{Commands::Demonstrative::It});
    // Here the true result comes from the invoker, since the handler leaves an intent without the
    // scenario component alone.
    EXPECT_TRUE(Speak(now));
    EXPECT_TRUE(box.Entity.Has<IsBeingMadeJumpComponent>()) << "the invoker made it jump at once";
    EXPECT_EQ(Bound(Commands::WhenScenarioType::Clap), Engine::TypeId::Of<Commands::MakeJumpIntent>());
}

TEST_F(WhenScenarioTest, ASnapFromAnySourceIsTakenAndNothingIsDetectedWhilePausedOrReplayedWithoutABinding) {
    // The flat-screen emote's snap, on the user.
    EXPECT_TRUE(EntityEvents::Invoke(WildWeave::EntityPerformedSnapEvent{}, users->User, users->User));
    EXPECT_EQ(replays.Count(), 1u);

    Verrin::Common::VerrinTime::SetPause(true);
    Raise(Hand::Left);
    Frames(3);
    EXPECT_EQ(snaps.Count(), 1u) << "only the emote's";
    EXPECT_EQ(replays.Count(), 1u);
    Verrin::Common::VerrinTime::SetPause(false);
    Frames(1);
    // The emote's replay plus two new ones. The emote's snap started no cooldown: only 3 frames,
    // or 0.06 s, came before this one, so a running cooldown would have suppressed both.
    EXPECT_EQ(replays.Count(), 3u) << "a left snap and a clap";

    // After a session reset the gestures replay nothing, and a snap is still taken.
    session->ResetSessionData();
    Raise(Hand::Left, false);
    Frames(15);
    Raise(Hand::Left);
    Frames(1);
    // The emote's snap, the left snap after the pause and this one. The snap is still detected and
    // raised, but finds nothing to replay.
    EXPECT_EQ(snaps.Count(), 3u);
    EXPECT_EQ(replays.Count(), 3u);
    EXPECT_TRUE(EntityEvents::Invoke(WildWeave::EntityPerformedSnapEvent{}, users->LeftHand, Entity::Null));
}

// The record as the game binds it: made by the session records' installer and injected into each
// scene's handler, so a binding outlives the scene and only a new scene after a reset brings the
// defaults back.
TEST_F(WhenScenarioTest, BindingsLiveInTheSessionRecordAcrossScenesUntilTheSessionIsReset) {
    Verrin::Saving::SaveDataTypes::Register<Session>();
    const auto container = Engine::DI::DiContainer::Create();
    container->Install<Verrin::Saving::SessionSaveDataInstaller>();
    container->Bind<Verrin::Gestures::IUserHistory>().FromInstance(
        std::static_pointer_cast<Verrin::Gestures::IUserHistory>(history));
    container->Bind<Verrin::Entities::UserEntities>().FromInstance(users);
    // The record is shared: what the handlers injected from this container write shows up here,
    // and it stays alive when they are destroyed.
    const auto record = container->Resolve<Session>();
    auto sceneHandler = [&] {
        Engine::SceneObject* object = Engine::SceneObject::Create("When Scenario (scene)");
        // Injection comes before activation, since on waking the handler already reads the record
        // to see which defaults are missing.
        object->SetActive(false);
        auto* made = object->AddComponent<WhenScenarioVoiceEventHandler>();
        container->Inject(*made);
        made->SetBehaviors(snapping, clapping);
        object->SetActive(true);
        return object;
    };
    // Left enabled, it could consume the phrases and snaps below and answer them from the wrong
    // record.
    handler->sceneObject().SetActive(false);  // the fixture's own handler, on a record of its own
    Engine::SceneObject* first = sceneHandler();
    EXPECT_EQ(record->ScenarioActions.size(), 2u) << "the defaults";
    // Fall differs from the snap's default, move, so a binding that survived can be told from one
    // that was filled in again.
    EXPECT_TRUE(Speak(Deferred<Commands::MakeFallIntent>(Commands::WhenScenarioType::Snap)));
    Engine::Object::DestroyImmediate(first);

    // Creating this handler fills only gestures without an entry, so the fall bound in the first
    // scene is not overwritten by the default.
    Engine::SceneObject* second = sceneHandler();
    const auto bound = record->ScenarioActions.find(Commands::WhenScenarioType::Snap);
    ASSERT_NE(bound, record->ScenarioActions.end());
    EXPECT_EQ(Verrin::Intents::IntentTypeOf(*bound->second), Engine::TypeId::Of<Commands::MakeFallIntent>())
        << "the next scene keeps the binding";
    record->ResetSessionData();
    EXPECT_TRUE(record->ScenarioActions.empty());
    EXPECT_TRUE(EntityEvents::Invoke(WildWeave::EntityPerformedSnapEvent{}, users->LeftHand, Entity::Null));
    // No frame runs in this test after the set-up, so a replay could come only from the snap
    // raised above.
    EXPECT_EQ(replays.Count(), 0u) << "nothing bound until a scene is made again";
    Engine::Object::DestroyImmediate(second);
    // With the record empty, creation binds both defaults again, as in the first scene.
    sceneHandler();
    EXPECT_EQ(record->ScenarioActions.size(), 2u);
}

} // namespace

} // namespace WhenScenarioTests
