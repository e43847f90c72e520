// A dungeon run with a golem as the runner plays it: the crypt's spawn tables place it asleep in a
// room, it wakes when the player comes near, rolls to the player and strikes, a spell's blast pushes its
// whole body, a hand is cut off, and it dies and goes limp.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "apps/wild-weave/composition/PlayReport.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/golem/GolemBehavior.h"
#include "game/agents/golem/GolemMover.h"
#include "game/agents/golem/reactions/GolemReactionSystem.h"
#include "game/agents/ragdoll/MakeRagdoll.h"
#include "game/agents/sever/SeverableArticulation.h"
#include "game/courtyard/ArticulationConstantForce.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "game/environment-audio/UserLoudnessEmitter.h"
#include "game/flow/events/SceneEvents.h"
#include "game/damage/explosions/EntityPhysicsExtensions.h"
#include "game/mural/types/MuralSO.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/user/IUserInfo.h"

namespace GolemPlayTests {

namespace {

using Engine::Vector3;
using Verrin::WildWeave::Agents::Golem::GolemBehavior;
using Verrin::WildWeave::Agents::Golem::GolemMover;
using Verrin::WildWeave::Agents::Golem::GolemReactionSystem;
using Verrin::WildWeave::Agents::MakeRagdollArticulation;
using Verrin::WildWeave::Agents::Sever::SeverableArticulation;
using Verrin::WildWeave::TESSERA::DungeonObjectDespawner;

class GolemPlayTest : public GameTest::DungeonGame {
protected:
    Engine::Transform& RigRoot() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform(); }
    static Vector3 Ahead(const GolemBehavior& golem) {
        Vector3 way = golem.transform().forward();
        way.y = 0;
        return way.normalized();
    }
    // The tile of the dungeon in play whose box holds `point`, or null.
    static const Engine::Tile* TileHolding(Vector3 point) {
        const Engine::Dungeon* dungeon = WildWeave::ActiveDungeon::Dungeon();
        if (dungeon == nullptr) return nullptr;
        for (const Engine::Handle<Engine::Tile>& tile : dungeon->allTiles())
            if (tile.Get() != nullptr && tile->worldBounds().Contains(point)) return tile.Get();
        return nullptr;
    }
    static float Health(const GolemBehavior& golem) {
        Verrin::Entities::Entity entity;
        ::WildWeave::HealthComponent health;
        return Verrin::Entities::TryGetEntity(golem.transform(), entity) && entity.TryGet(health) ? health.Current() : -1.0f;
    }
};

} // namespace

