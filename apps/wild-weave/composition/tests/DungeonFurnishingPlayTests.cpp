// The crypt's start room as the runner plays it, on the headset: the player walks into the falling
// obstacle's and the gargoyle's triggers and each acts once, the turret's spot lies on the floor below its
// beam, a barrel killed blows up a frame later, pushes what stands near and leaves its pieces to the
// despawner, the hurt player grabs the health crystal and heals, and a touch of the booster crystal gives
// the player's magic its effect.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "DungeonLevels.h"
#include "GameBoot.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "game/damage/types/EntityDamageExtensions.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/ActiveDungeon.h"
#include "game/dungeon/barrel/ExplosiveBarrel.h"
#include "game/dungeon/crystals/HealthCrystal.h"
#include "game/dungeon/crystals/MagicBoosterCrystal.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "game/dungeon/hazards/FallingObstacleTrap.h"
#include "game/dungeon/hazards/GargoyleTrap.h"
#include "game/dungeon/hazards/Lighthound_Turret.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/entities/hierarchy/UserEntities.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/grabbing/UserGrabHandler.h"
#include "packages/scene/user/IUserInfo.h"

namespace DungeonFurnishingPlayTests {

namespace {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using Verrin::WildWeave::TESSERA::DungeonObjectDespawner;
using Verrin::WildWeave::TESSERA::Prototypes::HealthCrystal;
using Verrin::WildWeave::TESSERA::Prototypes::MagicBoosterCrystal;
using Verrin::WildWeave::TESSERA::Rodivezer::Archetypes::Observer_Prison::Props::Explosive_Barrel::ExplosiveBarrel;
using TESSERA::Code::Snippets::FallingObstacleTrap;
using TESSERA::Code::Snippets::GargoyleTrap;
using TESSERA::Code::Snippets::Lighthound_Turret;

class DungeonFurnishingPlayTest : public GameTest::DungeonGame {
protected:
    static Engine::Transform& RigRoot() { return Scene().Resolve<Verrin::Scene::User::IUserInfo>()->GameObject()->transform(); }
    static Entity User() { return Scene().Resolve<Verrin::Entities::UserEntities>()->User; }
    static float UserHealth() {
        WildWeave::HealthComponent health;
        return User().TryGet(health) ? health.Current() : -1.0f;
    }
    template <class T>
    static T& Only() {
        const std::vector<T*> found = Engine::SceneManager::FindObjectsOfType<T>();
        EXPECT_EQ(found.size(), 1u);
        return *found.front();
    }
    static const Engine::Transform& StartRoom() { return WildWeave::ActiveDungeon::Dungeon()->mainPathTiles().front()->transform(); }
    // The player standing on the floor below `point`.
    static void StandAt(Vector3 point) {
        RigRoot().SetPosition(Vector3(point.x, StartRoom().position().y, point.z));
        Engine::Physics::SyncTransforms();
    }
    // The level way from `point` to the room's middle.
    static Vector3 Inward(Vector3 point) {
        Vector3 way = StartRoom().position() - point;
        way.y = 0.0f;
        return way.normalized();
    }
    // Moves the player and the right controller so that the right grip is at `point`.
    static void RightHandTo(Vector3 point) {
        StandAt(point + Inward(point) * 0.5f);
        Frames(3);
        const auto grip = Scene().Resolve<Verrin::Interaction::Handlers::UserGrabHandler>(Verrin::Common::Hand::Right);
        Vector3 hand(0.2f, 1.2f, 0.3f);
        hand += point - grip->Transform().position();
        Move(InputSource::RightHand, hand);
        Frames(3);
    }
};

} // namespace

TEST_F(DungeonFurnishingPlayTest, TheStartRoomsTrapsBarrelsAndCrystalsActForThePlayer) {
    Boot(true);
    ASSERT_EQ(LoadMuralLevelWith<FallingObstacleTrap>(1), 1) << "every level's start room has its traps";
    Frames(10);

    // The falling obstacle waits up high; stepping into its trigger drops it onto its landing, once.
    FallingObstacleTrap& falling = Only<FallingObstacleTrap>();
    SceneObject* obstacle = falling._Obstacle.Get();
    ASSERT_NE(obstacle, nullptr);
    EXPECT_FALSE(falling.HasFallen()) << "the player starts clear of the traps";
    EXPECT_NEAR(obstacle->transform().position().y - falling.ObstacleGoal().y, FallingObstacleTrap::LiftHeight, 1e-3f);
    StandAt(falling.transform().position());
    For(0.3f);
    EXPECT_TRUE(falling.HasFallen());
    For(FallingObstacleTrap::FallDuration + 0.8f);
    EXPECT_LT(Vector3::Distance(obstacle->transform().position(), falling.ObstacleGoal()), 0.01f) << "it landed";

    // The gargoyle spits once at the player stepping below it.
    GargoyleTrap& gargoyle = Only<GargoyleTrap>();
    EXPECT_FALSE(gargoyle.HasFired());
    Engine::Transform* below = gargoyle.transform().Find("Trigger");
    ASSERT_NE(below, nullptr);
    StandAt(below->position());
    For(0.3f);
    ASSERT_TRUE(gargoyle.HasFired());
    std::vector<SceneObject*> spat;
    for (Engine::RigidBody* body : Engine::SceneManager::FindObjectsOfType<Engine::RigidBody>())
        if (body->sceneObject().name().starts_with("Gargoyle Spit")) spat.push_back(&body->sceneObject());
    ASSERT_EQ(spat.size(), 1u);
    EXPECT_LT(spat[0]->transform().position().y, gargoyle.transform().position().y) << "spat down at the player";

    // The turret's spot sits a unit above where its beam meets the floor.
    Lighthound_Turret& turret = Only<Lighthound_Turret>();
    Engine::RaycastHit hit;
    ASSERT_TRUE(Engine::Physics::Raycast(turret._DirectionObject->position(), turret._DirectionObject->forward(), hit,
                                         Lighthound_Turret::BeamLength, turret._layerMask.value));
    EXPECT_LT(Vector3::Distance(turret._PointLight->position(), hit.point + Vector3::up()), 0.01f);

    // A barrel killed: a frame later it has blown up, pushing the other barrel beside it, its pieces loose
    // and in the despawner's care; the barrel itself is gone soon after.
    const std::vector<ExplosiveBarrel*> barrels = Engine::SceneManager::FindObjectsOfType<ExplosiveBarrel>();
    ASSERT_EQ(barrels.size(), 2u);
    ExplosiveBarrel& killed = *barrels[0];
    StandAt(killed.transform().position() + Inward(killed.transform().position()) * 2.0f);
    For(0.5f);
    auto* other = barrels[1]->sceneObject().GetComponent<Engine::RigidBody>();
    ASSERT_NE(other, nullptr);
    const Vector3 otherBefore = other->velocity();
    std::vector<SceneObject*> pieces;
    for (const auto& piece : killed._brokenParts.DamagedGameObjects) pieces.push_back(piece.Get());
    ASSERT_EQ(pieces.size(), 4u);
    const Engine::Handle<SceneObject> killedObject(&killed.sceneObject());
    WildWeave::EntityDamageExtensions::DirectDamage(Entity::Null, killed.sceneObject(), 5.0f, WildWeave::DamageType::Generic);
    EXPECT_FALSE(pieces[0]->activeSelf()) << "not yet";
    Frames(2);
    EXPECT_GT((other->velocity() - otherBefore).magnitude(), 0.5f) << "the blast pushed the other barrel";
    const auto* despawner = Verrin::Common::AssetRegistry::Find<DungeonObjectDespawner>("Dungeon Object Despawner");
    ASSERT_NE(despawner, nullptr);
    for (SceneObject* piece : pieces) {
        EXPECT_TRUE(piece->activeSelf());
        EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(piece)) << piece->name();
    }
    For(0.3f);
    EXPECT_EQ(killedObject.Get(), nullptr) << "the barrel is gone";
    const auto flying = std::count_if(pieces.begin(), pieces.end(), [](SceneObject* piece) {
        const auto* body = piece->GetComponent<Engine::RigidBody>();
        return body != nullptr && body->velocity().magnitude() > 0.5f;
    });
    EXPECT_GE(flying, 3) << "its pieces fly on";
    For(1.5f);

