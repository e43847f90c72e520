// Effects played on chosen entity events, before the event's own listeners, on any entity.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/audio/Audio.h"
#include "engine/audio/AudioClip.h"
#include "engine/base/Delegate.h"
#include "engine/core/Log.h"
#include "game/user/UserEntityEventEffectHandler.h"
#include "game/user/testing/UserTestScene.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/input/haptics/BaseHapticActionSO.h"

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Entities::Spawning::EntitySpawnedEvent;
using Verrin::Entities::Spawning::SpawnPositionComponent;
using Handler = Verrin::WildWeave::Entities::UserEntityEventEffectHandler;

namespace {

// Checks a handler that listens for chosen entity event types and runs each matching entry's
// effect at the user, the target or the source. The fixture puts the handler on an inactive
// object; a test adds entries, activates the object and invokes events, or triggers an entry
// directly. Recording entries and a plain listener write to one order log, which shows that
// effects run before listeners. The logs and the event subscriptions are static and outlive a
// test, so SetUp clears the logs and TearDown the subscriptions.
struct PokeEvent {
    int Strength = 0;
};
struct ShoutEvent {};

// Shared by effects and listeners so that their relative order can be compared. It is reached
// through a free function because OnPoke is a plain function with no fixture to write to.
std::vector<std::string>& Order() {
    static std::vector<std::string> order;
    return order;
}

// Records the positions it was triggered at.
class RecordingEntry final : public Handler::EventToTrigger {
public:
    void TriggerAction(Vector3 position) override {
        positions.push_back(position);
        Order().push_back("effect");
    }
    std::vector<Vector3> positions;
};

// A haptic action asset that records the sources it is played on.
class RecordingHapticAsset final : public Verrin::Input::BaseHapticActionSO<> {
public:
    using InputSource = Verrin::Input::InputSource;
    RecordingHapticAsset() : BaseHapticActionSO<>("recording") {}
    void AddListenerOnFinish(const Verrin::Input::HapticActionFinishedEventHandler&, InputSource) override {}
    void RemoveListenerOnFinish(const Verrin::Input::HapticActionFinishedEventHandler&, InputSource) override {}
    float GetAmplitudeMultiplier(InputSource) override { return 1.0f; }
    void SetAmplitudeMultiplier(InputSource, float) override {}
    float GetFrequencyMultiplier(InputSource) override { return 1.0f; }
    void SetFrequencyMultiplier(InputSource, float) override {}
    bool IsExecuting(InputSource) override { return false; }
    // All three overloads record the source, so a play is noted whichever one the entry calls.
    void Execute(InputSource source) override { played.push_back(source); }
    void Execute(InputSource source, float) override { played.push_back(source); }
    void Execute(InputSource source, float, float) override { played.push_back(source); }
    void Stop(InputSource) override {}

    std::vector<InputSource> played;
};

struct Spawned {
    Entity target, source;
};
std::vector<Spawned>& SpawnedEntities() {
    static std::vector<Spawned> spawned;
    return spawned;
}
// The target of this event is the newly spawned entity, which is why the spawn test reads the
// spawn components from it.
void OnSpawned(EntitySpawnedEvent&, Entity target, Entity source) { SpawnedEntities().push_back({target, source}); }
void OnPoke(PokeEvent&) { Order().push_back("listener"); }

class EffectHandlerTest : public Verrin::WildWeave::Tests::UserScene {
protected:
    void SetUp() override {
        UserScene::SetUp();
        Order().clear();
        SpawnedEntities().clear();
        LoadUser();
        // Moves the rig off the origin, so that the user's position, (2, 1.6, 0) with the head at
        // 1.6, cannot be mistaken for a zero default.
        root->transform().SetPosition({2, 0, 0});
        handlerObject = Engine::SceneObject::Create("Effects");
        // Stays inactive so that a test can add its entries first. Activation is the point where
        // the handler goes through them, and where an entry without an event type is reported.
        handlerObject->SetActive(false);
        handler = handlerObject->AddComponent<Handler>();
        handler->SetUserInfo(user);
    }
    void TearDown() override {
        // These are the two types the tests subscribe to directly. A test that subscribes to
        // another type must clear it here too, or its listener is still there in later tests.
        EntityEvents::ClearListeners<PokeEvent>();
        EntityEvents::ClearListeners<EntitySpawnedEvent>();
        UserScene::TearDown();
    }