TEST_F(GolemPlayTest, AGolemWakesChasesAndStrikesIsPushedByASpellsBlastLosesAHandDiesAndGoesLimp) {
    Boot(false);
    const int level = LoadMuralLevelWith<GolemBehavior>(1);
    ASSERT_GT(level, 0) << "some level's tables place one golem";
    const std::vector<GolemBehavior*> golems = Engine::SceneManager::FindObjectsOfType<GolemBehavior>();
    GolemBehavior& golem = *golems.front();
    auto* mover = golem.sceneObject().GetComponentInChildren<GolemMover>();
    auto* reactions = golem.sceneObject().GetComponent<GolemReactionSystem>();
    ASSERT_NE(mover, nullptr);
    ASSERT_NE(reactions, nullptr);
    EXPECT_FALSE(reactions->HasWokenUp()) << "asleep while the player is in the start room";
    const Vector3 home = mover->CurrentPosition();
    WildWeave::PlayReport report;
    std::vector<std::string> told;
    const auto take = [&] {
        for (std::string& line : report.Poll()) told.push_back(std::move(line));
    };
    take();

    // The player steps into its room, three metres before it: it wakes, turns, and then rolls over.
    RigRoot().SetPosition(home + Vector3(0, -0.35f, 0) + Ahead(golem) * 3.0f);
    For(0.5f);
    EXPECT_TRUE(reactions->HasWokenUp());
    EXPECT_TRUE(reactions->IsInAnReaction()) << "waking";
    take();
    For(2.5f);
    EXPECT_LT(Vector3::Distance(mover->CurrentPosition(), home), 0.3f) << "it stays put while it wakes";
    float closest = 10.0f;
    bool struck = false;
    for (int i = 0; i < 60 * 6 && !struck; ++i) {
        Frame();
        const Vector3 rig = RigRoot().position();
        closest = std::min(closest, Vector3::Distance(Vector3(mover->CurrentPosition().x, rig.y, mover->CurrentPosition().z), rig));
        struck = golem.IsAttacking();
        take();
    }
    EXPECT_LT(closest, 2.0f) << "it rolled up to the player";
    // Still in the crypt: the walls that close the unused doorways kept it from rolling out of the level.
    auto* wheel = mover->sceneObject().GetComponent<Engine::ArticulationBody>();
    ASSERT_NE(wheel, nullptr);
    const Vector3 rolled = wheel->worldCenterOfMass();
    const Engine::Tile* tile = TileHolding(rolled);
    ASSERT_NE(tile, nullptr) << "the wheel at " << rolled.x << ", " << rolled.y << ", " << rolled.z << " is in no tile";
    EXPECT_GT(rolled.y, tile->worldBounds().min().y - 0.1f);
    EXPECT_LT(rolled.y, tile->worldBounds().min().y + 1.5f) << "on the floor of " << tile->sceneObject().name();
    const auto loudness = Engine::SceneManager::FindObjectsOfType<WildWeave::UserLoudnessEmitter>();
    ASSERT_EQ(loudness.size(), 1u) << "the player's moves are heard";
    EXPECT_EQ(loudness.front()->SampleCount(), WildWeave::UserLoudnessEmitter::AverageUserSpeedSampleCount);
    EXPECT_TRUE(struck) << "and struck";
    For(3.0f);

    // A spell's blast beside it (the push-only explosion the spells raise, from the player): each of its
    // parts in reach is pushed, and the parts hand their pushes to the wheel, so the whole golem goes.
    const auto entities = Scene().Resolve<Verrin::Entities::UserEntities>();
    const Vector3 blast = wheel->worldCenterOfMass() + Vector3(0, 0.6f, -1.0f);
    const Vector3 before = wheel->velocity();
    WildWeave::EntityPhysicsExtensions::ExplosionForce(entities->User, blast, 3.0f, 300.0f, Engine::ForceMode::Impulse, entities->User);
    Frames(2);
    EXPECT_GT(wheel->velocity().z - before.z, 3.0f) << "the blast pushed the whole golem away from it";

    // A hand cut off by damage to it: severed, off the golem, which fights on with the other.
    std::vector<SeverableArticulation*> severables;
    golem.sceneObject().GetComponentsInChildren(severables);
    ASSERT_EQ(severables.size(), 2u);
    SeverableArticulation* hand = severables.front();
    WildWeave::EntityDamageExtensions::DirectDamage(Verrin::Entities::Entity::Null, hand->sceneObject(), 45.0f, WildWeave::DamageType::Generic);
    For(0.5f);
    EXPECT_TRUE(hand->HasBeenSevered());
    // The dungeon's despawner, bound by the scene's installers, takes the lost hand.
    const auto* despawner = Verrin::Common::AssetRegistry::Find<DungeonObjectDespawner>("Dungeon Object Despawner");
    ASSERT_NE(despawner, nullptr);
    const auto marked = [&](const Engine::SceneObject& object) {
        return std::any_of(despawner->DespawnObjects().begin(), despawner->DespawnObjects().end(),
                           [&](const DungeonObjectDespawner::DespawnObject& o) { return o.GameObject.Get() == &object; });
    };
    EXPECT_TRUE(marked(hand->sceneObject())) << "the severed hand is marked for despawn";
    EXPECT_FALSE(golem.IsFleeing()) << "one hand is left";
    EXPECT_GT(Health(golem), 0.0f);

    auto* ragdoll = golem.sceneObject().GetComponent<MakeRagdollArticulation>();
    ASSERT_NE(ragdoll, nullptr);
    EXPECT_FALSE(ragdoll->HasRagdolled()) << "a lost hand is no death";
    auto* headLift = golem.sceneObject().GetComponentInChildren<::WildWeave::ArticulationConstantForce>();
    ASSERT_NE(headLift, nullptr);

    // Enough damage kills it; a dead golem decides nothing more.
    WildWeave::EntityDamageExtensions::DirectDamage(Verrin::Entities::Entity::Null, golem.sceneObject(), 200.0f, WildWeave::DamageType::Generic);
    For(0.5f);
    EXPECT_EQ(Health(golem), 0.0f);
    EXPECT_FALSE(golem.IsFleeing());
    take();
    // The runner told each change of its state.
    const auto toldAt = [&](const std::string& change) {
        return std::find_if(told.begin(), told.end(), [&](const std::string& line) { return line.ends_with(change); }) - told.begin();
    };
    const auto asleep = toldAt(": asleep");
    const auto waking = toldAt(": asleep -> waking");
    const auto active = toldAt(": waking -> active");
    const auto attacking = toldAt("-> attacking");
    const auto dead = toldAt("-> dead");
    EXPECT_LT(asleep, waking);
    EXPECT_LT(waking, active);
    EXPECT_LT(active, attacking);
    EXPECT_LT(attacking, dead);
    EXPECT_LT(dead, static_cast<std::ptrdiff_t>(told.size())) << "told: " << told.size() << " lines";

    // Its death hook lets the head drop at once and ragdolls the body: once the delay has run out no
    // joint holds any body to another (so no drive moves it), each a loose piece beside the golem, and
    // the hands' entities lie on the ragdoll layer.
    EXPECT_TRUE(ragdoll->HasRagdolled());
    EXPECT_FALSE(headLift->enabled());
    const std::vector<Engine::Handle<Engine::ArticulationBody>> parts = ragdoll->_bodyParts;
    ASSERT_EQ(parts.size(), 5u);
    For(1.0f);
    const Engine::Transform* beside = golem.transform().parent();
    for (const auto& handle : parts) {
        const Engine::ArticulationBody* part = handle.Get();
        ASSERT_NE(part, nullptr);
        SCOPED_TRACE(part->sceneObject().name());
        EXPECT_EQ(part->transform().parent(), beside);
        EXPECT_TRUE(part->isRoot());
        EXPECT_TRUE(part->enabled());
        EXPECT_TRUE(marked(part->sceneObject())) << "each piece of the ragdoll is marked for despawn";
    }
    for (SeverableArticulation* severable : severables)
        EXPECT_EQ(severable->sceneObject().layer(), MakeRagdollArticulation::RagdollLayer) << severable->sceneObject().name();
}

} // namespace GolemPlayTests
