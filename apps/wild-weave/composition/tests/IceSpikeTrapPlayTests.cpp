// The crypt's ice spike traps as the runner plays them: the spawn tables put traps in corridors; a
// player who walks into an armed trap's trigger is shot at by spikes that form ahead of where they look,
// fly at them and take 30 health (of 100) a hit.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/traps/IceSpikeTrap.h"
#include "engine/scene/Time.h"
#include "game/dungeon/traps/Projectile.h"
#include "game/dungeon/traps/TrapTypeObject.h"
#include "game/mural/types/MuralSO.h"
#include "engine/scene/ObjectTemplate.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/scene/user/IUserInfo.h"

namespace IceSpikeTrapPlayTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using WildWeave::Code::Prototypes::IceSpikeTrap;
using WildWeave::Code::Snippets::Projectile;

class IceSpikeTrapPlayTest : public GameTest::DungeonGame {
protected:
    Engine::Transform& RigRoot() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform(); }
    static float HealthOf(Entity entity) {
        ::WildWeave::HealthComponent health;
        return !entity.IsNull() && entity.TryGet(health) ? health.Current() : -1.0f;
    }
    // Where an aiming trap's launch point ends for a player looking `side` along its forward, when the
    // first candidate has ground under it and a clear line to the head of a player standing at the trap.
    static bool ClearSide(const IceSpikeTrap& trap, float side) {
        const Vector3 forward = trap.transform().forward() * side;
        const Vector3 candidate = trap.transform().position() + forward * IceSpikeTrap::LaunchDistance + Vector3(0, 0.5f, 0);
        if (!Engine::Physics::Raycast(candidate, Vector3::down(), IceSpikeTrap::GroundRayLength, 1)) return false;
        const Vector3 launch = candidate - forward * 0.5f + Vector3(0, 0.6f, 0);
        return !Engine::Physics::Linecast(trap.transform().position() + Vector3(0, 1.6f, 0), launch);
    }
};

} // namespace

TEST_F(IceSpikeTrapPlayTest, APlayerWalkingIntoAnArmedTrapIsShotBySpikesThatFormFlyAndHurt) {
    Boot(false);
    auto* mural = Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural");
    ASSERT_NE(mural, nullptr);
    IceSpikeTrap* trap = nullptr;
    float side = 1.0f;
    for (int level = 1; level <= mural->MaxLevel() && trap == nullptr; ++level) {
        Verrin::Entities::Events::EntityEvents::Invoke(
            Verrin::WildWeave::LoadDungeonSceneEvent(mural, level, Verrin::WildWeave::TeleportEffectType::None));
        For(1.5f);
        for (IceSpikeTrap* found : Engine::SceneManager::FindObjectsOfType<IceSpikeTrap>()) {
            const WildWeave::Prototypes::TrapTypeObject* type = found->trapTypeObject.Get();
            ASSERT_NE(type, nullptr) << "every placed trap found its type";
            if (!type->shouldAimAtUser || found->HasFired()) continue;
            for (const float s : {1.0f, -1.0f})
                if (trap == nullptr && ClearSide(*found, s)) {
                    trap = found;
                    side = s;
                }
        }
    }
    ASSERT_NE(trap, nullptr) << "some level's corridors hold an aiming trap with a clear line";
    const WildWeave::Prototypes::TrapTypeObject& type = *trap->trapTypeObject.Get();
    ASSERT_NE(trap->PositionsTypeParent(), nullptr) << "its formation was spawned";
    ASSERT_TRUE(trap->ChosenTrapProjectile());

    // The player comes down the corridor looking along it, and once the trap has armed (a second after
    // it woke) walks into its trigger.
    const Engine::Handle<IceSpikeTrap> trapHandle(trap);
    const Vector3 along = trap->transform().forward() * side;
    const Vector3 at = trap->transform().position();
    RigRoot().SetPositionAndRotation(at - along * 2.5f, Engine::Quaternion::LookRotation(along, Vector3::up()));
    For(1.2f);
    ASSERT_TRUE(trapHandle);
    ASSERT_GT(Engine::Time::unscaledTime(), trap->StartTime() + IceSpikeTrap::ArmingDelay);
    const auto user = Scene().Resolve<Verrin::Scene::User::IUserInfo>();
    ASSERT_GT(Vector3::Dot(user->Head()->Transform().forward(), along), 0.9f) << "the player looks along the corridor";
    EXPECT_FALSE(trap->HasFired()) << "not before the player reaches it";
    const Entity player = Scene().Resolve<Verrin::Entities::UserEntities>()->User;
    ASSERT_FLOAT_EQ(HealthOf(player), 1.0f);
    for (int i = 0; i < 40 && !trap->HasFired(); ++i) {
        RigRoot().SetPosition(RigRoot().position() + along * 0.1f);
        Frame();
    }
    ASSERT_TRUE(trapHandle);
    ASSERT_TRUE(trap->HasFired()) << "the player's body set it off";
    EXPECT_TRUE(trap->IsFiring());

    // The launch point stands ahead of the look, facing back: the spikes form there, motionless.
    const Engine::Transform& spawnPos = *trap->_spawnPos.Get();
    EXPECT_GT(Vector3::Dot(spawnPos.position() - at, along), 9.0f);
    EXPECT_LT(Vector3::Dot(spawnPos.forward(), along), -0.99f);
    Frames(2);
    std::vector<Projectile*> spikes = Engine::SceneManager::FindObjectsOfType<Projectile>();
    ASSERT_FALSE(spikes.empty()) << "a spike formed";
    Projectile& first = *spikes.front();
    auto* body = first.sceneObject().GetComponent<Engine::RigidBody>();
    ASSERT_NE(body, nullptr);
    EXPECT_LT(body->velocity().magnitude(), 0.01f) << "still forming";
    EXPECT_LT(first._model.Get()->transform().localScale().z, first.StartingLocalScale().z);
    EXPECT_GT(Vector3::Dot(first.transform().position() - at, along), 8.0f);

    // Formed, it flies at the player at the trap type's speed and hurts them once: 30 of 100.
    float fastest = 0.0f;
    std::vector<float> healths{HealthOf(player)};
    const Engine::Handle<Engine::RigidBody> flying(body);
    for (int i = 0; i < 150 && healths.size() < 2; ++i) {
        Frame();
        if (Engine::RigidBody* b = flying.Get(); b != nullptr && b->sceneObject().activeInHierarchy())
            fastest = std::max(fastest, b->velocity().magnitude());
        if (HealthOf(player) != healths.back()) healths.push_back(HealthOf(player));
    }
    EXPECT_NEAR(fastest, type.projectileSpeed, 0.5f);
    ASSERT_EQ(healths.size(), 2u) << "a spike hit the player";
    EXPECT_NEAR(healths[1], 0.7f, 1e-4f);
}

