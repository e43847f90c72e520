// The skull's authored emotional reactions: events matched by target and source, components added,
// removed and staying on the skull or the player, entries that cannot listen, and switching off.
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/EngineFixture.h"
#include "game/entities/HandEntity.h"
#include "game/skull/BonewickEmotionHandler.h"
#include "game/skull/BonewickEmotionalEvents.h"
#include "game/skull/EntityEmotion.h"
#include "game/user/UserEntity.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace {

using Verrin::Entities::Entity;
using WildWeave::BonewickEmotionalEvents;
using WildWeave::ComponentRequiredEntity;
using WildWeave::EmotionalEffect;
using WildWeave::EntityEmotionComponent;
using WildWeave::RequiredEntity;

// Empty types are enough here: the reactions are matched by type, target and source, not by
// content.
struct NoticedEvent {};
struct StartledEvent {};
struct PettedComponent {};
struct CarriedComponent {};

// Holds a skull with both the emotion handler and the authored reactions, and a user whose hands
// are entities of their own. Tests fill in the reaction lists before calling Wake(), since the
// reactions are registered when the component is enabled.
class EmotionalEventsTest : public EngineTesting::EngineFixture {
protected:
    void SetUp() override {
        EngineFixture::SetUp();
        skull = Engine::SceneObject::Create("Skull");
        skull->SetActive(false);
        entity = skull->AddComponent<Verrin::Entities::EntityBehavior>()->Entity();
        skull->AddComponent<WildWeave::BonewickEmotionHandler>();
        events = skull->AddComponent<BonewickEmotionalEvents>();
        user = Entity::CreateEmpty();
        leftHand = Entity::CreateEmpty();
        rightHand = Entity::CreateEmpty();
        // This component ties the hands to the user; through it an event from either hand counts
        // as coming from a part of the user.
        user.Add(WildWeave::HandsComponent(leftHand, rightHand));
        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::WildWeave::Entities::UserEntity>().FromInstance(Verrin::WildWeave::Entities::UserEntity(user));
    }
    void Wake() {
        // Injection comes before activation, so the user entity is in place when the reactions are
        // enabled.
        container->Inject(*events);
        skull->SetActive(true);
        // Starts from neutral after the handler has set up its state, so the expected sums do not
        // depend on a start emotion.
        entity.Set(EntityEmotionComponent{});
    }
    EntityEmotionComponent State() const { return entity.Get<EntityEmotionComponent>(); }

