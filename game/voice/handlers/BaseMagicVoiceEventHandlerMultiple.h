#pragma once
// A magic voice handler whose command may name several objects ("pin all the red balls"). A target
// without (enabled) NearbyMatchingEntities gets PlayEffect at once. A target with them: MakeStopVoiceEvent
// is raised first, which ends every running sequence (this handler's too), then a sequence begins on
// this component: VoiceMagicSpellActiveComponent goes on the world entity, the target gets PlayEffect
// at once unless it is immune, and each listed entity that is not immune (nor destroyed by then) gets
// it after a random pause drawn from timeBetweenMultipleObjects (pause-free real seconds); at the end
// the world marker goes. IsValid is asked of the target only.
//
// The stop step (MakeStopVoiceEvent, During band, order 0): a sequence still running is stopped, the
// world marker removed and SuccessfulVoiceEvent raised for it. A sequence that has already ended is
// only forgotten: nothing was cancelled, so nothing is reported. Disabling the handler ends its
// running sequence the same way, without a report. Main thread only.
#include <utility>
#include <vector>

#include "engine/scene/Routine.h"
#include "game/voice/handlers/BaseMagicVoiceEventHandler.h"
#include "game/voice/handlers/MakeStopVoiceEvent.h"
#include "game/voice/handlers/VoiceMagicSpellActiveComponent.h"
#include "packages/common/math/Range.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/VerrinTime.h"

namespace Verrin::WildWeave::Voice {

template <VoiceEvent TVoiceEvent>
class BaseMagicVoiceEventHandlerMultiple : public BaseMagicVoiceEventHandler<TVoiceEvent> {
    using Base = BaseMagicVoiceEventHandler<TVoiceEvent>;

public:
    static constexpr int32_t StopOrder = 0;

    ~BaseMagicVoiceEventHandlerMultiple() override { StopListeningToStop(); }

    // Editor data: the pause before each further object, in seconds.
    ::Verrin::Common::Range timeBetweenMultipleObjects() const noexcept { return _timeBetweenMultipleObjects; }
    void SetTimeBetweenMultipleObjects(::Verrin::Common::Range range) noexcept { _timeBetweenMultipleObjects = range; }

    // Whether the last begun sequence is still playing.
    bool IsSequenceRunning() const noexcept { return _sequence.IsRunning(); }

protected:
    BaseMagicVoiceEventHandlerMultiple() = default;
    BaseMagicVoiceEventHandlerMultiple(const BaseMagicVoiceEventHandlerMultiple& other)
        : Base(other), _timeBetweenMultipleObjects(other._timeBetweenMultipleObjects) {}

    void OnEnable() override {
        Base::OnEnable();
        ::Verrin::Entities::Events::EntityEvents::Implement<&BaseMagicVoiceEventHandlerMultiple::MakeEventStop>(this,
                                                                                                             StopOrder);
    }
    void OnDisable() override {
        Base::OnDisable();
        StopListeningToStop();
        if (_sequence.IsRunning()) {
            this->StopRoutine(_sequence);
            ::Verrin::Entities::Entity::World.Remove<VoiceMagicSpellActiveComponent>();
        }
        _sequence = {};
    }

    void PlayEffectMultiple(TVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) override {
        if (entity.Has<::Verrin::Voice::NearbyMatchingEntities>()) {
            ::Verrin::Entities::Events::EntityEvents::Invoke(MakeStopVoiceEvent{});
            _sequence = this->StartRoutine(EffectRoutine(std::move(voiceEvent), entity));
            return;
        }
        PlayEffect(std::move(voiceEvent), entity);
    }

    // Applies the command to one entity.
    virtual void PlayEffect(TVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) = 0;

private:
    void StopListeningToStop() {
        ::Verrin::Entities::Events::EntityEvents::Unimplement<&BaseMagicVoiceEventHandlerMultiple::MakeEventStop>(this);
    }

    Engine::Routine EffectRoutine(TVoiceEvent voiceEvent, ::Verrin::Entities::Entity entity) {
        using ::Verrin::Entities::Entity;
        // The list as the command found it; the finder may replace it with a later command's.
        std::vector<Entity> further;
        bool listed = false;
        const auto& matching = entity.TryGetByRef<::Verrin::Voice::NearbyMatchingEntities>(listed);
        if (listed) further = matching.Entities;
        Entity::World.TryAdd<VoiceMagicSpellActiveComponent>();
        if (!this->IsImmune(entity)) PlayEffect(voiceEvent, entity);
        for (const Entity next : further) {
            if (this->IsImmune(next)) continue;
            co_yield ::Verrin::Common::VerrinTime::WaitForSecondsRealtime(::Verrin::Common::GetRandom(_timeBetweenMultipleObjects));
            if (next.IsNull() || next.IsDestroyed()) continue;
            PlayEffect(voiceEvent, next);
        }
        Entity::World.Remove<VoiceMagicSpellActiveComponent>();
    }

    void MakeEventStop(MakeStopVoiceEvent&) {
        if (_sequence.IsNull()) return;
        const bool running = _sequence.IsRunning();
        if (running) this->StopRoutine(_sequence);
        _sequence = {};
        ::Verrin::Entities::Entity::World.Remove<VoiceMagicSpellActiveComponent>();
        if (running) ::Verrin::Entities::Events::EntityEvents::Invoke(SuccessfulVoiceEvent{});
    }

    ::Verrin::Common::Range _timeBetweenMultipleObjects{0.05f, 0.1f};
    // The last begun sequence, kept until the next stop.
    Engine::RoutineHandle _sequence;
};

} // namespace Verrin::WildWeave::Voice