// Every variant's template, as the spawn table spawns it: it wakes with its trap type, a formation of
// launch positions and its pooled spike.
TEST_F(IceSpikeTrapPlayTest, EveryTrapTemplateWakesWithItsTypeFormationAndPooledSpike) {
    Boot(false);
    auto* mural = Verrin::Common::AssetRegistry::Find<Verrin::WildWeave::MuralSO>("Mural");
    ASSERT_NE(mural, nullptr);
    Verrin::Entities::Events::EntityEvents::Invoke(
        Verrin::WildWeave::LoadDungeonSceneEvent(mural, 1, Verrin::WildWeave::TeleportEffectType::None));
    For(1.5f);
    struct Variant {
        const char* templateId;
        const char* type;
        bool aims;
    };
    for (const Variant& v : {Variant{"ice-spike-trap-machine-gun", "Ice Spike Machine Gun", true},
                             Variant{"ice-spike-trap-repeater", "Ice Spike Repeater", true},
                             Variant{"ice-spike-trap-shape", "Ice Spike Shape", false},
                             Variant{"ice-spike-trap-wall", "Ice Spike Wall", false}}) {
        SCOPED_TRACE(v.templateId);
        auto* objectTemplate = Verrin::Common::AssetRegistry::Find<Engine::ObjectTemplate>(v.templateId);
        ASSERT_NE(objectTemplate, nullptr);
        const Entity spawned = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(Verrin::Common::Prefab(objectTemplate))
                                   .WithPosition({0, -50, 0})
                                   .SpawnedBy(Entity::Null);
        Verrin::Entities::Spawning::EntityPrefabSpawner::SpawnedPrefabComponent made;
        ASSERT_TRUE(spawned.TryGet(made));
        ASSERT_NE(made.Instance.Get(), nullptr);
        auto* trap = made.Instance->GetComponent<IceSpikeTrap>();
        ASSERT_NE(trap, nullptr);
        ASSERT_NE(trap->trapTypeObject.Get(), nullptr);
        EXPECT_EQ(trap->trapTypeObject->name(), v.type);
        EXPECT_EQ(trap->trapTypeObject->shouldAimAtUser, v.aims);
        EXPECT_GT(trap->LaunchPositionCount(), 0);
        ASSERT_TRUE(trap->ChosenTrapProjectile());
        const auto* proxy = trap->ChosenTrapProjectile().GameObject()->GetComponentInChildren<Verrin::Entities::EntityProxy>(true);
        ASSERT_NE(proxy, nullptr);
        EXPECT_TRUE(proxy->HasSerializedComponent<Verrin::Entities::Spawning::PoolableComponent>()) << "spikes come from a pool";
        spawned.Destroy();
    }
    Frames(2);
}

} // namespace IceSpikeTrapPlayTests
