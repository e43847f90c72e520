/*
 * Turns one due occurrence into a new sound entity. The base class's routine calls PlayEvent,
 * which checks what the event needs and picks a position; an early return drops just that
 * occurrence, as the routine goes on to the next.
 */
#include "game/timed-events/AudioTimedEventScheduler.h"

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

void AudioTimedEventScheduler::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void AudioTimedEventScheduler::PlayEvent(const AudioTimedEvent& timedEvent) {
    Verrin::Audio::AudioAsset* asset = timedEvent.AudioAsset();
    if (asset == nullptr) return;
    Engine::Vector3 place;
    if (timedEvent.SpawnAroundUser()) {
        const Verrin::Scene::User::IUserHead* head = _userInfo == nullptr ? nullptr : _userInfo->Head();
        if (head == nullptr) return;
        const Engine::Vector3 r = Engine::Random::insideUnitSphere();
        const Engine::Vector3 h = head->Transform().position();
        // Of the random point only x and z are used: r = (0.6, 0.5, -0.4) gives 3 m along x and -2
        // m along z from the head.
        place = Engine::Vector3(h.x + AroundUserRadius * r.x, h.y + h.y, h.z + AroundUserRadius * r.z);
    } else {
        const Engine::Transform* spawnPoint = timedEvent.AudioTransform();
        if (spawnPoint == nullptr) return;
        place = spawnPoint->position();
    }
    AudioClipComponentExtensions::AsNewEntity(*asset).WithPosition(place).SpawnedBy(Verrin::Entities::Entity::Null);
}

} // namespace WildWeave