    Engine::SceneObject* skull = nullptr;
    BonewickEmotionalEvents* events = nullptr;
    Entity entity, user, leftHand, rightHand;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

TEST_F(EmotionalEventsTest, AnEventPushesWhenItsTargetAndSourceMatch) {
    // An entry reads as event type, required target, required source, effect. The one without a
    // type stands in the middle to show that its failure does not stop the entry after it from
    // listening.
    events->_emotionalEventReactions = {
        {Engine::TypeId::Of<NoticedEvent>(), RequiredEntity::Bonewick, RequiredEntity::PartOfUser, {0.1f, 1.0f, 0.0f, 0.0f}},
        {Engine::TypeId(), RequiredEntity::Any, RequiredEntity::Any, {1.0f, 1.0f, 1.0f, 1.0f}},
        {Engine::TypeId::Of<StartledEvent>(), RequiredEntity::Any, RequiredEntity::Null, {0.0f, 0.0f, 0.2f, 1.0f}},
    };
    {
        // Enabling is what reports the broken entry, so the capture has to be open before Wake().
        Engine::LogCapture log;
        Wake();
        EXPECT_EQ(log.Count(Engine::LogType::Exception), 1u) << "the entry without a type, alone";
    }
    const Entity stranger = Entity::CreateEmpty();
    struct Case {
        const char* name;
        Entity target, source;
        float valence;
    };
    // The first reaction needs both sides to match: the skull as target, and the user or one of
    // the hands as source. A null source is not part of the user.
    const Case cases[] = {
        {"the user noticing the skull", entity, user, 0.1f},
        {"the left hand", entity, leftHand, 0.1f},
        {"the right hand", entity, rightHand, 0.1f},
        {"a stranger noticing the skull", entity, stranger, 0.0f},
        {"the user noticing someone else", stranger, user, 0.0f},
        {"nobody noticing the skull", entity, Entity::Null, 0.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        entity.Set(EntityEmotionComponent{});
        c.target.Event(NoticedEvent{}).From(c.source).Invoke();
        EXPECT_FLOAT_EQ(State().Valence, c.valence);
    }
    // Without From() the source is null, as this reaction requires. The target is a stranger, yet
    // the push lands on the skull.
    stranger.Event(StartledEvent{}).Invoke();
    EXPECT_FLOAT_EQ(State().Arousal, 0.2f) << "any target, the null source";

    skull->SetActive(false);
    entity.Set(EntityEmotionComponent{});
    entity.Event(NoticedEvent{}).From(user).Invoke();
    stranger.Event(StartledEvent{}).Invoke();
    EXPECT_FLOAT_EQ(State().Valence, 0.0f);
    EXPECT_FLOAT_EQ(State().Arousal, 0.0f) << "disabled, nothing listens";
}

TEST_F(EmotionalEventsTest, ComponentsPushWhenAddedAndRemovedAndAtARateWhileTheyStay) {
    // Watches the skull itself, as no other entity is named. The flag beside each effect marks it
    // as set; an effect left out, such as staying here, pushes nothing.
    BonewickEmotionalEvents::EmotionalComponentReaction petted;
    petted.ComponentType = Engine::TypeId::Of<PettedComponent>();
    petted.OnAddedEffect = {{0.0f, 0.0f, 0.3f, 1.0f}, true};
    petted.OnRemovedEffect = {{0.0f, 0.0f, 0.1f, 1.0f}, true};
    BonewickEmotionalEvents::EmotionalComponentReaction carried;
    carried.ComponentRequiredEntity = ComponentRequiredEntity::User;
    carried.ComponentType = Engine::TypeId::Of<CarriedComponent>();
    carried.OnStayEffect = {{0.1f, 0.5f, 0.0f, 0.0f}, true};
    // Added before Wake(), so the reactions do not see it arrive and its stay effect does not
    // start.
    user.Add(CarriedComponent{});
    events->_emotionalComponentReactions = {petted, carried};
    Wake();

    Frames(10, 0.1f);
    EXPECT_FLOAT_EQ(State().Valence, 0.0f) << "present before the reactions were enabled: counts as absent";
    // Removing and adding again produces an arrival the reactions can see, and the stay effect
    // begins with it.
    user.Remove<CarriedComponent>();
    user.Add(CarriedComponent{});
    Frames(10, 0.1f);
    // 0.1 per second less the decay of 1 per 300 s (the first frame's decay finds nothing to take).
    EXPECT_NEAR(State().Valence, 0.1f - 1.0f / 300.0f, 5e-4f);
    // Ten more seconds at 0.1 per second would pass 1 without the cap of 0.5. Decay may leave the
    // value just under it.
    Frames(100, 0.1f);
    EXPECT_GT(State().Valence, 0.49f);
    EXPECT_LE(State().Valence, 0.5f) << "the stay effect stops at its cap";
    user.Remove<CarriedComponent>();
    const float left = State().Valence;
    Frames(10, 0.1f);
    EXPECT_LT(State().Valence, left) << "gone: only the decay is left";

    // The added and removed effects push once each, at once and with no frame between: 0.3, then
    // 0.3 + 0.1 = 0.4.
    entity.Add(PettedComponent{});
    EXPECT_FLOAT_EQ(State().Arousal, 0.3f);
    entity.Remove<PettedComponent>();
    EXPECT_FLOAT_EQ(State().Arousal, 0.4f);

    skull->SetActive(false);
    // The component was removed above, so this is a real arrival; a listening reaction would raise
    // arousal to 0.7.
    entity.Add(PettedComponent{});
    EXPECT_FLOAT_EQ(State().Arousal, 0.4f) << "disabled, its handlers are gone";
}

} // namespace
