/*
 * Makes the golem stop, optionally glance aside, then follow a drifting target around its starting
 * point until a timer collapses it. OnStart overrides the mover's top speed and starts Wander,
 * which sets the timer from the mumbling sound's length and then moves the target on each pass of
 * its loop. Collapse raises the killed event and finishes the action, while OnEnd stops the
 * coroutine and destroys the target. Wander holds the action only weakly across its waits, whereas
 * the timer holds it strongly.
 */
#include "game/agents/golem/reactions/GolemHeadlessChicken.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/Time.h"
#include "game/agents/golem/GolemMover.h"
#include "game/damage/types/HealthComponent.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

void GolemHeadlessChicken::InjectMembers(Engine::DI::Injector& in) {
    BaseAction::InjectMembers(in);
    in(_perception);
    in(_motion);
    in(_gaze);
}

void GolemHeadlessChicken::OnStart() {
    auto* mover = dynamic_cast<GolemMover*>(_motion.Get());
    // Thrown before the coroutine starts, so a wrong motion type leaves no wander running.
    if (mover == nullptr) throw Engine::InvalidCastException("A headless chicken needs the golem's own mover as its motion.");
    _wander = Common::CoroutineStarter::Start(Wander(weak_from_this()));
    mover->ForceOverrideMaxVelocity(MaxVelocity);
}

void GolemHeadlessChicken::OnEnd() {
    if (_wander.IsRunning()) Common::CoroutineStarter::Stop(_wander);
    // There is no target yet if the action ends during the opening pause or the glance.
    if (Engine::SceneObject* target = _target.Get()) Engine::Object::Destroy(target);
    _target = nullptr;
}

void GolemHeadlessChicken::Collapse() {
    // The timer can fire after the action has ended, so the entity may be gone by now; the event
    // does not depend on the action being live, but Finish does.
    if (!ThisEntity.IsNull() && !ThisEntity.IsDestroyed())
        ThisEntity.Event(::WildWeave::EntityKilledEvent{}).From(Verrin::Entities::Entity::Null).Invoke();
    if (IsLive()) Finish(false);
}

void GolemHeadlessChicken::PlaceTarget(float time) {
    Engine::SceneObject* target = _target.Get();
    if (target == nullptr) return;
    // Here min and max are not range bounds but the speeds along the two noise axes. Noise of 0.75
    // becomes 0.75 * 2 - 1 = 0.5, half of WanderDistance; the clamp keeps each offset within one
    // WanderDistance.
    const float x = std::clamp(Engine::Mathf::PerlinNoise(time * PerlinXMultiplier.min, time * PerlinXMultiplier.max), 0.0f, 1.0f) * 2.0f - 1.0f;
    const float z = std::clamp(Engine::Mathf::PerlinNoise(time * PerlinYMultiplier.min, time * PerlinYMultiplier.max), 0.0f, 1.0f) * 2.0f - 1.0f;
    target->transform().SetPosition(_startPosition + Engine::Vector3(x * WanderDistance, 0.0f, z * WanderDistance));
}

Engine::Routine GolemHeadlessChicken::Wander(std::weak_ptr<GolemHeadlessChicken> weak) {
    {
        std::shared_ptr<GolemHeadlessChicken> self = weak.lock();
        if (!self) co_return;
        if (AI::Interfaces::IMotion* motion = self->_motion.Get()) motion->StopMoving();
        if (AI::Interfaces::IGaze* gaze = self->_gaze.Get()) gaze->ResetGazeTarget();
    }
    co_yield Engine::WaitForSeconds{PauseBeforeWander};

    float glance = 0.0f;
    {
        std::shared_ptr<GolemHeadlessChicken> self = weak.lock();
        if (!self) co_return;
        AI::Interfaces::IMotion* motion = self->_motion.Get();
        AI::Interfaces::IGaze* gaze = self->_gaze.Get();
        // Read after the pause, so the wander is centred on where the golem stands by then.
        if (motion != nullptr) self->_startPosition = motion->CurrentPosition();
        // Stays zero without a mumbling clip, and the collapse is then scheduled with no delay.
        float untilCollapse = 0.0f;
        if (Audio::AudioAsset* audio = self->MumblingToSelfAudio.Get()) {
            ::WildWeave::AudioClipEntityContext sound = ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*audio);
            if (Engine::Transform* parent = self->AudioParent.Get()) sound = sound.WithParent(parent);
            untilCollapse = sound.SpawnedBy(self->ThisEntity).Duration();
        }
        // The timer holds the action, so the golem collapses even if the wander was cut short.
        Common::CoroutineStarter::Invoke(Engine::Action::FromLambda(self.get(), [self] { self->Collapse(); }), untilCollapse, false);
        if (self->LookAround && gaze != nullptr) {
            // Picks a side, so the glance turns 45 to 90 degrees left or right of the eye
            // direction.
            const float sign = Engine::Random::value() > 0.5f ? 1.0f : -1.0f;
            const float angle = Engine::Random::Range(45.0f, 90.0f) * sign;
            const Engine::Vector3 forward = self->_perception.Get() != nullptr ? self->_perception.Get()->GetEyeForward() : Engine::Vector3(0, 0, 1);
            gaze->SetGazeTarget(self->_startPosition + 20.0f * (Engine::Quaternion::AngleAxis(angle, Engine::Vector3::up()) * forward));
            glance = Engine::Random::Range(1.75f, 2.0f);
        }
    }
    if (glance > 0.0f) co_yield Engine::WaitForSeconds{glance};

    {
        std::shared_ptr<GolemHeadlessChicken> self = weak.lock();
        // OnEnd may already have run, and a target created after it would be left behind.
        if (!self || !self->IsLive()) co_return;
        Engine::Transform* golem = nullptr;
        if (!self->ThisEntity.IsNull() && !self->ThisEntity.IsDestroyed()) Entities::Components::TryGetTransform(self->ThisEntity, golem);
        // Parented beside the golem and not under it; as a child, the target would be carried
        // along by the golem chasing it.
        Engine::SceneObject* target = Engine::SceneObject::Create(TargetName, golem == nullptr ? nullptr : golem->parent());
        target->transform().SetPosition(self->_startPosition);
        self->_target = target;
        // Motion and gaze receive the transform, not a position, so the loop below only has to
        // move the target.
        if (AI::Interfaces::IMotion* motion = self->_motion.Get()) motion->MoveToDestination(&target->transform());
        if (AI::Interfaces::IGaze* gaze = self->_gaze.Get()) gaze->SetGazeTarget(&target->transform());
    }
    for (;;) {
        {
            std::shared_ptr<GolemHeadlessChicken> self = weak.lock();
            if (!self) co_return;
            self->PlaceTarget(Engine::Time::time());
        }
        // The strong reference is released before each yield, so the loop can end once the action
        // is gone.
        co_yield nullptr;
    }
}

} // namespace Verrin::WildWeave::Agents::Golem
