#pragma once
// The bases of the concept multiplier voice handlers, one scene component per concept that voice can
// change ("make it heavier", "a little faster", "not bouncy any more", "this big"):
//
//   BaseConceptMultiplierMagicVoiceEventHandler<TConcept>: hears MakeIncreaseVoiceEvent and
//     MakeDecreaseVoiceEvent aimed at a concept entity of TConcept (During band, order 0) and the stop
//     command (After band, order 0);
//   BaseConceptMultiplierMagicVoiceEventHandler<TIncreaseVoiceEvent, TConcept>: also the object command
//     that raises the concept;
//   BaseConceptMultiplierMagicVoiceEventHandler<TIncreaseVoiceEvent, TDecreaseVoiceEvent, TConcept>:
//     also the one that lowers it.
//
// An object command on target T runs raise = !IsReversed (lower: IsReversed) on T's root entity, and
// with shouldApplyToAllChildEntities on every entity beneath it first, depth first in child order; it
// is consumed when any entity took it. A concept-entity command runs on T itself, raise for increase,
// and IsReversed plays no part.
//
// Per entity (OnVoiceEvent): nothing for the null entity or when IsValid fails for it or for any entity
// of its NearbyMatchingEntities. When its concept root parent is immune to MagicTypes() (and, with
// matching entities, so are all theirs), EntityImmuneToVoiceMagicEvent{MagicTypes()} goes to the entity
// from no source and nothing changes. Else SuccessfulVoiceEvent, then the change: at once, with this
// handler's IsAffectedByMagicComponent request on the concept root parent, or, with matching entities,
// as a sequence like BaseMagicVoiceEventHandlerMultiple's (MakeStopVoiceEvent first, the world marker,
// the entity at once, each further one after a random pause; the stop step reports only a sequence it
// actually cut short).
//
// The change (ModifyMultiplier) on the entity's TConcept concept entity K, c = the amount's entry in
// AmountModifierMultipliers(), d = c x multiplierIncrease:
//   IsReset: RevertEntityMultiplierEvent, RevertIfIncreased for raise, RevertIfDecreased for lower;
//   IsAbsolute: SetEntityMultiplierEvent, c + 1 for raise, 0.5 / (c + 0.5) for lower;
//   else ModifyEntityMultiplierEvent by RelativeFactor(d, raise): 1 + d, or for lower 1 - d while d is
//   at most 0.8 and 0.16 / d beyond, so a strong lowering stays a positive factor.
// A command whose amount has no entry in the table ("Contextual" outside the size handler) cannot be
// carried out: it changes nothing, stays unconsumed and raises UnsuccessfulVoiceEvent.
//
// Main thread only.
#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/ConceptComponents.h"
#include "game/concepts/EntityConcepts.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/concepts/MultiplierEvents.h"
#include "game/concepts/SubConceptComponentExtensions.h"
#include "game/voice/MultiplierVoiceEvents.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/EntityImmuneToVoiceMagicEvent.h"
#include "game/voice/dispatch/UnsuccessfulVoiceEvent.h"
#include "game/voice/handlers/MakeStopVoiceEvent.h"
#include "game/voice/handlers/MultiplierVoiceCommand.h"
#include "game/voice/handlers/VoiceMagicSpellActiveComponent.h"
#include "packages/common/math/Range.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/components/MagicImmunities.h"
#include "packages/entities/components/WantToAddComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/voice/NearbyMatchingEntities.h"

namespace Verrin::WildWeave::Voice {

template <class... T>
class BaseConceptMultiplierMagicVoiceEventHandler;

// The amounts per AmountModifier, None to Ridiculous.
using AmountModifierTable = std::array<float, 5>;

template <::WildWeave::EntityConcept TConcept>
class BaseConceptMultiplierMagicVoiceEventHandler<TConcept> : public Engine::SceneComponent {
public:
    using Concept = TConcept;
    using Entity = ::Verrin::Entities::Entity;
    using MagicImmunities = ::Verrin::Entities::Components::MagicImmunities;

