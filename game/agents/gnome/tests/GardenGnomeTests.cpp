// The garden gnome on a real navigation mesh: its confidence while seen and unseen, its creep toward
// a target's slot, the slot relaxation between gnomes, and the walk along a path.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Random.h"
#include "engine/di/DiContainer.h"
#include "engine/navigation/NavMesh.h"
#include "engine/navigation/NavMeshBuilder.h"
#include "engine/navigation/NavMeshData.h"
#include "engine/render/Mesh.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/gnome/GardenGnome.h"
#include "game/agents/gnome/GnomeComponents.h"
#include "game/concepts/components/IsBeingInteractedWithComponent.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"
#include "packages/entities/components/MultiComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/input/gaze/testing/ScriptedGaze.h"
#include "packages/scene/user/UserInfo.h"

namespace GardenGnomeTests {

using namespace Verrin::WildWeave::Agents::SecondaryAgents::GardenGnome;
using Engine::Vector2;
using Engine::Vector3;
using Verrin::Entities::Entity;

namespace {

// Listeners are subscribed by the address of a local counter, so a test has to unsubscribe before
// the counter goes out of scope.
struct MoveCounter {
    int moves = 0;
    void OnMoved(GnomeMovedEvent&) { ++moves; }
};

// Gives each test a flat navigation mesh and helpers for gnomes, targets and a player. Tests that
// need no player skip LoadUser and leave the user, the gaze and the head empty.
class GardenGnomeTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // The floor box is 1 m thick and centred at y = -0.5, so its top lies at y = 0 and it spans
    // -15 to 15 in x and z. The mesh is reset first so that nothing added earlier takes part in
    // the paths.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        Engine::NavMesh::Reset();
        Engine::NavMeshBuildSource floor;
        floor.shape = Engine::NavMeshBuildSourceShape::Box;
        floor.transform = Engine::Matrix4x4::Translate({0, -0.5f, 0});
        floor.size = {30, 1, 30};
        data = Engine::NavMeshBuilder::BuildNavMeshData({}, {floor});
        Engine::NavMesh::AddNavMeshData(data.Get());
    }
    // The data is reached through a handle, so data that is already gone is skipped. The base
    // fixture is torn down last, mirroring SetUp.
    void TearDown() override {
        if (Engine::NavMeshData* d = data.Get()) Engine::Object::DestroyImmediate(d);
        Engine::NavMesh::Reset();
        SceneEntityFixture::TearDown();
    }
    // Both ends of each range are equal, so a random draw can give one value only and the tests
    // can calculate exact times and distances. The object gets its entity before the component is
    // added. With a cooldown of 0, confidence and view decide when the gnome jumps.
    GardenGnome* Gnome(const char* name, Vector3 position) {
        Engine::SceneObject* object = Engine::SceneObject::Create(name);
        object->transform().SetPosition(position);
        EntityOf(object);
        GardenGnome* gnome = object->AddComponent<GardenGnome>();
        gnome->_wanderCooldown = {0, 0};
        gnome->_wanderRadius = {1, 1};
        gnome->_durationToIncreaseConfidenceRange = {2, 2};
        gnome->_chanceForPitterPatter = 0;
        // Enabling again takes the settings above.
        gnome->SetEnabled(false);
        gnome->SetEnabled(true);
        return gnome;
    }
    // A 1 m box standing on the floor at x, z.
    Entity Target(Vector3 centre) {
        // With a centre at y = 0.5 the box reaches from 0 to 1 and rests on the floor. The bounds
        // are set by hand because the object has no renderer or collider to take them from.
        Engine::SceneObject* object = Engine::SceneObject::Create("Target");
        object->transform().SetPosition(centre);
        const Entity target = EntityOf(object);
        target.Add(GnomeTargetComponent{});
        target.AddOrReplace(Verrin::Entities::Components::BoundsComponent{Engine::Bounds(centre, {1, 1, 1})});
        return target;
    }
    // A player whose head stands at (0, 1.6, 0) looking along +z, with a scripted gaze ray.
    void LoadUser() {
        // The order matters: the gaze is bound before the user is injected, and the user is bound
        // last, once its root and head are set. A gnome built by Gnome() knows nothing of this
        // container, so a test must also inject the gnome from it.
        Engine::SceneObject* root = Engine::SceneObject::Create("Rig");
        head = Engine::SceneObject::Create("Head", &root->transform());
        head->transform().SetLocalPosition({0, 1.6f, 0});
        gaze = std::make_shared<Verrin::Input::Tests::ScriptedGaze>();
        gaze->available = true;
        userContainer = Engine::DI::DiContainer::Create();
        userContainer->Bind<Verrin::Input::IGazeRayInput>().FromInstance(gaze);
        user = std::make_shared<Verrin::Scene::User::UserInfo>();
        userContainer->Inject(*user);
        user->SetRootTransform(&root->transform());
        user->SetReferences(std::make_unique<Verrin::Scene::User::UserInfo::UserHead>(*user, *head, head->AddComponent<Engine::Camera>()),
                            nullptr, nullptr);
        userContainer->Bind<Verrin::Scene::User::IUserInfo>().FromInstance(std::shared_ptr<Verrin::Scene::User::IUserInfo>(user));
    }
    std::shared_ptr<Verrin::Input::Tests::ScriptedGaze> gaze;
    std::shared_ptr<Engine::DI::DiContainer> userContainer;
    std::shared_ptr<Verrin::Scene::User::UserInfo> user;
    // Null until LoadUser has run. The scene object belongs to the scene, not to the fixture.
    Engine::SceneObject* head = nullptr;
    Engine::Handle<Engine::NavMeshData> data;
};

} // namespace

