// A dungeon run with a Larvops as the runner plays it: the crypt's spawn tables place it in a room, it
// rises from the floor on its hover points to its hover height and wanders while nobody is there, chases
// the player who steps into its room and shoots them, tumbles when struck or lifted, and dies in a spin
// before it drops as a husk.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/larvops/LarvopsBehavior.h"
#include "game/agents/larvops/LarvopsHover.h"
#include "game/agents/larvops/LarvopsMover.h"
#include "game/agents/larvops/LarvopsProjectile.h"
#include "game/agents/larvops/LarvopsReactionSystem.h"
#include "game/agents/ragdoll/MakeRagdoll.h"
#include "game/agents/perception/AgentPerception.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"
#include "game/magic/TelekinesisHoverComponent.h"
#include "game/magic/TelekinesisHoverDurationComponent.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/scene/user/IUserInfo.h"

namespace LarvopsPlayTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Larvops::LarvopsBehavior;
using Verrin::WildWeave::Agents::Larvops::LarvopsHover;
using Verrin::WildWeave::Agents::Larvops::LarvopsMover;
using Verrin::WildWeave::Agents::Larvops::LarvopsProjectile;
using Verrin::WildWeave::Agents::Larvops::LarvopsReactionSystem;

class LarvopsPlayTest : public GameTest::DungeonGame {
protected:
    Engine::Transform& RigRoot() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform(); }
    static float HealthOf(Entity entity) {
        ::WildWeave::HealthComponent health;
        return !entity.IsNull() && entity.TryGet(health) ? health.Current() : -1.0f;
    }
    static Entity EntityOf(const Engine::SceneObject& object) {
        Entity entity;
        return Verrin::Entities::TryGetEntity(object.transform(), entity) ? entity : Entity::Null;
    }
    // Metres from the point down to the dungeon's floor (its walls and floors are on the default layer).
    static float AboveFloor(Vector3 point) {
        Engine::RaycastHit hit;
        return Engine::Physics::Raycast(point + Vector3(0, 0.01f, 0), Vector3::down(), hit, 20.0f, 1) ? hit.distance - 0.01f : -1.0f;
    }
    static Vector3 Flat(Vector3 v) { return {v.x, 0.0f, v.z}; }
    static float FlatDistance(Vector3 a, Vector3 b) { return Vector3::Distance(Flat(a), Flat(b)); }
};

} // namespace