    static constexpr int32_t VoiceEventOrder = 0;
    static constexpr int32_t StopOrder = 0;
    static constexpr AmountModifierTable DefaultAmountModifierMultipliers{1.0f, 0.1f, 0.5f, 2.0f, 5.0f};
    // Up to this step a relative lowering is 1 - d; beyond it the factor falls as 1 / d from there.
    static constexpr float StraightLoweringLimit = 0.8f;

    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~BaseConceptMultiplierMagicVoiceEventHandler() override { StopListening(); }

    virtual const AmountModifierTable& AmountModifierMultipliers() const { return _amountModifierMultipliers; }
    virtual MagicImmunities MagicTypes() const = 0;

    // Editor data.
    void SetAmountModifierMultipliers(const AmountModifierTable& table) noexcept { _amountModifierMultipliers = table; }
    float multiplierIncrease() const noexcept { return _multiplierIncrease; }
    void SetMultiplierIncrease(float step) noexcept { _multiplierIncrease = step; }
    ::Verrin::Common::Range timeBetweenMultipleObjects() const noexcept { return _timeBetweenMultipleObjects; }
    void SetTimeBetweenMultipleObjects(::Verrin::Common::Range range) noexcept { _timeBetweenMultipleObjects = range; }
    bool shouldApplyToAllChildEntities() const noexcept { return _shouldApplyToAllChildEntities; }
    void SetShouldApplyToAllChildEntities(bool value) noexcept { _shouldApplyToAllChildEntities = value; }

    bool IsSequenceRunning() const noexcept { return _sequence.IsRunning(); }

    // The factor of a relative change by step d: always positive for d >= 0.
    static constexpr float RelativeFactor(float d, bool increase) noexcept {
        if (increase) return 1.0f + d;
        if (d <= StraightLoweringLimit) return 1.0f - d;
        return (1.0f - StraightLoweringLimit) * StraightLoweringLimit / d;
    }

protected:
    BaseConceptMultiplierMagicVoiceEventHandler() = default;
    BaseConceptMultiplierMagicVoiceEventHandler(const BaseConceptMultiplierMagicVoiceEventHandler& other)
        : Engine::SceneComponent(other), _amountModifierMultipliers(other._amountModifierMultipliers),
          _multiplierIncrease(other._multiplierIncrease), _timeBetweenMultipleObjects(other._timeBetweenMultipleObjects),
          _shouldApplyToAllChildEntities(other._shouldApplyToAllChildEntities) {}

    void OnEnable() override {
        using ::Verrin::Entities::Events::EntityEvents;
        EntityEvents::Implement<&BaseConceptMultiplierMagicVoiceEventHandler::OnMakeIncreaseVoiceEvent>(this, VoiceEventOrder);
        EntityEvents::Implement<&BaseConceptMultiplierMagicVoiceEventHandler::OnMakeDecreaseVoiceEvent>(this, VoiceEventOrder);
        EntityEvents::SubscribeTo<&BaseConceptMultiplierMagicVoiceEventHandler::MakeEventStop>(this, StopOrder);
    }
    void OnDisable() override {
        StopListening();
        if (_sequence.IsRunning()) {
            StopRoutine(_sequence);
            Entity::World.Remove<VoiceMagicSpellActiveComponent>();
        }
        _sequence = {};
    }

    virtual bool IsValid(Entity /*targetEntity*/) { return true; }

    // Whether this command can be carried out at all (asked once per command, before any entity):
    // its amount must have an entry in the table.
    virtual bool CanCarryOut(MultiplierVoiceCommand& voiceEvent) {
        const auto index = static_cast<std::size_t>(voiceEvent.AmountModifier);
        return static_cast<int32_t>(voiceEvent.AmountModifier) >= 0 && index < AmountModifierMultipliers().size();
    }

