/*
 * Each frame finds the enemy projectile nearest to the user's head and turns its distance into the
 * amplitude of a head buzz. Update starts from an infinite distance, so a missing head or no
 * projectile takes the same path as one out of range: the buzz is stopped.
 */
#include "game/haptics/EnemyProjectileProximityHeadHaptics.h"

#include <limits>

#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/scene/Transform.h"
#include "game/concepts/components/EnemyProjectileComponent.h"
#include "packages/common/math/RangeExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/queries/GetEntities.h"

namespace WildWeave {

using Verrin::Input::InputSource;

// Copies just the tuned ranges; the copy needs its own injection and makes its own buzz action.
EnemyProjectileProximityHeadHaptics::EnemyProjectileProximityHeadHaptics(const EnemyProjectileProximityHeadHaptics& other)
    : Engine::SceneComponent(other),
      Engine::IInjectableComponent(other),
      _hapticFrequencyRange(other._hapticFrequencyRange),
      _distanceRange(other._distanceRange) {}

void EnemyProjectileProximityHeadHaptics::InjectMembers(Engine::DI::Injector& in) {
    in(_userInfo);
    in(_hapticsExecutor);
}

// Made on first use because the executor arrives by injection; null until then, which makes Update
// return early.
Verrin::Input::RuntimeHapticAction* EnemyProjectileProximityHeadHaptics::HeadBuzz() {
    if (_headBuzz == nullptr && _hapticsExecutor != nullptr)
        _headBuzz = std::make_unique<Verrin::Input::RuntimeHapticAction>(_hapticsExecutor);
    return _headBuzz.get();
}

bool EnemyProjectileProximityHeadHaptics::TryGetAmplitude(float distance, float& amplitude) const {
    const float min = _distanceRange.min;
    const float max = _distanceRange.max;
    if (!(distance < max)) return false;
    // Rises as the projectile nears: with a range of 1 to 5, distance 2 gives (2 - 5) / (1 - 5) =
    // 0.75, and anything closer than 1 clamps to 1. Equal ends would divide by zero, so they give
    // 0.
    const float t = min == max ? 0.0f : Engine::Mathf::Clamp01((distance - max) / (min - max));
    amplitude = Verrin::Common::Lerp(_hapticFrequencyRange, t);
    return true;
}

void EnemyProjectileProximityHeadHaptics::Update() {
    Verrin::Input::RuntimeHapticAction* buzz = HeadBuzz();
    if (buzz == nullptr) return;
    const Verrin::Scene::User::IUserHead* head = _userInfo == nullptr ? nullptr : _userInfo->Head();
    float nearest = std::numeric_limits<float>::infinity();
    if (head != nullptr) {
        const Engine::Vector3 headPosition = head->Transform().position();
        for (Verrin::Entities::Entity projectile : Verrin::Entities::Query::GetEntities::WithComponent<EnemyProjectileComponent>()) {
            Engine::Transform* transform = nullptr;
            if (!Verrin::Entities::Components::TryGetTransform(projectile, transform)) continue;
            const float distance = Engine::Vector3::Distance(transform->position(), headPosition);
            if (distance < nearest) nearest = distance;
        }
    }
    float amplitude = 0.0f;
    if (TryGetAmplitude(nearest, amplitude))
        buzz->Execute(InputSource::Head, amplitude);
    else
        buzz->Stop(InputSource::Head);
}

// Update no longer runs once disabled, so a buzz under way must be stopped here. Reading the field
// directly avoids creating an action just to stop it.
void EnemyProjectileProximityHeadHaptics::OnDisable() {
    if (_headBuzz != nullptr) _headBuzz->Stop(InputSource::Head);
}

} // namespace WildWeave
