#pragma once
// The base of a handler that works the magic of one voice command (TVoiceEvent) on its target. While
// enabled it hears the command on every entity in the During band at order -100; for a target T:
//
// - the null entity: nothing happens;
// - T immune to any of MagicTypes(): when T carries NearbyMatchingEntities naming an entity that is not
//   immune, the command goes on (a multi-object sequence skips the immune ones); otherwise
//   EntityImmuneToVoiceMagicEvent{MagicTypes()} is raised on T from no source and the command stays
//   unconsumed;
// - IsValid false: nothing, silently, not consumed;
// - else the command is consumed, SuccessfulVoiceEvent is raised and PlayEffectMultiple gets a copy.
//
// Main thread only.
#include <cstdint>

#include "engine/scene/SceneComponent.h"
#include "game/voice/IVoiceEvent.h"
#include "game/voice/SuccessfulVoiceEvent.h"
#include "game/voice/dispatch/EntityImmuneToVoiceMagicEvent.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/components/MagicImmunities.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/voice/NearbyMatchingEntities.h"

namespace Verrin::WildWeave::Voice {

template <VoiceEvent TVoiceEvent>
class BaseMagicVoiceEventHandler : public Engine::SceneComponent {
public:
    using VoiceEventType = TVoiceEvent;
    static constexpr int32_t VoiceEventOrder = -100;

    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~BaseMagicVoiceEventHandler() override { StopListeningToCommand(); }

    // The kinds of magic the command is; an entity immune to any of them is not affected.
    virtual ::Verrin::Entities::Components::MagicImmunities MagicTypes() const = 0;

    bool IsImmune(::Verrin::Entities::Entity entity) const {
        return ::Verrin::Entities::Components::ImmuneToMagicComponentExtensions::IsImmuneToMagicAny(entity, MagicTypes());
    }

protected:
    BaseMagicVoiceEventHandler() = default;
    // A copy is a handler of its own: it listens once enabled.
    BaseMagicVoiceEventHandler(const BaseMagicVoiceEventHandler& other) : Engine::SceneComponent(other) {}

    void OnEnable() override {
        ::Verrin::Entities::Events::EntityEvents::Implement<&BaseMagicVoiceEventHandler::OnMagicVoiceEvent>(this,
                                                                                                         VoiceEventOrder);
    }
    void OnDisable() override { StopListeningToCommand(); }

    // Applies the command to the target (a copy of the command).
    virtual void PlayEffectMultiple(TVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) = 0;
    virtual bool IsValid(const TVoiceEvent& /*voiceEvent*/, ::Verrin::Entities::Entity /*entity*/) { return true; }

private:
    void StopListeningToCommand() {
        ::Verrin::Entities::Events::EntityEvents::Unimplement<&BaseMagicVoiceEventHandler::OnMagicVoiceEvent>(this);
    }

    void OnMagicVoiceEvent(TVoiceEvent& voiceEvent, ::Verrin::Entities::Entity target) {
        using ::Verrin::Entities::Events::EntityEvents;
        if (target.IsNull()) return;
        if (IsImmune(target) && !AnyListedEntityIsNotImmune(target)) {
            EntityImmuneToVoiceMagicEvent immune{MagicTypes()};
            EntityEvents::Invoke(immune, target, ::Verrin::Entities::Entity::Null);
            return;
        }
        if (!IsValid(voiceEvent, target)) return;
        EntityEvents::Consume(voiceEvent);
        SuccessfulVoiceEventExtensions::Successful(voiceEvent);
        PlayEffectMultiple(voiceEvent, target);
    }

    bool AnyListedEntityIsNotImmune(::Verrin::Entities::Entity target) const {
        bool listed = false;
        const auto& matching = target.TryGetByRef<::Verrin::Voice::NearbyMatchingEntities>(listed);
        if (!listed) return false;
        for (const ::Verrin::Entities::Entity entity : matching.Entities)
            if (!IsImmune(entity)) return true;
        return false;
    }
};

} // namespace Verrin::WildWeave::Voice
