/*
 * Drives a one-way countdown that reports its progress through callback lists. StartTicking
 * schedules BeginTicking, Update then runs the timer down and calls Finish, and Finish schedules
 * EndAfterDelay. Damage enters from the side through OnDamaged, which can start the countdown and
 * shorten it. The three state flags decide which of these steps may act, and the delayed ones go
 * through After.
 */
#include "game/explosive/ExplosiveTicker.h"

#include <algorithm>
#include <limits>

#include "engine/core/Handle.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/damage/types/DamageResistanceComponent.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Explosive {

using Entities::Entity;
using Entities::Events::EntityEventListenerDelegateExtensions;

namespace {
void RegisterExplosiveTickerCopy() {
    static const bool registered =
        (Engine::ComponentTypes::Register<ExplosiveTicker>(&ExplosiveTicker::CopyFields), true);
    (void)registered;
}
} // namespace

ExplosiveTicker::ExplosiveTicker() { RegisterExplosiveTickerCopy(); }

// Also freed without its disable callback (an engine reset): it must not stay subscribed.
ExplosiveTicker::~ExplosiveTicker() { OnDisable(); }

void ExplosiveTicker::CopyFields(const ExplosiveTicker& from, ExplosiveTicker& to) {
    to._tickingStartDelay = from._tickingStartDelay;
    to._tickingFinishDelay = from._tickingFinishDelay;
    to._tickingDuration = from._tickingDuration;
    to._tickingInterval = from._tickingInterval;
    to._tickingFalloffCurve = from._tickingFalloffCurve;
    to._takingDamageStartsTicker = from._takingDamageStartsTicker;
    to._tickingTimerEffectedByDamage = from._tickingTimerEffectedByDamage;
    to._selfDestructOnFinish = from._selfDestructOnFinish;
}

void ExplosiveTicker::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void ExplosiveTicker::Run() {
    Entity entity;
    Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), entity);
    _entity = entity;
}

void ExplosiveTicker::OnEnable() {
    // With both flags off, damage has no effect on the countdown, so no listener is attached. The
    // flags are read at enable time only.
    if (!_takingDamageStartsTicker && !_tickingTimerEffectedByDamage) return;
    if (_entity.IsNull() || !_subscribedEntity.IsNull()) return;
    _subscribedEntity = _entity;
    EntityEventListenerDelegateExtensions::SubscribeTo<&ExplosiveTicker::OnDamaged>(_subscribedEntity, this, 0);
}

void ExplosiveTicker::OnDisable() {
    if (_subscribedEntity.IsNull()) return;
    EntityEventListenerDelegateExtensions::UnsubscribeFrom<&ExplosiveTicker::OnDamaged>(_subscribedEntity, this);
    _subscribedEntity = Entity::Null;
}

void ExplosiveTicker::After(float delay, void (ExplosiveTicker::*step)()) {
    // The delayed call resolves this handle when it runs, so a ticker destroyed in the meantime is
    // skipped instead of being called through a dangling pointer.
    const Engine::Handle<ExplosiveTicker> self(this);
    Common::CoroutineStarter::Invoke(Engine::Action::FromLambda(this,
                                                                [self, step] {
                                                                    if (ExplosiveTicker* ticker = self.Get())
                                                                        (ticker->*step)();
                                                                }),
                                     delay, false);
}

void ExplosiveTicker::StartTicking() {
    // _hasQueuedTicking is never cleared again, so this test also turns away requests after the
    // countdown has finished.
    if (_isTicking || _hasQueuedTicking) return;
    // Set before the notification, so a handler that calls StartTicking again cannot queue a
    // second start.
    _hasQueuedTicking = true;
    TickStartBeforeDelay.Invoke();
    After(_tickingStartDelay, &ExplosiveTicker::BeginTicking);
}

void ExplosiveTicker::BeginTicking() {
    _isTicking = true;
    // Damage taken while queued is settled here. If it adds up to the whole duration or more, the
    // timer starts at or below zero and the next Update finishes without a single tick.
    _tickingTimer = _tickingDuration - _subtractedTickingTimer;
    TickStartAfterDelay.Invoke();
}

void ExplosiveTicker::Update() {
    if (!_isTicking || _hasFinishedTicking) return;
    _tickingTimer -= Engine::Time::deltaTime();
    // Checked before the tick, so the frame in which the time runs out raises neither Tick nor
    // TickRemaining.
    if (_tickingTimer <= 0.0f) {
        Finish();
        return;
    }
    const float ratio = _tickingDuration > 0.0f ? _tickingTimer / _tickingDuration : 0.0f;
    // With the default linear curve and the range 0.1 to 1.5, a ratio of 0.5 gives 0.1 + 0.5 x 1.4
    // = 0.8 seconds. As the ratio falls towards 0 the interval shrinks towards 0.1, so the ticks
    // speed up.
    const float interval = Common::Lerp(_tickingInterval, _tickingFalloffCurve.Evaluate(ratio));
    const float now = Engine::Time::time();
    // The first ticking frame ticks even when the game has run for less than an interval.
    if (!_hasTicked || now - _timeOfLastTick > interval) {
        _hasTicked = true;
        _timeOfLastTick = now;
        Tick.Invoke();
    }
    TickRemaining.Invoke(_tickingTimer, ratio);
}

void ExplosiveTicker::Finish() {
    _isTicking = false;
    // Both flags change before the notification, so handlers already see the finished state and
    // damage they cause no longer touches the timer.
    _hasFinishedTicking = true;
    TickEndBeforeDelay.Invoke();
    After(_tickingFinishDelay, &ExplosiveTicker::EndAfterDelay);
}

void ExplosiveTicker::EndAfterDelay() {
    if (_selfDestructOnFinish) {
        Entity target;
        // The target is looked up afresh while _entity serves as the source. If none is found the
        // damage is left out, but the final notification still goes out.
        if (Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), target))
            ::WildWeave::EntityDamageExtensions::DirectDamage(_entity, target, SelfDestructDamage,
                                                              ::WildWeave::DamageType::Kinetic);
    }
    TickEndAfterDelay.Invoke();
}

void ExplosiveTicker::OnDamaged(::WildWeave::EntityDamagedEvent& damaged) {
    if (_hasFinishedTicking) return;
    // Starting comes first, so the hit that sets off the countdown also counts against it: the
    // ticker is then queued but not ticking, and the cut goes into _subtractedTickingTimer.
    if (!_isTicking && !_hasQueuedTicking) StartTicking();
    ::WildWeave::DamageResistanceComponent resistance;
    if (!_entity.TryGet(resistance)) return;
    // A hit of 20 against a resistance of 100 with a duration of 7.5 takes off 20 / 100 x 7.5 =
    // 1.5 seconds. The lower bound keeps a resistance of zero or less from dividing by zero or
    // lengthening the timer.
    const float cut = damaged.InflictedDamage.Amount() / std::max(resistance.Resistance, std::numeric_limits<float>::min()) *
                      _tickingDuration;
    if (_isTicking)
        _tickingTimer -= cut;
    else
        _subtractedTickingTimer += cut;
}

} // namespace Verrin::WildWeave::Explosive
