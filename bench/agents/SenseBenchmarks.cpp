// The senses of 10 creatures for one frame: each vision looks for the player over its 50 points of
// interest (one ray a point), and one sound of the player reaches the 10 listening creatures (the
// distance job on the workers, its two job lists freed before the handler returns). Heap allocations
// per frame.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "engine/core/NativeContainer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "packages/ai/EntityEmittedSoundEvent.h"
#include "packages/ai/senses/EntitySoundListenerComponent.h"
#include "packages/ai/senses/EntitySoundListening.h"
#include "packages/ai/senses/Hearing.h"
#include "packages/ai/senses/Vision.h"
#include "packages/entities/Entities.h"
#include "packages/entities/components/PointOfInterestComponent.h"
#include "packages/entities/hierarchy/ParentEntityComponent.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace SenseBenchmarks {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;

namespace {

// Multiplied with PointCount for the rays counter: 10 * 50 = 500 a frame.
constexpr int CreatureCount = 10;
constexpr int PointCount = 50;

// Borrowed pointers to components on one creature's body. The world lasts for the whole process,
// so the bodies must not be destroyed while a benchmark can still use it.
struct Creature {
    Verrin::AI::SensorySystem::Vision::Vision* Vision = nullptr;
    Verrin::AI::SensorySystem::Hearing::Hearing* Hearing = nullptr;
};

struct World {
    Entity User;
    std::vector<Creature> Creatures;
};

// Adds a new EntityBehavior on every call instead of looking for one, so call it once per object
// and keep the result.
Entity EntityOf(SceneObject* o) { return o->AddComponent<Verrin::Entities::EntityBehavior>()->Entity(); }

// Built on the first call and then shared: the library may run a benchmark function several times,
// and each run must find the same 10 creatures instead of adding more.
const World& TheWorld() {
    static const World world = [] {
        World made;
        Verrin::Entities::Components::ParentEntityComponent::OnInitialize();
        Verrin::AI::EntitySoundListening::OnInitialize();
        SceneObject* player = SceneObject::Create("Player");
        made.User = EntityOf(player);
        made.User.Add(Verrin::Entities::Components::UserComponent{});
        for (int i = 0; i < PointCount; ++i) {
            SceneObject* part = SceneObject::Create("Part" + std::to_string(i));
            // Ten columns and five rows, the row coming from integer division. Point 37 is column
            // 7, row 3, so it sits at x 0.4, y 1.6, z 8.
            part->transform().SetPosition({static_cast<float>(i % 10) * 0.2f - 1.0f, 1.0f + static_cast<float>(i / 10) * 0.2f, 8});
            part->AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
            const Entity entity = EntityOf(part);
            entity.MakeChildOf(made.User);
            // The values run from 1 to 50, so no two points tie.
            entity.Add(Verrin::Entities::PointOfInterestComponent{1.0f + static_cast<float>(i)});
        }
        auto users = std::make_shared<Verrin::Entities::UserEntities>();
        users->User = made.User;
        for (int i = 0; i < CreatureCount; ++i) {
            SceneObject* body = SceneObject::Create("Creature" + std::to_string(i));
            body->transform().SetPosition({static_cast<float>(i) - 5.0f, 0, 0});
            EntityOf(body).Add(Verrin::AI::EntitySoundListenerComponent{});
            SceneObject* eye = SceneObject::Create("Eye", &body->transform());
            eye->transform().SetLocalPosition({0, 1.5f, 0});
            Creature creature;
            creature.Vision = body->AddComponent<Verrin::AI::SensorySystem::Vision::Vision>();
            creature.Vision->_centerEyeTransform = Engine::Handle<Engine::Transform>(&eye->transform());
            // Every bit set, so no layer is masked out.
            creature.Vision->_sightLayer = ~0;
            creature.Vision->_userEntity = users;
            creature.Hearing = body->AddComponent<Verrin::AI::SensorySystem::Hearing::Hearing>();
            creature.Hearing->_userEntity = users;
            creature.Hearing->_hearingMemoryCooldown = 0.0f; // every frame's sound is taken
            made.Creatures.push_back(creature);
        }
        // No frame is stepped here, so the positions set above are handed to the physics by hand
        // before the first ray is cast.
        Engine::Physics::SyncTransforms();
        return made;
    }();
    return world;
}

// The sound is raised after all the updates, so what a listener keeps from it can reach
// Hearing::UpdateSense only on the next call.
void SenseFrame(const World& world) {
    for (const Creature& creature : world.Creatures) {
        creature.Vision->UpdateSense();
        creature.Hearing->UpdateSense();
    }
    world.User.Event(Verrin::AI::EntityEmittedSoundEvent(1.0f, 20.0f)).From(world.User).Invoke();
}

void BM_SensesOfTenCreatures(benchmark::State& state) {
    const World& world = TheWorld();
    // The first call updates hearing before any sound was raised, so one call alone would not
    // resemble the measured frames.
    for (int i = 0; i < 3; ++i) SenseFrame(world); // warm the pools
    // A baseline taken after the warm-up: lists already alive here do not count against the
    // measured frames.
    const int64_t liveLists = Engine::NativeContainers::LiveCount(Engine::Allocator::TempJob);
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) SenseFrame(world);
    }
    if (Engine::NativeContainers::LiveCount(Engine::Allocator::TempJob) != liveLists)
        state.SkipWithError("The propagation left job lists behind.");
    // Computed from the constants, not measured; a change in how many rays Vision casts does not
    // show here.
    state.counters["rays"] = CreatureCount * PointCount;
    // Looks at the first creature only.
    state.counters["seen"] = world.Creatures.front().Vision->GetFirstObjectSeen().IsNull() ? 0 : 1;
}
BENCHMARK(BM_SensesOfTenCreatures)->Unit(benchmark::kMicrosecond);

} // namespace
} // namespace SenseBenchmarks
