// A dungeon run with an Observer Vessel as the runner plays it: the crypt's spawn tables place it in a
// room; it greets the player on sight and teleports to a spot around the player, waits out its attack
// cooldown and casts a bolt that hurts the player; a body thrown at it is met with a defence, and
// after its count of defences it teleports away; hurt, it teleports; killed, it fades and its object
// goes inactive.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/TemplateLibrary.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/agents/larvops/LarvopsProjectile.h"
#include "game/agents/reactions/AgentGeneralReaction.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "game/agents/vessel/ObserverVesselBehavior.h"
#include "game/agents/vessel/ObserverVesselDeath.h"
#include "game/agents/vessel/ObserverVesselMover.h"
#include "game/agents/vessel/ObserverVesselReactionSystem.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "engine/math/Quaternion.h"
#include "engine/physics/Physics.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/math/VerrinMath.h"
#include "engine/scene/Time.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/user/IUserInfo.h"
#include "packages/scene/user/UserColliders.h"
#include "engine/physics/SphereCollider.h"
#include "engine/physics/RigidBody.h"

namespace VesselPlayTests {

namespace {

using Engine::Vector3;
using Verrin::WildWeave::Agents::Reactions::AgentGeneralReaction;
using Verrin::WildWeave::Agents::Reactions::AgentGeneralReactionScriptableObject;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselBehavior;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselDeath;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselMover;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselReactionSystem;

class VesselPlayTest : public GameTest::DungeonGame {
protected:
    Engine::Transform& RigRoot() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform(); }
    static float Health(Verrin::Entities::Entity entity) {
        ::WildWeave::HealthComponent health;
        return entity.TryGet(health) ? health.Current() : -1.0f;
    }
    static float Health(const Engine::Component& part) {
        Verrin::Entities::Entity entity;
        return Verrin::Entities::TryGetEntity(part.transform(), entity) ? Health(entity) : -1.0f;
    }
    static const AgentGeneralReactionScriptableObject* Playing(const ObserverVesselReactionSystem& reactions) {
        auto* reaction = dynamic_cast<AgentGeneralReaction*>(reactions.CurrentAction().get());
        return reaction != nullptr ? reaction->settings.Get() : nullptr;
    }
    static std::string NameOf(const AgentGeneralReactionScriptableObject* asset) { return asset != nullptr ? asset->name() : "none"; }
    static Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
    // Frames until `done`, at most `seconds`; whether it came.
    template <class F>
    static bool Until(F done, float seconds) {
        for (int i = 0; i < static_cast<int>(seconds * 60.0f) && !done(); ++i) Frame();
        return done();
    }
    // A crate thrown from `from` at `at`, at `speed` (gravity off, so that it flies straight).
    static void Throw(Vector3 from, Vector3 at, float speed, Engine::SceneObject*& thrownObject) {
        Engine::ObjectTemplate* crate = Engine::TemplateLibrary::Find("prop-crate");
        ASSERT_NE(crate, nullptr);
        const Verrin::Entities::Entity thrown =
            Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(Verrin::Common::Prefab(crate)).WithPosition(from).SpawnedBy(Verrin::Entities::Entity::Null);
        Engine::Transform* body = Verrin::Entities::Components::GetTransform(thrown);
        ASSERT_NE(body, nullptr);
        body->SetPosition(from);
        auto* rigidBody = body->sceneObject().GetComponent<Engine::RigidBody>();
        ASSERT_NE(rigidBody, nullptr);
        rigidBody->SetUseGravity(false);
        rigidBody->SetVelocity((at - from).normalized() * speed);
        thrownObject = &body->sceneObject();
    }
};

} // namespace