    // One entity of the command; whether it took the command.
    virtual bool OnVoiceEvent(Entity targetEntity, bool increase, MultiplierVoiceCommand& voiceEvent) {
        using ::Verrin::Entities::Events::EntityEvents;
        if (targetEntity.IsNull()) return false;
        const bool immune = IsImmune(targetEntity);
        if (!IsValid(targetEntity)) return false;
        bool listed = false;
        const auto& matching = targetEntity.TryGetByRef<::Verrin::Voice::NearbyMatchingEntities>(listed);
        if (listed)
            for (const Entity entity : matching.Entities)
                if (!IsValid(entity)) return false;
        if (immune) {
            bool anyNotImmune = false;
            if (listed)
                for (const Entity entity : matching.Entities)
                    if (!IsImmune(entity)) {
                        anyNotImmune = true;
                        break;
                    }
            if (!anyNotImmune) {
                EntityImmuneToVoiceMagicEvent immuneEvent{MagicTypes()};
                EntityEvents::Invoke(immuneEvent, targetEntity, Entity::Null);
                return false;
            }
        }
        EntityEvents::Invoke(SuccessfulVoiceEvent{});
        if (listed) {
            EntityEvents::Invoke(MakeStopVoiceEvent{});
            _sequence = StartRoutine(EffectRoutine(targetEntity, increase, voiceEvent));
        } else {
            Apply(targetEntity, increase, voiceEvent);
        }
        return true;
    }

    virtual void ModifyMultiplier(Entity entity, bool increase, const MultiplierVoiceCommand& voiceEvent) {
        using ::Verrin::Entities::Events::EntityEvents;
        const Entity conceptEntity = ::WildWeave::SubConceptComponentExtensions::GetOrAddSubConcept<TConcept>(entity).Entity;
        if (voiceEvent.IsReset) {
            ::WildWeave::RevertEntityMultiplierEvent revert{
                increase ? ::WildWeave::RevertEntityMultiplierEvent::RevertType::RevertIfIncreased
                         : ::WildWeave::RevertEntityMultiplierEvent::RevertType::RevertIfDecreased};
            EntityEvents::Invoke(revert, conceptEntity, Entity::Null);
            return;
        }
        const auto index = static_cast<std::size_t>(voiceEvent.AmountModifier);
        const AmountModifierTable& table = AmountModifierMultipliers();
        if (static_cast<int32_t>(voiceEvent.AmountModifier) < 0 || index >= table.size()) return;
        const float c = table[index];
        if (voiceEvent.IsAbsolute) {
            ::WildWeave::SetEntityMultiplierEvent set{increase ? c + 1.0f : 0.5f / (c + 0.5f)};
            EntityEvents::Invoke(set, conceptEntity, Entity::Null);
            return;
        }
        ::WildWeave::ModifyEntityMultiplierEvent modify{RelativeFactor(c * _multiplierIncrease, increase)};
        EntityEvents::Invoke(modify, conceptEntity, Entity::Null);
    }

    // Whether the entity's concept root parent is immune to this handler's magic.
    bool IsImmune(Entity entity) const {
        return ::Verrin::Entities::Components::ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(
            ::WildWeave::SubConceptComponentExtensions::GetConceptRootParent(entity), MagicTypes());
    }