TEST_F(LarvopsPlayTest, ALarvopsHoversWandersChasesAndShootsThePlayerTumblesWhenStruckOrLiftedAndDies) {
    Boot(false);
    const int level = LoadMuralLevelWith<LarvopsBehavior>(1);
    ASSERT_GT(level, 0) << "some level's tables place one Larvops";
    LarvopsBehavior& larvops = *Engine::SceneManager::FindObjectsOfType<LarvopsBehavior>().front();
    auto* mover = larvops.sceneObject().GetComponent<LarvopsMover>();
    ASSERT_NE(mover, nullptr);
    Engine::RigidBody* body = mover->Body();
    ASSERT_NE(body, nullptr);
    auto* perception = larvops.sceneObject().GetComponent<Verrin::WildWeave::Agents::AgentPerception>();
    ASSERT_NE(perception, nullptr);
    const Entity self = EntityOf(body->sceneObject());
    ASSERT_FALSE(self.IsNull());
    const auto volumes = Scene().Resolve<WildWeave::SceneVolumeSystem>();
    const float hoverHeight = larvops.TargetHoverHeight();
    const Vector3 spawned = mover->CurrentPosition();
    EXPECT_LT(AboveFloor(spawned), 0.1f) << "placed on the floor";

    // Alone in its room: it lifts off on its hover points, flies at its hover height over the floor the
    // dungeon's volumes report, and wanders about.
    For(4.0f);
    EXPECT_GT(AboveFloor(mover->CurrentPosition()), 1.0f) << "it rose off the floor";
    float wandered = 0.0f;
    float worstHeight = 0.0f;
    float heightError = 0.0f;
    int heights = 0;
    float lowest = 100.0f;
    bool threatened = false;
    for (int i = 0; i < 24; ++i) {
        For(0.25f);
        const Vector3 at = mover->CurrentPosition();
        wandered = std::max(wandered, FlatDistance(at, spawned));
        lowest = std::min(lowest, AboveFloor(at));
        float floorDistance = 0.0f;
        if (volumes->TryGetFloorDistance(at, floorDistance)) {
            worstHeight = std::max(worstHeight, std::fabs(floorDistance - hoverHeight));
            heightError += std::fabs(floorDistance - hoverHeight);
            ++heights;
        }
        threatened = threatened || !perception->CurrentThreat().IsNull();
    }
    EXPECT_FALSE(threatened) << "nobody is there";
    EXPECT_GT(wandered, 1.5f) << "it wandered";
    EXPECT_GT(lowest, 1.0f) << "it stays up";
    ASSERT_GT(heights, 0) << "the dungeon's volumes know the floor";
    EXPECT_LT(heightError / static_cast<float>(heights), 0.3f) << "at its hover height of " << hoverHeight << " m";
    EXPECT_LT(worstHeight, 0.8f) << "between wander points it sways, but not far";

    // The player steps into the middle of its room (or three metres further, when it floats there).
    const Vector3 here = mover->CurrentPosition();
    Vector3 stand = body->transform().parent()->position();
    if (FlatDistance(stand, here) < 2.5f) stand = stand + Flat(stand - here).normalized() * 3.0f;
    stand.y = here.y - AboveFloor(here);
    RigRoot().SetPosition(stand);
    const Entity player = Scene().Resolve<Verrin::Entities::UserEntities>()->User;
    ASSERT_FLOAT_EQ(HealthOf(player), 1.0f);
    const float startDistance = FlatDistance(here, stand);
    float closest = startDistance;
    float seenAfter = -1.0f;
    Engine::RigidBody* flying = nullptr;
    for (int i = 0; i < 60 * 20 && flying == nullptr; ++i) {
        Frame();
        if (seenAfter < 0.0f && !perception->CurrentThreat().IsNull()) seenAfter = static_cast<float>(i) * FrameDelta;
        closest = std::min(closest, FlatDistance(mover->CurrentPosition(), RigRoot().position()));
        for (LarvopsProjectile* projectile : Engine::SceneManager::FindObjectsOfType<LarvopsProjectile>())
            if (auto* shotBody = projectile->sceneObject().GetComponent<Engine::RigidBody>(); shotBody != nullptr && shotBody->velocity().magnitude() > 5.0f)
                flying = shotBody;
    }
    EXPECT_GE(seenAfter, 0.0f) << "it saw the player";
    EXPECT_LT(seenAfter, 6.0f) << "soon";
    ASSERT_NE(flying, nullptr) << "it fired, and the shot flies";
    EXPECT_NEAR(flying->velocity().magnitude(), 9.0f, 0.5f) << "at the attack's launch speed";

    // The player steps into the shot's path, head first: it hits and hurts them, and is gone.
    const Vector3 way = flying->velocity().normalized();
    const Vector3 into = flying->position() + way * 0.8f;
    RigRoot().SetPosition({into.x, into.y - 1.6f, into.z});
    const Engine::Handle<Engine::RigidBody> shotHandle(flying);
    for (int i = 0; i < 30 && HealthOf(player) == 1.0f; ++i) Frame();
    EXPECT_LT(HealthOf(player), 1.0f) << "the shot hurt the player";
    EXPECT_GT(HealthOf(player), 0.0f);
    For(0.5f);
    EXPECT_EQ(shotHandle.Get(), nullptr) << "a shot ends at its hit";
    RigRoot().SetPosition(stand);

    // Back in the room, the player is chased: it flies up to them.
    for (int i = 0; i < 60 * 8; ++i) {
        Frame();
        closest = std::min(closest, FlatDistance(mover->CurrentPosition(), RigRoot().position()));
    }
    EXPECT_LT(closest, std::min(2.5f, startDistance - 1.0f)) << "it flew to the player, from " << startDistance << " m";
    EXPECT_GT(AboveFloor(mover->CurrentPosition()), 1.0f) << "still flying";

    // A blow from the player that is enough for a reaction: it tumbles helplessly with its hover off and
    // gravity gone, then recovers; damage meanwhile starts no second reaction.
    auto* reactions = larvops.sceneObject().GetComponent<LarvopsReactionSystem>();
    ASSERT_NE(reactions, nullptr);
    Engine::SceneObject& hover = body->sceneObject().GetComponentInChildren<LarvopsHover>(true)->sceneObject();
    EXPECT_TRUE(hover.activeSelf());
    WildWeave::EntityDamageExtensions::DirectDamage(player, body->sceneObject(), 15.0f, WildWeave::DamageType::Generic);
    Frames(2);
    EXPECT_TRUE(reactions->IsInDamagedReaction());
    EXPECT_TRUE(reactions->IsInAnReaction());
    EXPECT_FALSE(hover.activeSelf()) << "no lift while it tumbles";
    EXPECT_FALSE(body->useGravity());
    const float hurt = HealthOf(self);
    EXPECT_NEAR(hurt, 0.75f, 1e-3f);
    For(0.5f);
    WildWeave::EntityDamageExtensions::DirectDamage(player, body->sceneObject(), 6.0f, WildWeave::DamageType::Generic);
    EXPECT_TRUE(reactions->IsInDamagedReaction());
    For(3.5f);
    EXPECT_FALSE(reactions->IsInDamagedReaction()) << "it recovered";
    EXPECT_TRUE(hover.activeSelf());
    EXPECT_TRUE(body->useGravity());
    EXPECT_FLOAT_EQ(body->drag(), 0.65f);

    // The player's telekinesis lifts it: the same tumble, for as long as the lift lasts.
    self.AddOrReplace(::WildWeave::TelekinesisHoverDurationComponent{2.0f, 2.0f, true, false});
    self.AddOrReplace(::WildWeave::TelekinesisHoverComponent{});
    Frames(2);
    EXPECT_TRUE(reactions->IsInDamagedReaction()) << "lifted";
    EXPECT_FALSE(hover.activeSelf());
    For(1.5f);
    EXPECT_FALSE(hover.activeSelf()) << "still spinning in the lift";
    self.Remove<::WildWeave::TelekinesisHoverComponent>();
    For(3.0f);
    EXPECT_FALSE(reactions->IsInDamagedReaction());
    EXPECT_TRUE(hover.activeSelf()) << "flying again";

    // A killing blow: a glowing death spin first, with the killed event held back, then the body drops as
    // a husk, its lift and mind switched off.
    auto* ragdoll = body->sceneObject().GetComponent<Verrin::WildWeave::Agents::MakeRagdollDrone>();
    ASSERT_NE(ragdoll, nullptr);
    Engine::SceneObject* husk = nullptr;
    for (std::size_t i = 0; i < body->transform().childCount(); ++i)
        if (body->transform().GetChild(i).sceneObject().name() == "Husk") husk = &body->transform().GetChild(i).sceneObject();
    ASSERT_NE(husk, nullptr);
    WildWeave::EntityDamageExtensions::DirectDamage(player, body->sceneObject(), 100.0f, WildWeave::DamageType::Generic);
    Frames(2);
    EXPECT_EQ(HealthOf(self), 0.0f);
    EXPECT_TRUE(reactions->HasStartedDeath());
    EXPECT_FALSE(ragdoll->HasRagdolled()) << "not before the spin is over";
    EXPECT_FALSE(hover.activeSelf());
    For(2.5f);
    EXPECT_TRUE(ragdoll->HasRagdolled());
    EXPECT_FALSE(larvops.sceneObject().activeInHierarchy()) << "it decides nothing more";
    EXPECT_FALSE(hover.activeSelf());
    EXPECT_TRUE(husk->activeSelf());
    For(3.0f);
    // Its round body rests on the floor, however it rolled.
    EXPECT_LT(AboveFloor(body->worldCenterOfMass()), 0.45f) << "it fell to the floor";
    EXPECT_LT(body->velocity().magnitude(), 0.5f);
}

} // namespace LarvopsPlayTests
