// The explosion that damages and pushes, over 100 crates inside its radius (each with a collider, a
// renderer for its bounds and an entity), with heap allocations per explosion: pooled query, pooled
// root list, events delivered at once. Without listeners, and with the scene's default push moving the
// crates' rigid bodies.
#include <benchmark/benchmark.h>

#include <string>

#include "bench/support/AllocationCounter.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/physics-effects/DefaultPushedEventImplementation.h"
#include "game/damage/explosions/EntityDamageExplosionExtensions.h"
#include "packages/entities/Entities.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace {

constexpr int CrateCount = 100;

void Crates() {
    static const bool made = [] {
        for (int i = 0; i < CrateCount; ++i) {
            Engine::SceneObject* o = Engine::SceneObject::Create("Crate" + std::to_string(i));
            o->SetActive(false);
            o->transform().SetPosition({static_cast<float>(i % 10) * 0.5f, static_cast<float>(i / 10) * 0.5f, 1.0f});
            o->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
            o->AddComponent<Engine::MeshRenderer>();
            auto* body = o->AddComponent<Engine::RigidBody>();
            body->SetUseGravity(false);
            body->SetIsKinematic(true); // pushes are taken but the crates stay put between explosions
            o->AddComponent<Verrin::Entities::EntityBehavior>();
            o->SetActive(true);
        }
        Engine::Physics::SyncTransforms();
        return true;
    }();
    (void)made;
}

void Explode() {
    WildWeave::EntityDamageExplosionExtensions::ExplosionDamageAndForce(Verrin::Entities::Entity::Null, {2.25f, 2.25f, 0},
                                                                        6.0f, 10.0f, 5.0f, WildWeave::DamageType::Kinetic);
}

void BM_ExplosionDamageAndForce(benchmark::State& state) {
    Crates();
    static WildWeave::DefaultPushedEventImplementation* pushes = nullptr;
    if (state.range(0) != 0 && pushes == nullptr)
        pushes = Engine::SceneObject::Create("Pushes")->AddComponent<WildWeave::DefaultPushedEventImplementation>();
    if (pushes != nullptr) pushes->SetEnabled(state.range(0) != 0);
    for (int i = 0; i < 3; ++i) Explode(); // warm the pools
    {
        Bench::AllocationScope allocations(state);
        for (auto _ : state) Explode();
    }
}
BENCHMARK(BM_ExplosionDamageAndForce)->Arg(0)->Arg(1);

} // namespace