    template <class TEntry>
    std::shared_ptr<TEntry> Add(Engine::TypeId eventType, Handler::Position position) {
        auto entry = std::make_shared<TEntry>();
        entry->EntityEvent = eventType;
        entry->PositionToUse = position;
        // The handler and the test share the entry, so the test can read what it recorded once the
        // event has run.
        handler->_eventsToTrigger.push_back(entry);
        return entry;
    }

    // An entity whose scene object stands at the position.
    static Entity EntityAt(Vector3 position) {
        Engine::SceneObject* object = Engine::SceneObject::Create("Thing");
        object->transform().SetPosition(position);
        // The entity comes from a behaviour on the moved object, which gives the handler a scene
        // position to find for it.
        return object->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
    }

    Engine::SceneObject* handlerObject = nullptr;
    Handler* handler = nullptr;
};

TEST_F(EffectHandlerTest, EachEntryPlaysAtItsPositionBeforeTheEventsListenersOnAnyEntity) {
    // One entry for each kind of position, with the user, target and source standing at three
    // different points, so a mixed-up lookup gives a wrong value and not a lucky match.
    auto atUser = Add<RecordingEntry>(Engine::TypeId::Of<PokeEvent>(), Handler::Position::User);
    auto atTarget = Add<RecordingEntry>(Engine::TypeId::Of<PokeEvent>(), Handler::Position::TargetEntity);
    auto atSource = Add<RecordingEntry>(Engine::TypeId::Of<PokeEvent>(), Handler::Position::SourceEntity);
    auto onShout = Add<RecordingEntry>(Engine::TypeId::Of<ShoutEvent>(), Handler::Position::User);
    handlerObject->SetActive(true);
    EntityEvents::SubscribeTo<PokeEvent>(Engine::Delegate<void(PokeEvent&)>::From(&OnPoke));

    // Neither entity is the user.
    const Entity target = EntityAt({5, 1, 0});
    const Entity source = EntityAt({-3, 0, 4});
    EntityEvents::Invoke(PokeEvent{3}, target, source);

    // ASSERT and not EXPECT, because the next line indexes the list and must not run when it is
    // empty.
    ASSERT_EQ(atUser->positions.size(), 1u);
    EXPECT_EQ(atUser->positions[0], Vector3(2, 1.6f, 0));
    ASSERT_EQ(atTarget->positions.size(), 1u);
    EXPECT_EQ(atTarget->positions[0], Vector3(5, 1, 0));
    ASSERT_EQ(atSource->positions.size(), 1u);
    EXPECT_EQ(atSource->positions[0], Vector3(-3, 0, 4));
    // Another event type's entry stays quiet.
    EXPECT_TRUE(onShout->positions.empty());
    EXPECT_EQ(Order(), (std::vector<std::string>{"effect", "effect", "effect", "listener"}));

    // No target or source is given, which is enough for an entry placed at the user. The poke
    // entry must stay at its single play.
    EntityEvents::Invoke(ShoutEvent{});
    EXPECT_EQ(onShout->positions.size(), 1u);
    EXPECT_EQ(atUser->positions.size(), 1u);
}

TEST_F(EffectHandlerTest, DisabledItHearsNothing) {
    auto entry = Add<RecordingEntry>(Engine::TypeId::Of<PokeEvent>(), Handler::Position::User);
    handlerObject->SetActive(true);
    handler->SetEnabled(false);
    EntityEvents::Invoke(PokeEvent{});
    EXPECT_TRUE(entry->positions.empty());
    handler->SetEnabled(true);
    EntityEvents::Invoke(PokeEvent{});
    // One and not two: the event invoked while the handler was disabled is not replayed when it is
    // enabled.
    EXPECT_EQ(entry->positions.size(), 1u);
}

TEST_F(EffectHandlerTest, APositionOutsideTheEnumerationIsAnOutOfRangeErrorAndPlaysNothing) {
    // The bad entry is added first, so the good one has to play although an earlier entry failed.
    auto entry = Add<RecordingEntry>(Engine::TypeId::Of<PokeEvent>(), static_cast<Handler::Position>(7));
    auto fine = Add<RecordingEntry>(Engine::TypeId::Of<PokeEvent>(), Handler::Position::User);
    // Called directly, GetPosition lets the exception out. When the event runs the same entry
    // further down, the failure ends up in the log and does not reach the caller of Invoke.
    EXPECT_THROW(handler->GetPosition(entry->PositionToUse, Entity::Null, Entity::Null),
                 Engine::ArgumentOutOfRangeException);
    handlerObject->SetActive(true);
    Engine::LogCapture log;
    EntityEvents::Invoke(PokeEvent{});
    EXPECT_TRUE(entry->positions.empty());
    EXPECT_EQ(fine->positions.size(), 1u);
    EXPECT_GE(log.Count(Engine::LogType::Exception), 1u);
}

TEST_F(EffectHandlerTest, AnEntryWithoutAnEventTypeIsReportedAndLeftOut) {
    auto entry = Add<RecordingEntry>(Engine::TypeId(), Handler::Position::User);
    // Capture starts before activation because that is when the warning is logged.
    Engine::LogCapture log;
    handlerObject->SetActive(true);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "without an event type"));
    // Disabling has to cope with an entry that is still in the list but was left out for want of
    // an event type.
    handler->SetEnabled(false);
    EntityEvents::Invoke(PokeEvent{});
    EXPECT_TRUE(entry->positions.empty());
}