TEST_F(VesselPlayTest, AVesselGreetsTeleportsToThePlayerCastsDefendsAThrownBodyTeleportsWhenHurtAndFadesAtDeath) {
    Boot(false);
    const int level = LoadMuralLevelWith<ObserverVesselBehavior>(1);
    ASSERT_GT(level, 0) << "some level's tables place one Observer Vessel";
    const std::vector<ObserverVesselBehavior*> vessels = Engine::SceneManager::FindObjectsOfType<ObserverVesselBehavior>();
    ObserverVesselBehavior& vessel = *vessels.front();
    auto* reactions = vessel.sceneObject().GetComponent<ObserverVesselReactionSystem>();
    auto* mover = vessel.sceneObject().GetComponent<ObserverVesselMover>();
    ASSERT_NE(reactions, nullptr);
    ASSERT_NE(mover, nullptr);
    const Vector3 home = mover->CurrentPosition();
    const auto* greeting = Verrin::Common::AssetRegistry::Find<AgentGeneralReactionScriptableObject>("Observer Vessel Greeting Reaction");
    const auto* teleport = Verrin::Common::AssetRegistry::Find<AgentGeneralReactionScriptableObject>("Observer Vessel Teleport Reaction");
    ASSERT_NE(greeting, nullptr);
    ASSERT_NE(teleport, nullptr);
    EXPECT_EQ(Playing(*reactions), nullptr) << "calm while the player is in the start room";

    // The player steps into its sight, three metres off where nothing stands between (its tile may be
    // a small junction): it greets, and at the greeting's event teleports to a spot around the player,
    // facing the player.
    Vector3 inward = Flat(vessel.transform().forward()).normalized();
    for (const float angle : {0.0f, 30.0f, -30.0f, 60.0f, -60.0f, 90.0f, -90.0f}) {
        const Vector3 way = Engine::Quaternion::AngleAxis(angle, Vector3::up()) * inward;
        if (!Engine::Physics::Raycast(home + Vector3(0, 1.2f, 0), way, 3.8f)) {
            inward = way;
            break;
        }
    }
    RigRoot().SetPosition(home + inward * 3.0f);
    EXPECT_TRUE(Until([&] { return Playing(*reactions) == greeting; }, 1.0f)) << "playing " << NameOf(Playing(*reactions));
    EXPECT_TRUE(Until([&] { return Vector3::Distance(mover->CurrentPosition(), home) > 0.5f; }, 2.0f)) << "it teleported";
    const Vector3 rig = RigRoot().position();
    const Vector3 spot = mover->CurrentPosition();
    const float distance = Verrin::Common::VerrinMath::PlanarDistance(spot, rig);
    EXPECT_GE(distance, 1.5f) << "a spot around the player";
    EXPECT_LE(distance, 4.5f);
    EXPECT_GT(Vector3::Dot(Flat(vessel.transform().forward()).normalized(), Flat(rig - spot).normalized()), 0.5f) << "facing the player";
    EXPECT_FALSE(vessel.CanAttack()) << "its cooldown holds the attack";
    EXPECT_FALSE(vessel.IsAttacking());

    // Once the cooldown is over it casts: the attack clip's event sends a bolt at the player, who is hurt.
    const auto users = Scene().Resolve<Verrin::Entities::UserEntities>();
    const float playerBefore = Health(users->User);
    ASSERT_GT(playerBefore, 0.0f);
    const float allowed = vessel.TimeOfNextAllowedAttack();
    EXPECT_TRUE(Until([&] { return vessel.IsAttacking(); }, 6.0f)) << "it attacks";
    EXPECT_GE(Engine::Time::time(), allowed) << "not before its cooldown ran out";
    // The bolt flies at the player's hand; the player's hands only grab (trigger colliders), so the
    // player leans into its path, head first.
    Verrin::WildWeave::Agents::Larvops::LarvopsProjectile* bolt = nullptr;
    ASSERT_TRUE(Until([&] {
        const auto bolts = Engine::SceneManager::FindObjectsOfType<Verrin::WildWeave::Agents::Larvops::LarvopsProjectile>();
        bolt = bolts.empty() ? nullptr : bolts.front();
        return bolt != nullptr;
    }, 2.0f)) << "the attack's event cast a bolt";
    auto* boltBody = bolt->sceneObject().GetComponent<Engine::RigidBody>();
    ASSERT_NE(boltBody, nullptr);
    const Vector3 flight = boltBody->velocity();
    const Vector3 hand = Verrin::Entities::Components::GetTransform(users->RightHand)->position();
    const Vector3 toHand = hand - bolt->transform().position();
    EXPECT_GT(Vector3::Dot(flight.normalized(), toHand.normalized()), 0.95f) << "aimed at the player's hand";
    auto* userColliders = Engine::SceneManager::FindObjectsOfType<Verrin::Scene::User::UserColliders>().front();
    auto* head = userColliders->sceneObject().GetComponentInChildren<Engine::SphereCollider>();
    ASSERT_NE(head, nullptr);
    const Vector3 headOffset = head->transform().position() - RigRoot().position();
    RigRoot().SetPosition(bolt->transform().position() + flight.normalized() * 1.0f - headOffset);
    EXPECT_TRUE(Until([&] { return Health(users->User) < playerBefore; }, 3.0f)) << "the bolt hurt the player: " << Health(users->User);
    EXPECT_TRUE(Until([&] { return !vessel.IsAttacking(); }, 2.0f)) << "the attack ends with its clip";
    EXPECT_FALSE(vessel.CanAttack()) << "the bolt restarted the cooldown";

    // A body thrown at it: a defence plays; after its count of defences the next body makes it teleport.
    const int target = reactions->SequentialDodgeTarget();
    EXPECT_GE(target, 1);
    EXPECT_LT(target, 4);
    int defences = 0;
    bool teleported = false;
    for (int thrown = 0; thrown < 4 && !teleported; ++thrown) {
        const Vector3 at = mover->CurrentPosition() + Vector3(0, 0.8f, 0);
        const Vector3 before = mover->CurrentPosition();
        const Vector3 from = at + Flat(RigRoot().position() - at).normalized() * 2.5f;
        Engine::SceneObject* crate = nullptr;
        Throw(from, at, 8.0f, crate);
        ASSERT_NE(crate, nullptr);
        ASSERT_TRUE(Until([&] { return reactions->IsDodging() || reactions->IsTeleporting(); }, 0.5f)) << "body " << thrown << " seen";
        if (reactions->IsDodging()) {
            ++defences;
            const std::string row = NameOf(Playing(*reactions));
            EXPECT_TRUE(row.find("Block") != std::string::npos || row.find("Dodge") != std::string::npos) << row;
            EXPECT_EQ(reactions->DodgeCount(), defences);
            EXPECT_TRUE(Until([&] { return !reactions->IsDodging(); }, 2.0f));
        } else {
            EXPECT_EQ(Playing(*reactions), teleport);
            EXPECT_TRUE(Until([&] { return !reactions->IsTeleporting(); }, 2.0f));
            EXPECT_GT(Vector3::Distance(mover->CurrentPosition(), before), 0.5f) << "it teleported away";
            teleported = true;
        }
        // Out of the way of the next one.
        crate->SetActive(false);
        For(0.5f);
    }
    EXPECT_TRUE(teleported);
    EXPECT_EQ(defences, target) << "as many defences as its count allowed";
    EXPECT_EQ(reactions->DodgeCount(), 0) << "the count starts again";

    // Hurt: a red pulse and a teleport.
    For(1.0f);
    const Vector3 beforeHurt = mover->CurrentPosition();
    WildWeave::EntityDamageExtensions::DirectDamage(Verrin::Entities::Entity::Null, vessel.sceneObject(), 15.0f, WildWeave::DamageType::Generic);
    EXPECT_TRUE(Until([&] { return reactions->IsInDamagedReaction(); }, 0.3f));
    EXPECT_EQ(Playing(*reactions), teleport);
    EXPECT_TRUE(Until([&] { return !reactions->IsInDamagedReaction(); }, 2.0f));
    EXPECT_GT(Vector3::Distance(mover->CurrentPosition(), beforeHurt), 0.5f) << "the hurt teleport moved it";
    EXPECT_GT(Health(vessel), 0.0f);

    // Killed: its death hook starts the fade; the body goes, and ten seconds on its object is inactive.
    auto* death = vessel.sceneObject().GetComponent<ObserverVesselDeath>();
    ASSERT_NE(death, nullptr);
    auto* body = death->_skinnedMeshRenderer.Get();
    ASSERT_NE(body, nullptr);
    WildWeave::EntityDamageExtensions::DirectDamage(Verrin::Entities::Entity::Null, vessel.sceneObject(), 100.0f, WildWeave::DamageType::Generic);
    Frames(2);
    EXPECT_EQ(Health(vessel), 0.0f);
    EXPECT_TRUE(death->HasStartedDying());
    For(1.0f);
    EXPECT_FALSE(body->enabled()) << "faded out";
    EXPECT_TRUE(vessel.sceneObject().activeSelf());
    For(10.0f);
    EXPECT_FALSE(vessel.sceneObject().activeSelf()) << "gone from play";
}

} // namespace VesselPlayTests
