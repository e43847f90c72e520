// The ice spike traps on real physics and the entity spawner: the four firing patterns, the arming
// second and the trigger's layer filter, the launch point's side and its ground search, the aim, and
// the repeater's distance stop.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/Object.h"
#include "engine/di/SceneContext.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/Application.h"
#include "engine/scene/ObjectTemplate.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "game/dungeon/traps/IceSpikeTrap.h"
#include "game/dungeon/traps/IceSpikeTrapMachineGun.h"
#include "game/dungeon/traps/IceSpikeTrapRepeater.h"
#include "game/dungeon/traps/IceSpikeTrapShape.h"
#include "game/dungeon/traps/IceSpikeTrapWall.h"
#include "game/dungeon/traps/Projectile.h"
#include "game/dungeon/traps/TrapTypeObject.h"
#include "game/dungeon/traps/TrapsFieldTables.h"
#include "game/tower-services/TriggerBroadcaster.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities-spawning/EntityPrefabSpawner.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities-spawning/PrefabEntityContext.h"
#include "packages/entities-spawning/SpawnComponents.h"
#include "packages/entities-spawning/SpawningLoadTimeHooks.h"
#include "packages/scene/SceneContextRegistry.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace IceSpikeTrapTests {

namespace {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using WildWeave::Code::Prototypes::IceSpikeTrap;
using WildWeave::Code::Snippets::Projectile;
using WildWeave::Prototypes::TrapTypeObject;

// The tests' time windows are built around this interval: shots fall at 0, 0.25, 0.5 and 0.75 s
// after the trigger, plus the lateness of the waits.
constexpr float Frequency = 0.25f;
constexpr float Speed = 8.0f;
// Kept apart from layer 0, which the traps here accept as ground and as player.
constexpr int ForbiddenLayer = 9;

// A spike's spawn data copied at the moment of its spawn event, so later movement or destruction
// of the spike does not alter what a test compares.
struct Shot {
    float time;
    Vector3 position;
    Quaternion rotation;
    Vector3 velocity;
    Entity entity;
};

// Sets up a booted scene, a player rig, a formation of four launch positions and a pooled spike
// template. Tests build a trap with MakeTrap, set it off, advance the physics steps and read the
// shots that the spawn listener has collected.
class IceSpikeTrapTest : public PhysicsTest::PhysicsFixture {
public:
    void SetUp() override {
        PhysicsFixture::SetUp();
        Engine::SceneManager::RegisterScene("Level", [](Engine::Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Verrin::Entities::Spawning::RegisterSpawningLoadTimeHooks();
        WildWeave::Prototypes::RegisterIceSpikeTrapFieldTables();
        // The hooks and field tables above are registered before the boot; the scene context below
        // needs the active scene that the boot creates.
        Engine::Application::Boot("Level");
        // Spawned objects are made through the scene's container.
        sceneContext = std::make_shared<Engine::DI::SceneContext>(nullptr);
        Verrin::Scene::SceneContextRegistry::Register(*Engine::SceneManager::GetActiveScene(), sceneContext);

        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        rig = Verrin::Scene::User::Testing::UserRig::Make(*user);
        rig.Load(*user);

        // The template's child Shape is the formation and its children are the launch positions,
        // at x = -0.75, -0.25, 0.25 and 0.75 and 1.5 above the root.
        formation = Engine::ObjectTemplate::Create("Formation");
        formation->root().AddComponent<Verrin::Entities::EntityBehavior>();
        SceneObject* shape = SceneObject::Create("Shape", &formation->root().transform());
        for (int i = 0; i < 4; ++i)
            SceneObject::Create("Position " + std::to_string(i), &shape->transform())
                ->transform()
                .SetLocalPosition({0.5f * static_cast<float>(i) - 0.75f, 1.5f, 0.0f});

        spike = Engine::ObjectTemplate::Create("Spike");
        SceneObject& s = spike->root();
        // The poolable mark is what sends a killed spike back for reuse; the tests on pooling
        // depend on it.
        s.AddComponent<Verrin::Entities::EntityBehavior>(
            std::vector<Verrin::Entities::BoxedValue>{Verrin::Entities::BoxedValue::Of(Verrin::Entities::Spawning::PoolableComponent{})});
        s.AddComponent<Engine::SphereCollider>()->SetRadius(0.05f);
        // Without gravity the velocity a test reads in flight is the launch velocity alone.
        s.AddComponent<Engine::RigidBody>()->SetUseGravity(false);
        SceneObject* model = SceneObject::Create("Model", &s.transform());
        // Uneven and different from one, so a test can tell growth to the recorded scale from
        // growth to the default.
        model->transform().SetLocalScale({0.2f, 0.2f, 1.0f});
        // The collision mask stays at 0 here, so the spikes of the trap tests strike nothing;
        // ProjectileTest sets it.
        s.AddComponent<Projectile>()->_model = model;

        type = new TrapTypeObject("Type");
        type->spikePositionParent = Verrin::Common::Prefab(formation);
        type->spawningFrequency = Frequency;
        type->projectileSpeed = Speed;

        Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity)>::FromLambda(
                this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity spawned, Entity) { Record(spawned); }));
    }
    // The listener captures this fixture, so it is removed before the fixture goes away. The type
    // is owned here and destroyed by hand.
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<Verrin::Entities::Spawning::EntitySpawnedEvent>();
        user.reset();
        Verrin::Scene::SceneContextRegistry::Clear();
        Engine::Object::DestroyImmediate(type);
        PhysicsFixture::TearDown();
    }

    void Record(Entity spawned) {
        Verrin::Entities::Spawning::PrefabComponent prefab;
        if (!spawned.TryGet(prefab) || prefab.Prefab.GameObject() != &spike->root()) return;
        Shot shot{Engine::Time::time(), {}, Quaternion::identity(), {}, spawned};
        Verrin::Entities::Spawning::SpawnPositionComponent position;
        if (spawned.TryGet(position)) shot.position = position.Position;
        Verrin::Entities::Spawning::SpawnRotationComponent rotation;
        if (spawned.TryGet(rotation)) shot.rotation = rotation.Rotation;
        Verrin::Entities::Spawning::SpawnVelocityComponent velocity;
        if (spawned.TryGet(velocity)) shot.velocity = velocity.Velocity;
        shots.push_back(shot);
    }

    // A trap of variant T at the origin facing +z over a floor; its trigger volume forwards to it.
    template <class T>
    T* MakeTrap(std::function<void(T&)> configure = nullptr) {
        SceneObject* root = SceneObject::Create("Trap");
        // Kept inactive while it is wired up, so the trap wakes at SetActive(true) below with its
        // fields, user and configure changes in place.
        root->SetActive(false);
        root->AddComponent<Verrin::Entities::EntityBehavior>();
        SceneObject* pivot = SceneObject::Create("Pivot", &root->transform());
        pivot->transform().SetLocalPosition({0, 0.5f, 0});
        SceneObject* spawnPos = SceneObject::Create("Spawn Pos", &pivot->transform());
        SceneObject* trigger = Box("Trigger", {0, 1.25f, 0}, {3, 2.5f, 1});
        trigger->transform().SetParent(&root->transform(), true);
        trigger->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        trigger->AddComponent<WildWeave::TowerServices::TriggerBroadcaster>()->SetTarget(root);
        symbol = SceneObject::Create("Symbol", &root->transform());
        SceneObject* indicator = SceneObject::Create("Indicator", &root->transform());
        particles = indicator->AddComponent<Engine::ParticleSystem>();
        T* trap = root->AddComponent<T>();
        trap->trapTypeObject = type;
        trap->_spawnPos = &spawnPos->transform();
        trap->_symbolSign = symbol;
        trap->_indicationParticles = particles;
        // These masks are bit sets: 1 is layer 0 alone, and 1 << 9 is 512, the forbidden layer
        // alone.
        trap->_layerMaskToTrigger = Engine::LayerMask(1);
        trap->_layerMastToHit = Engine::LayerMask(1);
        trap->_layerMaskToNotHit = Engine::LayerMask(1 << ForbiddenLayer);
        trap->_iceSpikePrefabs = {Verrin::Common::Prefab(spike)};
        trap->SetUserInfo(user);
        if (configure) configure(*trap);
        root->SetActive(true);
        return trap;
    }
    // The box is 0.2 thick with its centre 0.1 below the given point, so the walkable top lies at
    // center.y; size.y is not used.
    void Floor(Vector3 center, Vector3 size, int layer = 0) { Box("Floor", center - Vector3(0, 0.1f, 0), {size.x, 0.2f, size.z})->SetLayer(layer); }
    // The player's body, for the trap's filter; not in the trigger.
    Engine::Collider& Player(int layer = 0) {
        // Placed 40 m up so that physics does not report it to the trigger; tests pass its
        // collider to the trap directly.
        SceneObject* body = Box("Player Body", {0, 40, 0}, {0.25f, 1, 0.25f});
        body->SetLayer(layer);
        return *body->GetComponent<Engine::Collider>();
    }
    void Look(Vector3 direction) { rig.head->transform().SetRotation(Quaternion::LookRotation(direction, Vector3::up())); }
    // Seconds of frames, one physics step each.
    void For(float seconds) { Steps(static_cast<int>(std::lround(seconds / Engine::Time::fixedDeltaTime()))); }
    static Vector3 LaunchPosition(const IceSpikeTrap& trap, int index) {
        return trap.PositionsTypeParent()->GetChild(static_cast<std::size_t>(index)).position();
    }

    std::shared_ptr<Engine::DI::SceneContext> sceneContext;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    Verrin::Scene::User::Testing::UserRig rig;
    Engine::ObjectTemplate* formation = nullptr;
    Engine::ObjectTemplate* spike = nullptr;
    TrapTypeObject* type = nullptr;
    SceneObject* symbol = nullptr;
    Engine::ParticleSystem* particles = nullptr;
    std::vector<Shot> shots;
};

