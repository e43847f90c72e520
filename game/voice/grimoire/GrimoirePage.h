#pragma once
// A loose page of the spell book, showing one thing to do. It watches the events that prove the player
// did it while reading the page, and is then collected: its number joins the "Grimoire Pages" record,
// a finishing effect and sound play at its effect point, GrimoirePageUsedEvent is raised on its entity,
// and after the disintegrate timer (scaled time) it crumbles: the disintegrate effect is switched on,
// set loose and destroyed 5 s later, a sound plays, and the page's entity is destroyed.
//
// While enabled, every pair of event type and conditions has a pre-listener on its event type, which
// runs before the event's own listeners, for every target. An event is checked thus: unless the page is
// held, the player's head must be within the reading distance times the player's scale of the effect
// point, measured on the horizontal plane only; then, for every pair of exactly the event's type in
// order, every condition in order must hold (the first that fails ignores the event). A pair without
// conditions holds for any event of its type. An ignored event changes nothing and can happen again.
//
// A page is collected at most once: once collected it ignores every further event, so its effects and
// its crumbling run once though the proof is given again during the crumble delay. A page whose number
// is saved already still plays and crumbles; the record keeps the number once.
//
// The effect point is the page's own transform when none is set. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/math/Vector3.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/magic/WildWeavePower.h"
#include "game/save/GrimoireNotesSaveData.h"
#include "game/tower-spells/types/TowerSpell.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/types/TypeReference.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/dispatch/EntityEventsNonGeneric.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserInfo.h"

namespace Verrin::WildWeave::Voice {

class GrimoirePage : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    // What a pair's type reference names: an entity event type.
    struct AnyEntityEvent;

    // One test of a watched event, its target and its source.
    class Condition {
    public:
        virtual ~Condition() = default;
        virtual bool IsValid(const ::Verrin::Entities::BoxedValue& entityEvent, ::Verrin::Entities::Entity targetEntity,
                             ::Verrin::Entities::Entity sourceEntity) const = 0;
    };

    // The target is part of the player: it or a parent entity carries an enabled UserComponent.
    class IsTargetUser final : public Condition {
    public:
        bool IsValid(const ::Verrin::Entities::BoxedValue& entityEvent, ::Verrin::Entities::Entity targetEntity,
                     ::Verrin::Entities::Entity sourceEntity) const override;
    };

    // The target has LabelsComponent and one of its labels is exactly this one.
    class IsTargetLabelValid final : public Condition {
    public:
        bool IsValid(const ::Verrin::Entities::BoxedValue& entityEvent, ::Verrin::Entities::Entity targetEntity,
                     ::Verrin::Entities::Entity sourceEntity) const override;
        std::string _targetLabel;
    };

    // The target is the concept entity of this concept type.
    class IsCorrectConcept final : public Condition {
    public:
        bool IsValid(const ::Verrin::Entities::BoxedValue& entityEvent, ::Verrin::Entities::Entity targetEntity,
                     ::Verrin::Entities::Entity sourceEntity) const override;
        Common::TypeReference<::WildWeave::AbstractEntityConcept> _concept;
    };

    // The event is a WWPowerVoiceEvent of this power.
    class IsCorrectWWPower final : public Condition {
    public:
        bool IsValid(const ::Verrin::Entities::BoxedValue& entityEvent, ::Verrin::Entities::Entity targetEntity,
                     ::Verrin::Entities::Entity sourceEntity) const override;
        ::WildWeave::WildWeavePower _power = ::WildWeave::WildWeavePower::Gather;
    };

    // The event is an ActivateTowerSpellVoiceEvent of this spell.
    class IsCorrectTowerSpell final : public Condition {
    public:
        bool IsValid(const ::Verrin::Entities::BoxedValue& entityEvent, ::Verrin::Entities::Entity targetEntity,
                     ::Verrin::Entities::Entity sourceEntity) const override;
        ::WildWeave::TowerSpell _spell = ::WildWeave::TowerSpell::Unknown;
    };

    // The event is one of the concept multiplier voice events, said with this amount.
    class RightAmountModifier final : public Condition {
    public:
        bool IsValid(const ::Verrin::Entities::BoxedValue& entityEvent, ::Verrin::Entities::Entity targetEntity,
                     ::Verrin::Entities::Entity sourceEntity) const override;
        Intents::AmountModifier _amountModifier = Intents::AmountModifier::None;
    };

    struct EventConditionPair {
        Common::TypeReference<AnyEntityEvent> _event;
        // Shared by the copies of a template; an empty entry is no condition.
        std::vector<std::shared_ptr<const Condition>> _conditions;
    };

    GrimoirePage();
    static void CopyFields(const GrimoirePage& from, GrimoirePage& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    int32_t PageNumber() const noexcept { return _pageNumber; }
    void SetPageNumber(int32_t value) noexcept { _pageNumber = value; }

    // Editor data, handed over in code; set before the page is enabled.
    void SetReading(float distanceNeededToRead, std::vector<EventConditionPair> eventConditionPairs) {
        _distanceNeededToRead = distanceNeededToRead;
        _eventConditionPairs = std::move(eventConditionPairs);
    }
    void SetEffects(Engine::Transform* effectAndAudioPosition, Common::Prefab finishEffect, Audio::AudioAsset* finishAudio,
                    float disintegrateTimer, Engine::SceneObject* disintegrateEffect, Audio::AudioAsset* disintegrateAudio);
    // The record and the rig when no container injects them.
    void SetReferences(std::shared_ptr<Save::GrimoireNotesSaveData> pageSaveData,
                       std::shared_ptr<::Verrin::Scene::User::IUserInfo> userInfo) {
        _pageSaveData = std::move(pageSaveData);
        _userInfo = std::move(userInfo);
    }

    // Collected in this life of the page.
    bool IsCollected() const noexcept { return _collected; }
    ::Verrin::Entities::Entity PageEntity() const noexcept { return _entity; }

    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterVoiceGrimoireFieldTables(); // the stored fields' table

    using Listener = ::Verrin::Entities::Events::EntityEventsNonGeneric::NonGenericEntityEventHandler;

    void OnEvent(const ::Verrin::Entities::BoxedValue& entityEvent, ::Verrin::Entities::Entity targetEntity,
                 ::Verrin::Entities::Entity sourceEntity);
    bool IsRead() const;
    Engine::Vector3 EffectPosition() const;
    void Collect();
    void Crumble();

    int32_t _pageNumber = 1;
    float _distanceNeededToRead = 1.5f;
    std::vector<EventConditionPair> _eventConditionPairs;
    Engine::Handle<Engine::Transform> _effectAndAudioPosition;
    Common::Prefab _finishEffect;
    Engine::Handle<Audio::AudioAsset> _finishAudio;
    float _disintegrateTimer = 2.0f;
    Engine::Handle<Engine::SceneObject> _disintegrateEffect;
    Engine::Handle<Audio::AudioAsset> _disintegrateAudio;

    Engine::Handle<Interaction::Interactables::Grabbable> _grabbable;
    ::Verrin::Entities::Entity _entity;
    std::shared_ptr<Save::GrimoireNotesSaveData> _pageSaveData;
    std::shared_ptr<::Verrin::Scene::User::IUserInfo> _userInfo;

    // The pre-listeners while enabled, one per pair with an event type.
    struct Subscription {
        Engine::TypeId EventType;
        Listener Handler;
    };
    std::vector<Subscription> _subscriptions;
    bool _collected = false;
};

} // namespace Verrin::WildWeave::Voice
