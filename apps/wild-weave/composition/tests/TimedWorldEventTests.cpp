// A timed sound in the booted game: the scene's container gives the scheduler the player's rig, and the
// sound entity plays on the game's own audio spawner at its wall-clock moment.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameBoot.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/DateTime.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/timed-events/AudioTimedEventScheduler.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/scene/user/IUserInfo.h"

namespace {

using Verrin::Entities::Entity;
using Verrin::Entities::Spawning::EntitySpawnedEvent;
using Verrin::Entities::Spawning::SpawnPositionComponent;

// One recorded spawn: where it was placed and the wall-clock second at which the event arrived.
struct Sound {
    Engine::Vector3 position;
    int64_t utcUnixSeconds;
};
// The event handler is a free function with no fixture to write to, so it records here. The list
// lives as long as the process and nothing empties it.
std::vector<Sound>& Sounds() {
    static std::vector<Sound> sounds;
    return sounds;
}
// The clock is read while the event is being handled, so the stored second is that of the spawn
// itself. Spawns without a position component are passed over.
void OnSpawned(EntitySpawnedEvent&, Entity entity, Entity) {
    SpawnPositionComponent position;
    if (entity.TryGet(position)) Sounds().push_back({position.Position, Engine::DateTime::UtcNow().ToUnixSeconds()});
}

class TimedWorldEventTest : public GameTest::GameBoot {};

TEST_F(TimedWorldEventTest, ASoundAroundThePlayerFallsFromAboveTheHeadAtItsMoment) {
    Boot(true);
    auto& clock = dynamic_cast<Engine::ManualClock&>(Engine::Time::clock());
    constexpr int64_t Noon = 1'704'110'400; // 2024-01-01 12:00:00 UTC
    // Starting one second early lets the frames carry the clock across the moment instead of
    // starting on it.
    clock.SetUtcUnixSeconds(Noon - 1);
    Verrin::Entities::Events::EntityEvents::SubscribeTo<EntitySpawnedEvent>(
        Engine::Delegate<void(EntitySpawnedEvent&, Entity, Entity)>::From(&OnSpawned));

    Engine::AudioClip* clip = Engine::AudioClip::Create("Distant Bell", 44100, 1, 44100);
    Verrin::Audio::AudioClipAsset* bell = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
    Engine::SceneObject* o = Engine::SceneObject::Create("Timed Sounds");
    // Kept inactive until the events, the minimum wait and the injected services are all in place.
    o->SetActive(false);
    auto* scheduler = o->AddComponent<WildWeave::AudioTimedEventScheduler>();
    scheduler->SetTimedEvents({WildWeave::AudioTimedEvent(bell, nullptr, {0, 1, 0, 0}, {}, true)});
    scheduler->SetMinTimeToWait(0.0f);
    Scene().Inject(*scheduler);
    o->SetActive(true);

    while (Engine::DateTime::UtcNow().ToUnixSeconds() < Noon + 1) Frame();
    // The frames ran on until 12:00:01, so a missed sound and a repeated one both fail here,
    // before element 0 is read.
    ASSERT_EQ(Sounds().size(), 1u);
    EXPECT_EQ(Sounds()[0].utcUnixSeconds, Noon);
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    const Engine::Vector3 head = user->Head()->Transform().position();
    EXPECT_NEAR(Sounds()[0].position.y, 2.0f * head.y, 1e-4f);
    const float dx = Sounds()[0].position.x - head.x, dz = Sounds()[0].position.z - head.z;
    // Squared distances are compared, so 25 means a five metre radius: an offset of 3 and 4 gives
    // 9 + 16 = 25 and still passes.
    EXPECT_LE(dx * dx + dz * dz, 25.0f + 1e-3f);

    // The user goes first, then the asset, then the clip the asset was made from.
    Engine::Object::DestroyImmediate(o);
    Engine::Object::DestroyImmediate(bell);
    Engine::Object::DestroyImmediate(clip);
}

} // namespace