// ---- the firing patterns ----

struct PatternCase {
    const char* name;
    std::function<IceSpikeTrap*(IceSpikeTrapTest&)> make;
    // Over 0.9 s after the trigger: the launch positions in shot order (-1: any of the formation), and
    // whether they left in one frame.
    std::vector<int> positions;
    bool oneVolley;
    bool stillFiringAfter1_2s;
};

class IceSpikeTrapPatternTest : public IceSpikeTrapTest, public ::testing::WithParamInterface<PatternCase> {};

// Sets an armed trap off once and compares shot count, times, launch positions and rotations with
// the case, then checks that the finished variants ignore a second entry.
TEST_P(IceSpikeTrapPatternTest, FiresItsPatternOnceFromTheFormation) {
    const PatternCase& c = GetParam();
    Floor({0, 0, 0}, {40, 0, 40});
    IceSpikeTrap* trap = c.make(*this);
    ASSERT_NE(trap->PositionsTypeParent(), nullptr);
    ASSERT_EQ(trap->LaunchPositionCount(), 4);
    For(1.2f);
    ASSERT_TRUE(shots.empty());
    const float fired = Engine::Time::time();
    trap->OnTriggerCasterEnter(Player());
    EXPECT_TRUE(trap->HasFired());
    // Long enough for the shot due at 0.75 s, even when late, and too short for the repeater's
    // fifth at 1.0 s.
    For(0.9f);
    ASSERT_EQ(shots.size(), c.positions.size());
    for (std::size_t i = 0; i < shots.size(); ++i) {
        // The lateness adds up because each wait starts when the last one ended: the fourth shot
        // is allowed 4 x 0.021 = 0.084 s.
        const float expected = c.oneVolley ? fired : fired + Frequency * static_cast<float>(i);
        // Each scaled wait may end up to a step late.
        EXPECT_NEAR(shots[i].time, expected, 0.021f * static_cast<float>(i + 1)) << "shot " << i;
        if (c.positions[i] >= 0) {
            EXPECT_LT(Vector3::Distance(shots[i].position, LaunchPosition(*trap, c.positions[i])), 1e-4f) << "shot " << i;
        } else {
            bool inFormation = false;
            for (int p = 0; p < 4; ++p) inFormation = inFormation || Vector3::Distance(shots[i].position, LaunchPosition(*trap, p)) < 1e-4f;
            EXPECT_TRUE(inFormation) << "shot " << i;
        }
        EXPECT_LT(Quaternion::Angle(shots[i].rotation, trap->PositionsTypeParent()->rotation()), 0.01f) << "the formation's rotation";
    }
    // Brings the total to 1.2 s, past the closing wait of the slowest variant that ends, the
    // shape: 4 x 0.25 = 1.0 s plus lateness.
    For(0.3f);
    EXPECT_EQ(trap->IsFiring(), c.stillFiringAfter1_2s);
    // Fired once in its life: a second entry starts nothing.
    const std::size_t count = shots.size();
    // The repeater is left out because it goes on adding shots by itself, which would hide whether
    // the second entry did anything.
    if (!c.stillFiringAfter1_2s) {
        trap->OnTriggerCasterEnter(Player());
        For(1.0f);
        EXPECT_EQ(shots.size(), count);
    }
}