    // An object command (the two- and three-argument bases).
    template <MultiplierVoiceEvent TVoiceEvent>
    void OnObjectCommand(TVoiceEvent& voiceEvent, Entity targetEntity, bool increase) {
        if (targetEntity.IsNull()) return;
        MultiplierVoiceCommand command = MultiplierVoiceCommand::Of(voiceEvent);
        if (!CanCarryOut(command)) {
            ::Verrin::Entities::Events::EntityEvents::Invoke(UnsuccessfulVoiceEvent{});
            return;
        }
        const Entity root = targetEntity.GetRootParent();
        const bool applied = _shouldApplyToAllChildEntities ? ApplyToHierarchy(root, increase, command)
                                                            : OnVoiceEvent(root, increase, command);
        if (applied) ::Verrin::Entities::Events::EntityEvents::Consume(voiceEvent);
    }

private:
    void StopListening() {
        using ::Verrin::Entities::Events::EntityEvents;
        EntityEvents::Unimplement<&BaseConceptMultiplierMagicVoiceEventHandler::OnMakeIncreaseVoiceEvent>(this);
        EntityEvents::Unimplement<&BaseConceptMultiplierMagicVoiceEventHandler::OnMakeDecreaseVoiceEvent>(this);
        EntityEvents::UnsubscribeFrom<&BaseConceptMultiplierMagicVoiceEventHandler::MakeEventStop>(this);
    }

    void OnMakeIncreaseVoiceEvent(MakeIncreaseVoiceEvent& voiceEvent, Entity target) { OnConceptCommand(voiceEvent, target, true); }
    void OnMakeDecreaseVoiceEvent(MakeDecreaseVoiceEvent& voiceEvent, Entity target) { OnConceptCommand(voiceEvent, target, false); }

    template <MultiplierVoiceEvent TVoiceEvent>
    void OnConceptCommand(TVoiceEvent& voiceEvent, Entity target, bool increase) {
        if (target.IsNull() || !target.Has<::WildWeave::ConceptComponent<TConcept>>()) return;
        MultiplierVoiceCommand command = MultiplierVoiceCommand::Of(voiceEvent);
        if (!CanCarryOut(command)) {
            ::Verrin::Entities::Events::EntityEvents::Invoke(UnsuccessfulVoiceEvent{});
            return;
        }
        if (OnVoiceEvent(target, increase, command)) ::Verrin::Entities::Events::EntityEvents::Consume(voiceEvent);
    }

    // Every subtree beneath the entity first, in child order, then the entity itself.
    bool ApplyToHierarchy(Entity entity, bool increase, MultiplierVoiceCommand& command) {
        // The children as they are now: a change may add or remove entities.
        std::vector<Entity> children;
        for (const Entity child : entity.GetDirectChildren()) children.push_back(child);
        bool applied = false;
        for (const Entity child : children) applied |= ApplyToHierarchy(child, increase, command);
        applied |= OnVoiceEvent(entity, increase, command);
        return applied;
    }

    void Apply(Entity entity, bool increase, const MultiplierVoiceCommand& command) {
        ModifyMultiplier(entity, increase, command);
        ::WildWeave::SubConceptComponentExtensions::GetConceptRootParent(entity)
            .template WantToAdd<::WildWeave::IsAffectedByMagicComponent>(::Verrin::Entities::ObjectKey(this));
    }

    Engine::Routine EffectRoutine(Entity entity, bool increase, MultiplierVoiceCommand command) {
        std::vector<Entity> further;
        bool listed = false;
        const auto& matching = entity.TryGetByRef<::Verrin::Voice::NearbyMatchingEntities>(listed);
        if (listed) further = matching.Entities;
        Entity::World.TryAdd<VoiceMagicSpellActiveComponent>();
        if (!IsImmune(entity)) Apply(entity, increase, command);
        for (const Entity next : further) {
            if (IsImmune(next)) continue;
            co_yield ::Verrin::Common::VerrinTime::WaitForSecondsRealtime(::Verrin::Common::GetRandom(_timeBetweenMultipleObjects));
            if (next.IsNull() || next.IsDestroyed()) continue;
            Apply(next, increase, command);
        }
        Entity::World.Remove<VoiceMagicSpellActiveComponent>();
    }

    void MakeEventStop(MakeStopVoiceEvent&) {
        if (_sequence.IsNull()) return;
        const bool running = _sequence.IsRunning();
        if (running) StopRoutine(_sequence);
        _sequence = {};
        Entity::World.Remove<VoiceMagicSpellActiveComponent>();
        if (running) ::Verrin::Entities::Events::EntityEvents::Invoke(SuccessfulVoiceEvent{});
    }