    // The player grabs the health crystal with the right hand: at full health it stays unused; hurt, the
    // player is healed by 0.2, once.
    HealthCrystal& crystal = Only<HealthCrystal>();
    ASSERT_GT(UserHealth(), 0.9999f);
    RightHandTo(crystal.transform().position());
    Close(InputSource::RightHand, true);
    Frames(3);
    EXPECT_FALSE(crystal.HasBeenUsed()) << "nothing to heal";
    Close(InputSource::RightHand, false);
    Frames(3);
    WildWeave::EntityDamageExtensions::DirectDamage(Entity::Null, User(), 50.0f, WildWeave::DamageType::Generic);
    Frames(1);
    const float hurt = UserHealth();
    ASSERT_LT(hurt, 0.8f);
    Close(InputSource::RightHand, true);
    Frames(3);
    EXPECT_TRUE(crystal.HasBeenUsed());
    EXPECT_NEAR(UserHealth(), hurt + 0.2f, 1e-3f);
    Close(InputSource::RightHand, false);
    Frames(3);
    Close(InputSource::RightHand, true);
    Frames(3);
    EXPECT_NEAR(UserHealth(), hurt + 0.2f, 1e-3f) << "once";
    Close(InputSource::RightHand, false);
    Frames(3);

    // A touch of the booster crystal gives the held magic the booster's effect.
    MagicBoosterCrystal& booster = Only<MagicBoosterCrystal>();
    auto& magic = Only<WildWeave::WildWeaveBehavior>();
    EXPECT_TRUE(magic.IsUsingDefaultForcePushSettings());
    RightHandTo(booster.transform().position());
    Frames(3);
    EXPECT_TRUE(booster.HasBeenUsed());
    ASSERT_NE(magic.GetSettings(), nullptr);
    EXPECT_EQ(magic.GetSettings()->name(), "Crypt Booster Settings");
}

} // namespace DungeonFurnishingPlayTests
