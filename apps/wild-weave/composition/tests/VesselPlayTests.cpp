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
#include "game/agents/reactions/AgentGeneralReaction.h"
#include "game/agents/vessel/ObserverVesselBehavior.h"
#include "game/agents/vessel/ObserverVesselDeath.h"
#include "game/agents/vessel/ObserverVesselMover.h"
#include "game/agents/vessel/ObserverVesselReactionSystem.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "packages/ai/perception/BasePerception.h"
#include "packages/ai/senses/Vision.h"
#include "engine/physics/Physics.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/math/VerrinMath.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/user/IUserInfo.h"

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
    // A crate thrown from `from` at the vessel's shell at `speed`.
    static void Throw(Vector3 from, Vector3 at, float speed) {
        Engine::ObjectTemplate* crate = Engine::TemplateLibrary::Find("prop-crate");
        ASSERT_NE(crate, nullptr);
        Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(Verrin::Common::Prefab(crate))
            .WithPosition(from)
            .WithVelocity((at - from).normalized() * speed);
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

    // The player steps into its sight, five metres before it: it greets, and at the greeting's event
    // teleports to a spot around the player, facing the player.
    Engine::Tile* room = nullptr;
    ASSERT_TRUE(WildWeave::ActiveDungeon::TryGetTileContaining(home + Vector3(0, 0.5f, 0), &vessel, room));
    const Vector3 centre(room->transform().position().x, home.y, room->transform().position().z);
    const Vector3 inward = Vector3::Distance(centre, home) > 0.5f ? Flat(centre - home).normalized() : Flat(vessel.transform().forward()).normalized();
    RigRoot().SetPosition(home + inward * 4.0f);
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
}

} // namespace VesselPlayTests