TEST_F(EffectHandlerTest, HapticsPlayOnTheLeftHandFirstThenTheRight) {
    auto haptic = std::make_unique<RecordingHapticAsset>();
    struct Case {
        bool left, right;
        std::vector<Verrin::Input::InputSource> played;
    };
    using Verrin::Input::InputSource;
    const Case cases[] = {
        {true, true, {InputSource::LeftHand, InputSource::RightHand}},
        {false, true, {InputSource::RightHand}},
        {true, false, {InputSource::LeftHand}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        Handler::PlayHapticActionSO entry;
        // The handle is built from a raw pointer; the unique_ptr outside the loop keeps the asset
        // alive for all cases.
        entry._hapticAction = Engine::Handle<Verrin::Input::BaseHapticActionSO<>>(haptic.get());
        entry._playOnLeftHand = c.left;
        entry._playOnRightHand = c.right;
        // The asset is shared by the cases, so its record is emptied before each trigger.
        haptic->played.clear();
        entry.TriggerAction(Vector3::zero());
        // Vectors compare element by element, so playing right before left fails just as a missing
        // hand does.
        EXPECT_EQ(haptic->played, c.played);
    }
}

TEST_F(EffectHandlerTest, TemplatesAndSoundsAreSpawnedAtThePositionByNoEntity) {
    EntityEvents::SubscribeTo<EntitySpawnedEvent>(
        Engine::Delegate<void(EntitySpawnedEvent&, Entity, Entity)>::From(&OnSpawned));
    Engine::Audio::Reset();
    Engine::AudioClip* clip = Engine::AudioClip::Create("clip", 4000, 1, 1000);
    auto* asset = Verrin::Audio::AudioClipAsset::CreateInstance(clip);

    // The two entries use different positions so that each spawn can be matched to its entry: the
    // template at the target, (1, 2, 3), then the sound at the user, (2, 1.6, 0), in the order
    // they were added.
    auto prefab = Add<Handler::SpawnPrefab>(Engine::TypeId::Of<PokeEvent>(), Handler::Position::TargetEntity);
    prefab->_prefabToSpawn = Engine::SceneObject::Create("Template");
    auto sound = Add<Handler::SpawnAudioAsset>(Engine::TypeId::Of<PokeEvent>(), Handler::Position::User);
    sound->_audioToSpawn = asset;
    handlerObject->SetActive(true);

    const Entity target = EntityAt({1, 2, 3});
    EntityEvents::Invoke(PokeEvent{}, target, user->GameObject() ? Entity::Null : Entity::Null);

    ASSERT_EQ(SpawnedEntities().size(), 2u);
    const Vector3 expected[] = {{1, 2, 3}, {2, 1.6f, 0}};
    for (int i = 0; i < 2; ++i) {
        const Spawned& s = SpawnedEntities()[i];
        // The event's source and the component stored on the spawned entity must agree that no
        // entity did the spawning.
        EXPECT_TRUE(s.source.IsNull());
        EXPECT_TRUE(s.target.Get<Verrin::Entities::Components::SpawnedByComponent>().Entity.IsNull());
        EXPECT_EQ(s.target.Get<SpawnPositionComponent>().Position, expected[i]);
    }
}

} // namespace