// With fewer than two corners there is no segment to walk, so the fallback point (9, 9, 9) comes
// back. A budget of 5 spends 3 on the first segment and the remaining 2 on the second, which ends
// at (3, 0, 2). The whole path is 7 long, so a budget of 50 stops at its last corner.
TEST(GardenGnomeWalk, StopsWhereTheBudgetRunsOut) {
    const std::vector<Vector3> path = {{0, 0, 0}, {3, 0, 0}, {3, 0, 4}};
    struct Case {
        const char* name;
        size_t corners;
        float budget;
        Vector3 expected;
    };
    const Case cases[] = {
        {"no corners", 0, 5, {9, 9, 9}},
        {"one corner", 1, 5, {9, 9, 9}},
        {"within the first segment", 3, 2, {2, 0, 0}},
        {"into the second segment", 3, 5, {3, 0, 2}},
        {"past the end", 3, 50, {3, 0, 4}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The span covers just the first c.corners points, so one path serves the short cases too.
        const Vector3 got = GardenGnome::WalkAlong(std::span<const Vector3>(path.data(), c.corners), {9, 9, 9}, c.budget);
        EXPECT_NEAR(Vector3::Distance(got, c.expected), 0.0f, 1e-4f);
    }
}

// The sign of the offset along the view direction decides, and zero counts as not in front. The
// point (3, 1.6, 0) has an offset of 0 along +z and is accepted, while 0.01 further ahead is
// refused. There is no cone: a point far to the side still counts as ahead.
TEST(GardenGnomeView, OnlyAPointAheadOfTheHeadIsRefused) {
    struct Case {
        const char* name;
        Vector3 point;
        bool refused;
    };
    const Case cases[] = {
        {"ahead", {0, 0, 3}, true},
        {"exactly beside", {3, 1.6f, 0}, false},
        {"behind", {0, 0, -3}, false},
        {"slightly ahead", {3, 1.6f, 0.01f}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(GardenGnome::IsInFrontOf({0, 1.6f, 0}, Vector3::forward(), c.point), c.refused);
    }
}

// The flag passed to OnSpawned tells a first spawn from a respawn. With true the weights stay at
// 100; with false they all drop to 0 except the newly drawn pose, which gets 100.
TEST_F(GardenGnomeTest, ARespawnClearsEveryShapeAndStrikesAFreshPose) {
    auto* mesh = new Engine::Mesh();
    // The loop includes BlendShapeCount itself, so the mesh has one shape more than that constant
    // and the last index is checked as well.
    for (int i = 0; i <= GardenGnome::BlendShapeCount; ++i) mesh->AddBlendShape("shape" + std::to_string(i));
    GardenGnome* gnome = Gnome("Gnome", {0, 0.15f, 0});
    auto* renderer = gnome->sceneObject().AddComponent<Engine::SkinnedMeshRenderer>();
    renderer->SetSharedMesh(mesh);
    gnome->_skinnedMeshRenderer = renderer;
    for (int i = 0; i <= GardenGnome::BlendShapeCount; ++i) renderer->SetBlendShapeWeight(i, 100.0f);
    gnome->OnSpawned(true);
    EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(12), 100.0f) << "the first spawn keeps its shapes";
    gnome->OnSpawned(false);
    for (int i = 0; i <= GardenGnome::BlendShapeCount; ++i)
        EXPECT_FLOAT_EQ(renderer->GetBlendShapeWeight(i), i == gnome->RandomPose() ? 100.0f : 0.0f) << i;
    EXPECT_LT(gnome->RandomPose(), GardenGnome::BlendShapePoseCount);
    // The mesh was made here with new, so the test destroys it itself.
    Engine::Object::DestroyImmediate(mesh);
}

TEST_F(GardenGnomeTest, AGnomeInViewNeverMovesAndLeavingViewCapsItsConfidence) {
    GardenGnome* gnome = Gnome("Gnome", {0, 0.15f, 0});
    // Gnome() has already enabled the component with a cooldown of 0, so it is switched off and on
    // once more for 0.2 s to take effect.
    gnome->_wanderCooldown = {0.2f, 0.2f};
    gnome->SetEnabled(false);
    gnome->SetEnabled(true);
    MoveCounter counter;
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<&MoveCounter::OnMoved>(EntityOf(gnome), &counter);
    gnome->OnBecameVisible();
    Steps(500);
    EXPECT_EQ(counter.moves, 0);
    EXPECT_FLOAT_EQ(gnome->Confidence(), 0.0f);
    // The value is set above the cap of 0.6 while the gnome is still in view, so leaving view has
    // something to cut.
    gnome->SetConfidence(0.9f);
    gnome->OnBecameInvisible();
    EXPECT_FLOAT_EQ(gnome->Confidence(), 0.6f);
    // (0.85 - 0.6) × 2 s = 0.5 s unseen before it is sure enough.
    Steps(24);
    EXPECT_EQ(counter.moves, 0);
    // A step is 0.02 s. After 24 steps the confidence is 0.6 + 0.48 / 2 = 0.84, just short of
    // 0.85. Three more make it 0.54 s, which crosses the threshold and allows the one jump.
    Steps(3);
    EXPECT_EQ(counter.moves, 1);
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::UnsubscribeFrom<&MoveCounter::OnMoved>(EntityOf(gnome), &counter);
}

TEST_F(GardenGnomeTest, BeingHeldOrDamagedTakesItsConfidence) {
    GardenGnome* gnome = Gnome("Gnome", {0, 0.15f, 0});
    gnome->OnBecameVisible();
    gnome->SetConfidence(0.7f);
    // The hit has no source entity and a damage of just 1, yet it takes the whole 0.7 and not a
    // share of it.
    EntityOf(gnome).Event(::WildWeave::EntityDamagedEvent(::WildWeave::DamageType::Kinetic, 1.0f)).From(Entity::Null).Invoke();
    EXPECT_FLOAT_EQ(gnome->Confidence(), 0.0f);
    // Leaving view caps confidence at 0.6, so this has to come before 0.95 is set. That value is
    // above the 0.85 needed for a jump, so being held is what stops the gnome here.
    gnome->OnBecameInvisible();
    gnome->SetConfidence(0.95f);
    EntityOf(gnome).Add(::WildWeave::IsBeingInteractedWithComponent{});
    Steps(5);
    EXPECT_FLOAT_EQ(gnome->Confidence(), 0.0f) << "held, it neither gains confidence nor jumps";
}

// Follows one slot from reservation through a second approach to release. The target's largest
// extent is 0.5 m, so the ring has a radius of 0.5 + 0.5 = 1 m, and a budget of 20 m easily covers
// the path of about 4 m.
TEST_F(GardenGnomeTest, APathShorterThanTheRadiusReachesAndReservesTheSlot) {
    const Entity target = Target({4, 0.5f, 0});
    GardenGnome* gnome = Gnome("Gnome", {0, 0.15f, 0});
    Vector3 position, look;
    ASSERT_TRUE(gnome->FindNewPosition({0, 0, 0}, 20.0f, position, look));
    EXPECT_TRUE(gnome->IsInAssignedSlot());
    EXPECT_EQ(gnome->TargetEntity(), target);
    GnomeTargetAssignedSlotComponent slot;
    ASSERT_TRUE(target.TryGet<GnomeTargetAssignedSlotComponent>(EntityOf(gnome), slot));
    EXPECT_NEAR(slot.Offset.magnitude(), 1.0f, 0.01f) << "the ring is the largest extent plus 0.5 m";
    // A second approach from elsewhere goes to the slot it already holds.
    ASSERT_TRUE(gnome->FindNewPosition({-6, 0, 5}, 40.0f, position, look));
    GnomeTargetAssignedSlotComponent again;
    ASSERT_TRUE(target.TryGet<GnomeTargetAssignedSlotComponent>(EntityOf(gnome), again));
    EXPECT_EQ(again.Offset, slot.Offset);
    // The slot offset is a Vector2 whose y holds the distance along z. The target stands at x = 4
    // and z = 0, so only x needs the centre added. The height is taken from the result, which
    // leaves a comparison on the floor plane.
    EXPECT_LT(Vector3::Distance(position, Vector3(4 + slot.Offset.x, position.y, slot.Offset.y)), 0.25f);
    // Placed there, it keeps the slot; moved away, it gives it up.
    gnome->transform().SetPosition(position + Vector3(0, GardenGnome::OffsetYPos, 0));
    Steps(1);
    EXPECT_TRUE(gnome->IsInAssignedSlot());
    // Half a metre off the slot is enough to lose it, and one step is enough to notice. The
    // component on the target goes together with the gnome's own flag, so the slot is free for
    // others.
    gnome->transform().SetPosition(position + Vector3(0.5f, GardenGnome::OffsetYPos, 0));
    Steps(1);
    EXPECT_FALSE(gnome->IsInAssignedSlot());
    EXPECT_FALSE(target.Has<GnomeTargetAssignedSlotComponent>(EntityOf(gnome)));
}

// The nearest point of the ring is about 7 m away, so a budget of 1 m ends on the way there. A
// slot is reserved only when the walk reaches it; otherwise distant gnomes would block places they
// are not using.
TEST_F(GardenGnomeTest, AShortJumpCreepsAndHoldsNoSlot) {
    const Entity target = Target({8, 0.5f, 0});
    GardenGnome* gnome = Gnome("Gnome", {0, 0.15f, 0});
    Vector3 position, look;
    ASSERT_TRUE(gnome->FindNewPosition({0, 0, 0}, 1.0f, position, look));
    EXPECT_NEAR(Vector3::Distance(Vector3(position.x, 0, position.z), Vector3::zero()), 1.0f, 0.05f);
    EXPECT_FALSE(gnome->IsInAssignedSlot());
    EXPECT_FALSE(target.Has<GnomeTargetAssignedSlotComponent>(EntityOf(gnome)));
}

TEST_F(GardenGnomeTest, TwoGnomesOnOneTargetGetSlotsApart) {
    const Entity target = Target({0, 0.5f, 0});
    GardenGnome* first = Gnome("First", {5, 0.15f, 0});
    GardenGnome* second = Gnome("Second", {-5, 0.15f, 0});
    for (int seed : {1, 2, 3, 4, 5, 6, 7, 8}) {
        SCOPED_TRACE(seed);
        // Seeding makes the drawn angle repeatable, so a failing seed can be run again on its own.
        Engine::Random::InitState(seed);
        const Engine::Bounds bounds({0, 0.5f, 0}, {1, 1, 1});
        const Vector2 a = GardenGnome::FindFreeSlot(target, bounds);
        // The first slot must be stored on the target before the second search, because
        // FindFreeSlot learns of taken slots from the target alone. With the same angle drawn
        // twice, the two slots would coincide unless the search pushed them apart.
        target.AddOrReplace<GnomeTargetAssignedSlotComponent>(EntityOf(first), GnomeTargetAssignedSlotComponent(a));
        // Seeds 1 to 4 draw the same angle again; the others a fresh one.
        if (seed <= 4) Engine::Random::InitState(seed);
        const Vector2 b = GardenGnome::FindFreeSlot(target, bounds);
        EXPECT_GE((a - b).magnitude(), 0.4f);
        // Frees the target for the next seed, which would otherwise start with a slot already
        // taken.
        target.Remove<GnomeTargetAssignedSlotComponent>(EntityOf(first));
    }
    (void)second;
}

// The gaze starts at (0, 1.6, 0) and the gnome stands at (0, 0.15, 5), which gives the direction
// (0, -1.45, 5). Ten steps are 0.2 s, and 0.2 / 2 = 0.1 takes 0.5 down to 0.4. Looking away leaves
// 0.5 as it was, since a gnome in view gains nothing either.
TEST_F(GardenGnomeTest, StaringAtAVisibleGnomeDrainsItsConfidence) {
    LoadUser();
    GardenGnome* gnome = Gnome("Gnome", {0, 0.15f, 5});
    userContainer->Inject(*gnome);
    gnome->OnBecameVisible();
    struct Case {
        const char* name;
        Vector3 direction;
        float after;
    };
    // 0.2 s of staring at a 2 s confidence range takes 0.1 away.
    for (const Case c : {Case{"at the gnome", Vector3(0, -1.45f, 5).normalized(), 0.4f}, Case{"away", Vector3::back(), 0.5f}}) {
        SCOPED_TRACE(c.name);
        gaze->ray = Verrin::Common::RayData(Vector3(0, 1.6f, 0), c.direction);
        // Set again for each case, because the case before may have drained it.
        gnome->SetConfidence(0.5f);
        Steps(10);
        EXPECT_NEAR(gnome->Confidence(), c.after, 1e-3f);
    }
}

// There is no target, so the gnome wanders within 1 m of z = 5, and every point it can pick lies
// ahead of a head at z = 0 facing +z. Full confidence and a cooldown of 0 leave the view as the
// one thing holding it back.
TEST_F(GardenGnomeTest, AJumpInFrontOfTheHeadIsRefusedAndOneBehindIsTaken) {
    LoadUser();
    GardenGnome* gnome = Gnome("Gnome", {0, 0.15f, 5});
    userContainer->Inject(*gnome);
    MoveCounter counter;
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::SubscribeTo<&MoveCounter::OnMoved>(EntityOf(gnome), &counter);
    gnome->SetConfidence(1.0f);
    Steps(20);
    EXPECT_EQ(counter.moves, 0);
    EXPECT_EQ(gnome->transform().position(), Vector3(0, 0.15f, 5));
    // Half a turn about y makes the head look along -z, so the same points now lie behind it and
    // the next step may jump.
    head->transform().SetRotation(Engine::Quaternion::Euler(0, 180, 0));
    Steps(1);
    EXPECT_EQ(counter.moves, 1);
    EXPECT_NE(gnome->transform().position(), Vector3(0, 0.15f, 5));
    Verrin::Entities::Events::EntityEventListenerDelegateExtensions::UnsubscribeFrom<&MoveCounter::OnMoved>(EntityOf(gnome), &counter);
}

} // namespace GardenGnomeTests