template <class T>
IceSpikeTrap* Make(IceSpikeTrapTest& test) {
    return test.template MakeTrap<T>();
}

// With four positions, the machine gun repeats index 0, the shape and the wall run 0 to 3, and the
// repeater's random picks are marked -1.
INSTANTIATE_TEST_SUITE_P(
    Variants, IceSpikeTrapPatternTest,
    ::testing::Values(PatternCase{"MachineGun", &Make<WildWeave::Prototypes::IceSpikeTrapMachineGun>, {0, 0, 0}, false, false},
                      PatternCase{"Repeater", &Make<WildWeave::Prototypes::IceSpikeTrapRepeater>, {-1, -1, -1, -1}, false, true},
                      PatternCase{"Shape", &Make<WildWeave::Prototypes::IceSpikeTrapShape>, {0, 1, 2, 3}, false, false},
                      PatternCase{"Wall", &Make<WildWeave::Prototypes::IceSpikeTrapWall>, {0, 1, 2, 3}, true, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- arming and the trigger ----

struct ArmingCase {
    const char* name;
    float enterAfter;
    int layer;
    bool fires;
};

class IceSpikeTrapArmingTest : public IceSpikeTrapTest, public ::testing::WithParamInterface<ArmingCase> {};

// Uses the wall because its whole volley leaves in one frame: a single step after the entry
// separates four shots from none.
TEST_P(IceSpikeTrapArmingTest, OnlyAnArmedTrapFiresForItsLayers) {
    const ArmingCase& c = GetParam();
    Floor({0, 0, 0}, {40, 0, 40});
    auto* trap = MakeTrap<WildWeave::Prototypes::IceSpikeTrapWall>();
    For(c.enterAfter);
    trap->OnTriggerCasterEnter(Player(c.layer));
    Steps(1);
    EXPECT_EQ(trap->HasFired(), c.fires);
    EXPECT_EQ(shots.size(), c.fires ? 4u : 0u);
    EXPECT_EQ(symbol->activeSelf(), !c.fires) << "the symbol goes as the trap fires";
    EXPECT_EQ(particles->emission().enabled, !c.fires);
    if (c.fires) EXPECT_EQ(particles->colorOverLifetime().color.colorMax, Engine::Color(0, 1, 0, 1));
}

// 0.8 s is before the arming second is over and 1.2 s after it; layer 3 is outside the trigger
// mask, which holds layer 0 alone.
INSTANTIATE_TEST_SUITE_P(Cases, IceSpikeTrapArmingTest,
                         ::testing::Values(ArmingCase{"At0_8s", 0.8f, 0, false}, ArmingCase{"At1_2s", 1.2f, 0, true},
                                           ArmingCase{"OtherLayer", 1.2f, 3, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The trigger volume's contacts reach the trap through its broadcaster.
TEST_F(IceSpikeTrapTest, APlayerWalkingIntoTheTriggerVolumeSetsItOff) {
    Floor({0, 0, 0}, {40, 0, 40});
    auto* trap = MakeTrap<WildWeave::Prototypes::IceSpikeTrapShape>();
    // Starts with its front at z = -3.7, 3.2 m short of the trigger's near face at -0.5.
    SceneObject* walker = Node("Walker", {0, 1, -4});
    walker->AddComponent<Engine::SphereCollider>()->SetRadius(0.3f);
    auto* body = walker->AddComponent<Engine::RigidBody>();
    body->SetIsKinematic(true);
    For(1.2f);
    // At 0.1 m per step the contact is due after about 32 steps; the limit of 60 ends the loop if
    // it does not come.
    for (int i = 0; i < 60 && !trap->HasFired(); ++i) {
        body->MovePosition(walker->transform().position() + Vector3(0, 0, 0.1f));
        Steps(1);
    }
    EXPECT_TRUE(trap->HasFired());
    // The loop stops on the step that sets the trap off, and the shape's second shot is still 0.25
    // s away.
    EXPECT_EQ(shots.size(), 1u);
}

// ---- the launch point ----

struct SideCase {
    const char* name;
    Vector3 look;
    // The ground on both sides of the trap reaches this far along z; forbidden ground lies on it from
    // forbiddenFrom on (0: none).
    float floorEdge;
    float forbiddenFrom;
    float expectedZ;
    // True on the +z side, where the launch point has to turn by 180 degrees to look back at the
    // trap.
    bool turned;
};

class IceSpikeTrapSideTest : public IceSpikeTrapTest, public ::testing::WithParamInterface<SideCase> {};

TEST_P(IceSpikeTrapSideTest, TheLaunchPointStandsAheadOfTheLookFacingTheTrap) {
    const SideCase& c = GetParam();
    // Ground for the player near the trap, and the case's ground beyond 2 m on both sides.
    Floor({0, 0, 0}, {4, 0, 4});
    // For an edge of 8.45 the box is 6.45 long and centred at 5.225, so it covers 2 to 8.45 and
    // joins the near floor.
    if (c.floorEdge > 2.0f) {
        Floor({0, 0, (c.floorEdge + 2.0f) / 2.0f}, {4, 0, c.floorEdge - 2.0f});
        Floor({0, 0, -(c.floorEdge + 2.0f) / 2.0f}, {4, 0, c.floorEdge - 2.0f});
    }
    // Lies 0.1 high on top of the floor out to 20 m: from 8.45 it is 11.55 long and centred at
    // 14.225.
    if (c.forbiddenFrom > 0.0f)
        for (const float side : {1.0f, -1.0f})
            Box("Forbidden", {0, 0.05f, side * (c.forbiddenFrom + 20.0f) / 2.0f}, {4, 0.1f, 20.0f - c.forbiddenFrom})->SetLayer(ForbiddenLayer);
    auto* trap = MakeTrap<WildWeave::Prototypes::IceSpikeTrapWall>();
    Look(c.look);
    For(1.2f);
    trap->OnTriggerCasterEnter(Player());
    const Engine::Transform& spawnPos = *trap->_spawnPos.Get();
    // No step runs after the entry, so the launch point must already be in place when the call
    // returns.
    EXPECT_NEAR(spawnPos.localPosition().z, c.expectedZ, 1e-3f);
    EXPECT_NEAR(spawnPos.localPosition().x, 0.0f, 1e-5f);
    const Quaternion expected = c.turned ? Quaternion::AngleAxis(180.0f, Vector3::up()) : Quaternion::identity();
    EXPECT_LT(Quaternion::Angle(spawnPos.localRotation(), expected), 0.01f);
    EXPECT_GT(Vector3::Dot(spawnPos.forward(), trap->transform().position() - spawnPos.position()), 0.0f) << "it faces the trap";
    // The formation went with it.
    EXPECT_LT(Vector3::Distance(trap->PositionsTypeParent()->parent()->position(), spawnPos.position()), 1e-4f);
}

// Full ground gives 10 - 0.5 = 9.5 m. Ground to 8.45 gives 8.4 - 0.5 = 7.9 m, and forbidden ground
// from 8.45 on the same. With no usable ground the expected distance is 7 m. The two sideways
// looks differ only in the sign of a small z, which is enough to pick the side.
INSTANTIATE_TEST_SUITE_P(
    Cases, IceSpikeTrapSideTest,
    ::testing::Values(SideCase{"LookingWithTheTrap", {0, 0, 1}, 20.0f, 0.0f, 9.5f, true},
                      SideCase{"LookingAgainstTheTrap", {0, 0, -1}, 20.0f, 0.0f, -9.5f, false},
                      SideCase{"LookingAcrossAndALittleWith", {1, 0, 0.05f}, 20.0f, 0.0f, 9.5f, true},
                      SideCase{"LookingAcrossAndALittleAgainst", {1, 0, -0.05f}, 20.0f, 0.0f, -9.5f, false},
                      // Ground up to 8.45 m out: 16 tries of 0.1 reach 8.4, then 0.5 further.
                      SideCase{"GroundEndsNearer", {0, 0, 1}, 8.45f, 0.0f, 7.9f, true},
                      SideCase{"GroundEndsNearerBehind", {0, 0, -1}, 8.45f, 0.0f, -7.9f, false},
                      SideCase{"ForbiddenGroundFarOut", {0, 0, 1}, 20.0f, 8.45f, 7.9f, true},
                      SideCase{"NoGround", {0, 0, 1}, 0.0f, 0.0f, 7.0f, true},
                      SideCase{"AllGroundForbidden", {0, 0, -1}, 20.0f, 2.0f, -7.0f, false}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- the aim ----

TEST_F(IceSpikeTrapTest, AnAimingTrapShootsAtTheHeadAndAnotherAlongTheLaunchPoint) {
    Floor({0, 0, 0}, {40, 0, 40});
    for (const bool aim : {true, false}) {
        SCOPED_TRACE(aim ? "aiming" : "straight");
        // The listener keeps adding to the same list, so each pass starts it empty.
        shots.clear();
        type->shouldAimAtUser = aim;
        auto* trap = MakeTrap<WildWeave::Prototypes::IceSpikeTrapMachineGun>();
        For(1.2f);
        trap->OnTriggerCasterEnter(Player());
        Steps(1);
        ASSERT_EQ(shots.size(), 1u);
        const Vector3 toHead = rig.head->transform().position() - shots[0].position;
        const Vector3 expected = aim ? toHead.normalized() * Speed : trap->_spawnPos.Get()->forward() * Speed;
        EXPECT_LT(Vector3::Distance(shots[0].velocity, expected), 1e-3f);
        // Without aiming the z speed is -8: the launch point stands on the +z side and faces back
        // towards the trap.
        EXPECT_NEAR(shots[0].velocity.z, aim ? expected.z : -Speed, 1e-3f);
        Verrin::Entities::Spawning::EntityPrefabSpawner::SpawnedPrefabComponent made;
        ASSERT_TRUE(shots[0].entity.TryGet(made));
        ASSERT_NE(made.Instance.Get(), nullptr);
        Projectile* spiked = made.Instance->GetComponent<Projectile>();
        ASSERT_NE(spiked, nullptr);
        // One step after the shot the spike is still forming, so it has not left its spawn
        // position.
        EXPECT_LT(Vector3::Distance(spiked->transform().position(), shots[0].position), 1e-4f);
        EXPECT_EQ(spiked->transform().parent(), &trap->transform()) << "spikes are the trap's children";
        Verrin::Entities::Components::SpawnedByComponent by;
        ASSERT_TRUE(shots[0].entity.TryGet(by));
        EXPECT_EQ(by.Entity, trap->TrapEntity()) << "spawned by the trap's entity";
        if (aim) EXPECT_GT(Vector3::Dot(spiked->transform().forward(), toHead.normalized()), 0.9999f) << "it looks at the head";
        // Removes the trap with its spikes and its two shots still to come, which would otherwise
        // land in the next pass's list.
        Engine::Object::DestroyImmediate(&trap->sceneObject());
    }
}

// ---- the repeater ----

TEST_F(IceSpikeTrapTest, TheRepeaterStopsForGoodOnceThePlayerIsFurtherThanTenMetres) {
    Floor({0, 0, 0}, {40, 0, 40});
    auto* trap = MakeTrap<WildWeave::Prototypes::IceSpikeTrapRepeater>();
    For(1.2f);
    trap->OnTriggerCasterEnter(Player());
    For(0.6f);
    EXPECT_EQ(shots.size(), 3u);
    EXPECT_EQ(trap->Counter(), 3);
    // 10 m from the trap still counts as near.
    rig.root->transform().SetPosition({0, -1.6f, 10.0f});
    // Reaches 0.85 s, past the shot due at 0.75 s. The distance includes height: a head 1.6 m
    // above the trap and 10 m out would be 10.13 m away and stop it.
    For(0.25f);
    EXPECT_EQ(shots.size(), 4u);
    rig.root->transform().SetPosition({0, 0, 10.5f});
    // The routine looks at the distance only when its wait ends, so it needs the wake due at 1.0 s
    // to notice that the player has left.
    For(0.5f);
    EXPECT_FALSE(trap->IsFiring());
    EXPECT_EQ(shots.size(), 4u);
    rig.root->transform().SetPosition({0, 0, 0});
    For(1.0f);
    EXPECT_EQ(shots.size(), 4u) << "it does not resume";
    EXPECT_EQ(trap->Counter(), 4);
}

// ---- bad data ----

TEST_F(IceSpikeTrapTest, ATrapWithoutATypeSaysSoAndNeverFires) {
    Floor({0, 0, 0}, {40, 0, 40});
    Engine::LogCapture log;
    auto* trap = MakeTrap<WildWeave::Prototypes::IceSpikeTrapShape>([](auto& t) {
        // MakeTrap has already set a valid type; clearing it leaves the key as the trap's one
        // source for a type.
        t.trapTypeObject = nullptr;
        t.SetTrapTypeObjectKey("Missing Type");
    });
    bool said = false;
    for (const Engine::LogEntry& entry : log.Entries())
        said = said || (entry.type == Engine::LogType::Error && entry.message.find("Missing Type") != std::string::npos);
    EXPECT_TRUE(said);
    For(1.2f);
    trap->OnTriggerCasterEnter(Player());
    For(1.0f);
    EXPECT_FALSE(trap->HasFired());
    EXPECT_TRUE(shots.empty());
}

// ---- the spike ----

struct Hit {
    float amount;
    ::WildWeave::DamageType type;
    Entity target;
    Entity source;
};

// Adds a damage listener and lets the spike strike layer 0, then spawns spikes directly instead of
// through a trap.
class ProjectileTest : public IceSpikeTrapTest {
public:
    void SetUp() override {
        IceSpikeTrapTest::SetUp();
        // Changed on the template, before any copy is made, so each copy takes it over.
        spike->root().GetComponent<Projectile>()->_collisionLayerMask = Engine::LayerMask(1);
        Verrin::Entities::Events::EntityEvents::SubscribeTo<::WildWeave::EntityDamagedEvent>(
            Engine::Delegate<void(::WildWeave::EntityDamagedEvent&, Entity, Entity)>::FromLambda(
                this, [this](::WildWeave::EntityDamagedEvent& e, Entity target, Entity source) {
                    hits.push_back({e.InflictedDamage.Amount(), e.InflictedDamage.Type, target, source});
                }));
    }
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<::WildWeave::EntityDamagedEvent>();
        IceSpikeTrapTest::TearDown();
    }
    // A spike from the pool at the origin, to fly along +x at 8 m/s once formed.
    Projectile* Spawn(Entity& entity) {
        entity = Verrin::Entities::Spawning::PrefabComponentExtensions::AsNewEntity(Verrin::Common::Prefab(spike))
                     .WithPosition({0, 1, 0})
                     .WithVelocity({Speed, 0, 0})
                     .SpawnedBy(Entity::Null);
        Verrin::Entities::Spawning::EntityPrefabSpawner::SpawnedPrefabComponent spawned;
        if (!entity.TryGet(spawned) || spawned.Instance.Get() == nullptr) return nullptr;
        return spawned.Instance->GetComponent<Projectile>();
    }
    SceneObject* Block(const char* name, float x, int layer, bool entity) {
        SceneObject* block = Box(name, {x, 1, 0}, {0.5f, 1, 1});
        block->SetLayer(layer);
        if (entity) block->AddComponent<Verrin::Entities::EntityBehavior>();
        return block;
    }
    static Vector3 ModelScale(const Projectile& p) { return p._model.Get()->transform().localScale(); }
    std::vector<Hit> hits;
};

// Samples the spike on both sides of FormingTime: at 0.6 s it still grows in place, at 0.8 s it is
// at full scale and in flight.
TEST_F(ProjectileTest, ASpikeFormsInPlaceThenFliesAtItsSpawnVelocity) {
    Entity entity;
    Projectile* p = Spawn(entity);
    ASSERT_NE(p, nullptr);
    auto* body = p->sceneObject().GetComponent<Engine::RigidBody>();
    EXPECT_LT(Vector3::Distance(ModelScale(*p), Vector3(0.001f, 0.001f, 0.001f)), 1e-6f);
    // Comes from Awake, which read the template's scale before the spawn shrank the model.
    EXPECT_EQ(p->StartingLocalScale(), Vector3(0.2f, 0.2f, 1.0f));
    For(0.6f);
    EXPECT_LT(Vector3::Distance(p->transform().position(), Vector3(0, 1, 0)), 1e-4f) << "no motion while it forms";
    EXPECT_LT(body->velocity().magnitude(), 1e-4f);
    EXPECT_LT(ModelScale(*p).z, 1.0f);
    For(0.2f);
    EXPECT_LT(Vector3::Distance(ModelScale(*p), Vector3(0.2f, 0.2f, 1.0f)), 1e-5f);
    EXPECT_LT(Vector3::Distance(body->velocity(), Vector3(Speed, 0, 0)), 1e-3f);
}

struct ContactCase {
    const char* name;
    int layer;
    bool entity;
    // A second block of the same kind just behind the first: the first contact ends the spike.
    bool second;
    std::size_t damaged;
    bool killed;
};

class ProjectileContactTest : public ProjectileTest, public ::testing::WithParamInterface<ContactCase> {};

TEST_P(ProjectileContactTest, OnlyTheFirstContactOnItsLayersHurtsAndEndsIt) {
    const ContactCase& c = GetParam();
    Block("Block", 3.0f, c.layer, c.entity);
    if (c.second) Block("Behind", 3.45f, c.layer, c.entity);
    Entity entity;
    Projectile* p = Spawn(entity);
    ASSERT_NE(p, nullptr);
    // A handle shows whether the object still exists, which the raw pointer p could not.
    const Engine::Handle<SceneObject> copy(&p->sceneObject());
    // 0.7 s of forming plus 2.7 m at 8 m/s, for a sphere of radius 0.05, puts the contact at about
    // 1.04 s.
    For(1.5f);
    ASSERT_EQ(hits.size(), c.damaged);
    for (const Hit& hit : hits) {
        EXPECT_FLOAT_EQ(hit.amount, Projectile::Damage);
        EXPECT_EQ(hit.type, ::WildWeave::DamageType::Kinetic);
        EXPECT_EQ(hit.source, entity);
    }
    EXPECT_EQ(p->HasBeenKilled(), c.killed);
    EXPECT_EQ(entity.IsDestroyed(), c.killed);
    ASSERT_TRUE(copy) << "a killed spike goes back to its pool";
    EXPECT_EQ(copy->activeSelf(), !c.killed);
}

// A block on layer 3 is touched without effect; one without an entity ends the spike but yields no
// damage.
INSTANTIATE_TEST_SUITE_P(Cases, ProjectileContactTest,
                         ::testing::Values(ContactCase{"OtherLayer", 3, true, false, 0u, false},
                                           ContactCase{"Entity", 0, true, false, 1u, true},
                                           ContactCase{"TwoEntitiesAtOnce", 0, true, true, 1u, true},
                                           ContactCase{"NoEntity", 0, false, false, 0u, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Sends the same copy through two full cycles and checks that the killed flag, velocity, scale and
// entity of the first do not carry over into the second.
TEST_F(ProjectileTest, ASpikeFromThePoolFormsAgainAtRestAndHitsAgain) {
    Block("Block", 3.0f, 0, true);
    Entity first;
    Projectile* p = Spawn(first);
    ASSERT_NE(p, nullptr);
    For(1.5f);
    ASSERT_EQ(hits.size(), 1u);
    ASSERT_TRUE(p->HasBeenKilled());
    Entity second;
    Projectile* again = Spawn(second);
    // The first copy is back in the pool by now, so the next spawn reuses it instead of making
    // another.
    ASSERT_EQ(again, p) << "the pooled copy";
    EXPECT_FALSE(again->HasBeenKilled());
    EXPECT_LT(again->sceneObject().GetComponent<Engine::RigidBody>()->velocity().magnitude(), 1e-4f);
    // The last flight ended at 0.2, so a value under 0.01 shows that the model was shrunk again.
    EXPECT_LT(ModelScale(*again).x, 0.01f);
    For(1.5f);
    ASSERT_EQ(hits.size(), 2u);
    // The reused copy must name its new entity; a binding left from the first spawn would show up
    // here.
    EXPECT_EQ(hits[1].source, second);
}

} // namespace

} // namespace IceSpikeTrapTests
