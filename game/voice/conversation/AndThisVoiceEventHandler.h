#pragma once
// "and this": the last command that reached an object, given again to a new one. While enabled it
// remembers every voice event the invoker delivered to an entity (VoiceEventInvokedEvent, After band,
// order 0), except the follow-ups themselves (and this, this, what about this), and replays it when
// AndThisVoiceEvent reaches an entity (During band, order 0): the remembered event is raised there
// by run-time type with the and-this's source, and the and-this is consumed.
//
// What is remembered is the box of the invoker's mapping, not a copy: a later command of the same
// intent reconfigures it, so a replay carries the settings of the latest such command even when that
// command reached nothing. A replay is not announced as invoked, so it never replaces what is
// remembered. With nothing remembered, or aimed at no entity, the and-this passes on unconsumed.
// Main thread only.
#include <cstdint>

#include "engine/scene/SceneComponent.h"
#include "game/voice/QuestionVoiceEvents.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Voice {

class AndThisVoiceEventHandler : public Engine::SceneComponent {
public:
    static constexpr int32_t Order = 0;

    AndThisVoiceEventHandler() = default;
    // A copy is a handler of its own, with nothing remembered.
    AndThisVoiceEventHandler(const AndThisVoiceEventHandler& other) : Engine::SceneComponent(other) {}
    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~AndThisVoiceEventHandler() override { StopListening(); }

    // The command a replay gives again; empty before any command reached an entity.
    const ::Verrin::Entities::BoxedValue& PrevTargetedVoiceEvent() const noexcept { return _prevTargetedVoiceEvent; }

protected:
    void OnEnable() override;
    void OnDisable() override { StopListening(); }

private:
    void StopListening();
    void OnVoiceEventInvoked(VoiceEventInvokedEvent& entityEvent, ::Verrin::Entities::Entity target);
    void OnAndThis(AndThisVoiceEvent& entityEvent, ::Verrin::Entities::Entity target, ::Verrin::Entities::Entity source);

    ::Verrin::Entities::BoxedValue _prevTargetedVoiceEvent;
};

} // namespace Verrin::WildWeave::Voice