    AmountModifierTable _amountModifierMultipliers = DefaultAmountModifierMultipliers;
    float _multiplierIncrease = 0.4f;
    ::Verrin::Common::Range _timeBetweenMultipleObjects{0.05f, 0.1f};
    bool _shouldApplyToAllChildEntities = true;
    // The last begun sequence, kept until the next stop.
    Engine::RoutineHandle _sequence;
};

template <MultiplierVoiceEvent TIncreaseVoiceEvent, ::WildWeave::EntityConcept TConcept>
class BaseConceptMultiplierMagicVoiceEventHandler<TIncreaseVoiceEvent, TConcept>
    : public BaseConceptMultiplierMagicVoiceEventHandler<TConcept> {
    using Base = BaseConceptMultiplierMagicVoiceEventHandler<TConcept>;

public:
    ~BaseConceptMultiplierMagicVoiceEventHandler() override { StopListeningToIncrease(); }

protected:
    BaseConceptMultiplierMagicVoiceEventHandler() = default;
    BaseConceptMultiplierMagicVoiceEventHandler(const BaseConceptMultiplierMagicVoiceEventHandler& other) : Base(other) {}

    void OnEnable() override {
        Base::OnEnable();
        ::Verrin::Entities::Events::EntityEvents::Implement<&BaseConceptMultiplierMagicVoiceEventHandler::OnIncreaseVoiceEvent>(
            this, Base::VoiceEventOrder);
    }
    void OnDisable() override {
        StopListeningToIncrease();
        Base::OnDisable();
    }

private:
    void StopListeningToIncrease() {
        ::Verrin::Entities::Events::EntityEvents::Unimplement<&BaseConceptMultiplierMagicVoiceEventHandler::OnIncreaseVoiceEvent>(this);
    }
    void OnIncreaseVoiceEvent(TIncreaseVoiceEvent& voiceEvent, ::Verrin::Entities::Entity target) {
        this->OnObjectCommand(voiceEvent, target, !voiceEvent.IsReversed);
    }
};

template <MultiplierVoiceEvent TIncreaseVoiceEvent, MultiplierVoiceEvent TDecreaseVoiceEvent, ::WildWeave::EntityConcept TConcept>
class BaseConceptMultiplierMagicVoiceEventHandler<TIncreaseVoiceEvent, TDecreaseVoiceEvent, TConcept>
    : public BaseConceptMultiplierMagicVoiceEventHandler<TIncreaseVoiceEvent, TConcept> {
    using Base = BaseConceptMultiplierMagicVoiceEventHandler<TIncreaseVoiceEvent, TConcept>;

public:
    ~BaseConceptMultiplierMagicVoiceEventHandler() override { StopListeningToDecrease(); }

protected:
    BaseConceptMultiplierMagicVoiceEventHandler() = default;
    BaseConceptMultiplierMagicVoiceEventHandler(const BaseConceptMultiplierMagicVoiceEventHandler& other) : Base(other) {}

    void OnEnable() override {
        Base::OnEnable();
        ::Verrin::Entities::Events::EntityEvents::Implement<&BaseConceptMultiplierMagicVoiceEventHandler::OnDecreaseVoiceEvent>(
            this, Base::VoiceEventOrder);
    }
    void OnDisable() override {
        StopListeningToDecrease();
        Base::OnDisable();
    }

private:
    void StopListeningToDecrease() {
        ::Verrin::Entities::Events::EntityEvents::Unimplement<&BaseConceptMultiplierMagicVoiceEventHandler::OnDecreaseVoiceEvent>(this);
    }
    void OnDecreaseVoiceEvent(TDecreaseVoiceEvent& voiceEvent, ::Verrin::Entities::Entity target) {
        this->OnObjectCommand(voiceEvent, target, voiceEvent.IsReversed);
    }
};

} // namespace Verrin::WildWeave::Voice
