#pragma once
// The countdown of an explosive. StartTicking queues the start: after the start delay (scaled game time,
// never earlier than the next frame) the timer runs for the ticking duration less what damage took off
// before. Every frame while ticking it reports the remaining time and ratio (1 at the start, 0 at the
// end), and ticks whenever more game time than the interval has passed since the last tick, the
// interval being the ticking range at the falloff curve's value for the ratio (the first ticking frame
// always ticks). When the timer runs out: the end is announced, and after the finish delay the ticker's
// entity takes 99999 kinetic damage from itself (when it self-destructs) before the end after the delay
// is announced. The owners (grenades, the demolisher) explode in their handlers of these notifications
// or of the entity's death.
//
// Once: idle -> queued -> ticking -> finished. A start request while queued, ticking or finished is
// ignored; there is no way back. With either damage flag set, damage to the entity while enabled starts
// the ticker and, when the entity has a DamageResistanceComponent, takes damage / resistance of the
// whole duration off the timer (off the timer to come while queued). Damage after the end does nothing.
// The delayed steps need the routine host (Verrin::Common::CoroutineStarter); without it they never run.
// Main thread only.
#include "engine/core/CallbackList.h"
#include "engine/math/AnimationCurve.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Explosive {

using ExplosiveTickerHandler = Engine::CallbackList<void()>;
using ExplosiveTickerRemainingHandler = Engine::CallbackList<void(float timeRemaining, float timeRemainingRatio)>;

class ExplosiveTicker : public Engine::SceneComponent, public Common::IGetComponentAttributeContainer {
public:
    static constexpr float SelfDestructDamage = 99999.0f;

    ExplosiveTicker();
    ~ExplosiveTicker() override;
    // Copies take the editor fields and start idle, with no listeners.
    static void CopyFields(const ExplosiveTicker& from, ExplosiveTicker& to);

    ExplosiveTickerHandler Tick;
    ExplosiveTickerHandler TickStartBeforeDelay;
    ExplosiveTickerHandler TickStartAfterDelay;
    ExplosiveTickerHandler TickEndBeforeDelay;
    ExplosiveTickerHandler TickEndAfterDelay;
    ExplosiveTickerRemainingHandler TickRemaining;

    // Editor data.
    float _tickingStartDelay = 0.0f;
    float _tickingFinishDelay = 0.0f;
    float _tickingDuration = 7.5f;
    Common::Range _tickingInterval{0.1f, 1.5f};
    Engine::AnimationCurve _tickingFalloffCurve = Engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    bool _takingDamageStartsTicker = false;
    bool _tickingTimerEffectedByDamage = false;
    bool _selfDestructOnFinish = true;

    void StartTicking();

    bool IsTicking() const noexcept { return _isTicking; }
    bool HasQueuedTicking() const noexcept { return _hasQueuedTicking; }
    bool HasFinishedTicking() const noexcept { return _hasFinishedTicking; }
    float TickingTimer() const noexcept { return _tickingTimer; }
    Verrin::Entities::Entity ThisEntity() const noexcept { return _entity; }

    // Finds the entity of the ticker's object.
    void Run() override;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void Finish();
    void OnDamaged(::WildWeave::EntityDamagedEvent& damaged);
    // Runs `step` on this ticker after `delay` scaled seconds, unless the ticker is gone by then.
    void After(float delay, void (ExplosiveTicker::*step)());
    void BeginTicking();
    void EndAfterDelay();

    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribedEntity;
    float _tickingTimer = 0.0f;
    float _subtractedTickingTimer = 0.0f;
    bool _isTicking = false;
    bool _hasQueuedTicking = false;
    bool _hasFinishedTicking = false;
    float _timeOfLastTick = 0.0f;
    bool _hasTicked = false;
};

} // namespace Verrin::WildWeave::Explosive
