// The Observer Vessel: the fan of teleport spots and which spots count as free against real baked
// walls, where a teleport lands (behind the player, around itself, out of play), the attack gate on
// the game clock, the fade at death, and the parts read from a scene file.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/files/BinaryAsset.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/scene/Time.h"
#include "game/agents/attacks/ProjectileAttacks.h"
#include "game/agents/vessel/ObserverVesselBehavior.h"
#include "game/agents/vessel/ObserverVesselDeath.h"
#include "game/agents/vessel/ObserverVesselMover.h"
#include "game/agents/vessel/ObserverVesselReactionSystem.h"
#include "game/agents/vessel/VesselFieldTables.h"
#include "game/dungeon/volumes/BakedSceneVolume.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"
#include "packages/ai/behaviour/GazeBehavior.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"
#include "packages/rendering/probes/SceneProbeUtility.h"

namespace VesselTests {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselBehavior;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselDeath;
using Verrin::WildWeave::Agents::Vessel::ObserverVesselMover;
namespace Interfaces = Verrin::AI::Interfaces;

namespace {

// Finds the floor straight below every point it is asked about, and remembers the points.
class FloorPerception : public AgentTests::TestPerception {
public:
    // The floor is at height 0 everywhere and sampling succeeds at once, so a spot can be refused
    // only for its walls or for the distance check. The number of points remembered is therefore
    // the number of tries made.
    bool SampleFloorPos(Vector3 point, Vector3& floorPos) override {
        asked.push_back(point);
        floorPos = Vector3(point.x, 0.0f, point.z);
        return true;
    }
    // Left at its default, the entity stands for having no threat at all.
    Entity GetCurrentOrLastThreat() override { return threat; }
    Entity threat;
    std::vector<Vector3> asked;
};

// Degrees from `base` to `direction` about world up, in (-180, 180].
float SignedAngle(Vector3 base, Vector3 direction) {
    // This is the world-up part of base × direction, so the sign tells the side: from +z to +x
    // gives cross 1 and dot 0, which is +90 degrees. Neither vector needs unit length, since atan2
    // uses only their ratio.
    const float cross = base.z * direction.x - base.x * direction.z;
    const float dot = base.x * direction.x + base.z * direction.z;
    return std::atan2(cross, dot) * 57.29578f;
}

// A vessel at the origin facing +z inside a baked room 20 m wide whose probes all hold the same wall
// distance, a player 4 m ahead of it.
class VesselMoverTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        vessel = Node("Vessel", {0, 1, 0});
        mover = vessel->AddComponent<ObserverVesselMover>();
        // Equal ends pin the random distance to exactly 2 m, and the fallback to 1 m, so the tests
        // can state exact landing points.
        mover->_offsetFromUser = {2.0f, 2.0f};
        mover->_fallbackOffsetFromUser = {1.0f, 1.0f};
        mover->_maxRetries = 3;
        mover->_maxFrontRetries = 3;
        perception = vessel->AddComponent<FloorPerception>();
        gaze = vessel->AddComponent<Verrin::AI::Behavior::GazeBehavior>();
        // The gaze's root is the vessel's own transform, so a test can read the new facing
        // straight from the vessel.
        gaze->_root = Engine::Handle<Engine::Transform>(&vessel->transform());
        events = vessel->AddComponent<Verrin::WildWeave::Agents::AnimationEventManager>();
        player = Node("Player", {0, 1, 4});
        playerEntity = EntityOf(player);
        volumes = std::make_shared<WildWeave::SceneVolumeSystem>();
        // A wall distance of 1 m is over the half metre a spot needs, so spots are free unless a
        // test calls SetWalls with less.
        SetWalls(1.0f);

        container = Engine::DI::DiContainer::Create();
        container->Bind<Interfaces::IPerception>().FromInstance(static_cast<Interfaces::IPerception*>(perception));
        container->Bind<Interfaces::IGaze>().FromInstance(static_cast<Interfaces::IGaze*>(gaze));
        container->Bind<WildWeave::SceneVolumeSystem>().FromInstance(volumes);
        container->Bind<Verrin::WildWeave::Agents::AnimationEventManager>().FromInstance(events);
        container->Inject(*mover);
        Steps(1);
    }
    void TearDown() override {
        if (asset != nullptr) Engine::Object::DestroyImmediate(asset);
        SceneEntityFixture::TearDown();
    }

    // Replaces the room with one whose probes hold the given distance. The old volume is taken out
    // of the system before its object is destroyed, so the system is not left with a dead volume;
    // on the first call there is none to remove.
    void SetWalls(float wall) {
        if (room != nullptr) {
            volumes->RemoveVolume(*room->GetComponent<WildWeave::BakedSceneVolume>());
            Engine::Object::DestroyImmediate(room);
            Engine::Object::DestroyImmediate(asset);
        }
        room = Node("Room", {0, 0, 0});
        auto* volume = room->AddComponent<WildWeave::BakedSceneVolume>();
        // The box is centred on the origin and reaches from -10 to 10 across and from -1 to 1 in
        // height. That takes in the usual landing points, such as (0, 0.5, 6).
        volume->_boundsVolume = Engine::Bounds(Vector3(0, 0, 0), Vector3(20, 2, 20));
        // One probe per metre corner.
        Verrin::PrefabLighting::BakedSceneProbeGrid grid(Engine::Vector3Int(21, 3, 21));
        // With the same distance in each probe, blending between neighbours gives that distance
        // back, so the result does not depend on where in the room a spot lies.
        for (int i = 0; i < 21; ++i)
            for (int j = 0; j < 3; ++j)
                for (int k = 0; k < 21; ++k) grid(i, j, k).SignedDistance.WallDistanceRay.Distance = wall;
        // The grid goes through its binary form, so the volume reads it from a data asset. The
        // asset is made with new, and either the next SetWalls or TearDown destroys it.
        asset = new Engine::BinaryAsset("grid", Verrin::PrefabLighting::SceneProbeUtility::WriteToBinary(grid, room->transform()));
        volume->SetDataAsset(asset);
        volumes->AddVolume(*volume);
    }

    Engine::SceneObject* vessel = nullptr;
    Engine::SceneObject* player = nullptr;
    Engine::SceneObject* room = nullptr;
    Engine::BinaryAsset* asset = nullptr;
    ObserverVesselMover* mover = nullptr;
    FloorPerception* perception = nullptr;
    Verrin::AI::Behavior::GazeBehavior* gaze = nullptr;
    Verrin::WildWeave::Agents::AnimationEventManager* events = nullptr;
    Entity playerEntity;
    std::shared_ptr<WildWeave::SceneVolumeSystem> volumes;
    std::shared_ptr<Engine::DI::DiContainer> container;
};

} // namespace

// Every spot walled in, so each direction of the fan is asked about once, in fan order from a random
// start. One try has no spread: it takes the base direction itself.
TEST_F(VesselMoverTest, TriesEachDirectionOfTheFanOnceWrappingFromARandomStart) {
    struct Case {
        const char* name;
        int retries;
        float angle;
        bool behind;
        // Expected angles in degrees from the base direction, in rising order; the index
        // arithmetic at the end of the test relies on that order.
        std::vector<float> fan;
    };
    // Several tries are spread evenly from minus half the angle to plus half. Five over 90 degrees
    // start at -45 and step by 90 / 4 = 22.5; three step by 45.
    const Case cases[] = {
        {"OneTry", 1, 90.0f, true, {0.0f}},
        {"FiveOverNinety", 5, 90.0f, true, {-45.0f, -22.5f, 0.0f, 22.5f, 45.0f}},
        {"InFront", 3, 90.0f, false, {-45.0f, 0.0f, 45.0f}},
        {"None", 0, 90.0f, true, {}},
    };
    // At 0.2 m each spot is refused, so the search cannot end early and has to go through the
    // whole fan.
    SetWalls(0.2f);
    const Vector3 target(0, 0, 4), source(0, 0, 0);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The starting direction is random, so several draws are made to see the wrap from
        // different starts.
        for (int draw = 0; draw < 6; ++draw) {
            perception->asked.clear();
            // The spot starts out non-zero, so the zero found afterwards shows that the failed
            // search wrote it.
            Vector3 spot(1, 1, 1);
            EXPECT_FALSE(mover->TeleportToTarget(target, source, c.angle, c.behind, c.retries, {2, 2}, spot, false));
            EXPECT_EQ(spot, Vector3::zero());
            ASSERT_EQ(perception->asked.size(), c.fan.size());
            // With no tries there is no first angle, and tried[0] below would read past the end of
            // an empty vector.
            if (c.fan.empty()) continue;
            // Behind means carrying on from the source through the target, here +z; in front means
            // back from the target toward the source, here -z.
            const Vector3 base = c.behind ? Vector3(0, 0, 1) : Vector3(0, 0, -1);
            std::vector<float> tried;
            for (const Vector3& p : perception->asked) {
                EXPECT_NEAR((p - target).magnitude(), 2.0f, 1e-4f);
                tried.push_back(SignedAngle(base, p - target));
            }
            // The tried order is the fan rotated to start anywhere.
            const auto first = std::min_element(c.fan.begin(), c.fan.end(), [&](float a, float b) {
                // Takes the fan entry nearest to the first angle tried, because the measured angle
                // carries rounding and would not match exactly.
                return std::fabs(a - tried[0]) < std::fabs(b - tried[0]);
            });
            for (std::size_t i = 0; i < tried.size(); ++i) {
                // If the first try was 22.5, at index 3 of five, the expected order is 22.5, 45,
                // -45, -22.5, 0.
                const std::size_t k = (static_cast<std::size_t>(first - c.fan.begin()) + i) % c.fan.size();
                EXPECT_NEAR(tried[i], c.fan[k], 1e-3f) << "try " << i;
            }
        }
    }
}

TEST_F(VesselMoverTest, ASpotIsFreeOnlyWhenItsWallsAreFartherThanHalfAMetre) {
    struct Case {
        const char* name;
        float wall;
        bool free;
    };
    // The limit itself does not count as free: 0.5 is refused and 0.51 accepted. A negative
    // distance, inside geometry, is refused by the same comparison.
    const Case cases[] = {{"InsideGeometry", -0.3f, false}, {"ExactlyHalf", 0.5f, false}, {"JustClear", 0.51f, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SetWalls(c.wall);
        Vector3 spot;
        // One try takes the straight direction, so the only candidate lies 2 m beyond the target,
        // at z = 4 + 2 = 6. Its height is the floor's 0 plus 0.5.
        EXPECT_EQ(mover->TeleportToTarget({0, 0, 4}, {0, 0, 0}, 0.0f, true, 1, {2, 2}, spot, false), c.free);
        EXPECT_EQ(spot, c.free ? Vector3(0, 0.5f, 6) : Vector3::zero()) << "the floor point raised by the offset from the floor";
    }
}

// The last fallback looks around the vessel itself and must keep away from the player.
TEST_F(VesselMoverTest, TheDistanceCheckKeepsSpotsAroundTheVesselAwayFromThePlayer) {
    const Vector3 playerAt(0, 0, 2.5f);
    Vector3 spot;
    // From the origin at 2 m, ahead lies 0.5 m from the player; behind lies 4.5 m from it.
    EXPECT_FALSE(mover->TeleportToTarget({0, 0, 0}, {0, 0, -1}, 0.0f, true, 1, {2, 2}, spot, true, &playerAt));
    // The same spot passes once the check is off, so closeness to the player was the only reason
    // for the refusal.
    EXPECT_TRUE(mover->TeleportToTarget({0, 0, 0}, {0, 0, -1}, 0.0f, true, 1, {2, 2}, spot, false, &playerAt)) << "unchecked";
    // Moving the source to +z turns "behind" round to -z, and the spot at z = -2 is far enough
    // from the player to pass the check.
    EXPECT_TRUE(mover->TeleportToTarget({0, 0, 0}, {0, 0, 1}, 0.0f, true, 1, {2, 2}, spot, true, &playerAt));
    EXPECT_NEAR(spot.z, -2.0f, 1e-4f);
}

TEST_F(VesselMoverTest, TheTeleportEventPutsTheVesselBehindThePlayerFacingIt) {
    perception->threat = playerEntity;
    // No spread and a single try leave one possible direction, straight behind the player as seen
    // from the vessel.
    mover->_angleOfTeleportBehindUser = 0.0f;
    mover->_maxRetries = 1;
    // The mover is not called directly: it has to react to the event raised by the manager it was
    // injected with. The player stands at z = 4, so 2 m behind it is z = 6, and facing it from
    // there means looking along -z.
    events->TeleportTowardsUser(Engine::AnimationEvent{});
    const Vector3 at = vessel->transform().position();
    EXPECT_NEAR(at.x, 0.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
    EXPECT_NEAR(at.z, 6.0f, 1e-4f);
    const Vector3 facing = vessel->transform().forward();
    EXPECT_NEAR(facing.z, -1.0f, 1e-4f) << "turned at once toward the player from where it landed";
}

TEST_F(VesselMoverTest, WithNowhereFreeItLeavesPlay) {
    struct Case {
        const char* name;
        bool threat;
        // Each place gets three tries at each range. With a threat that is 3 tries × 3 places × 2
        // ranges = 18; without one it is 3 tries × 1 place × 1 range = 3.
        std::size_t tries;
    };
    // With a threat: behind, in front and around itself, at both ranges; without: only around itself.
    const Case cases[] = {{"WithAThreat", true, 18}, {"WithoutAThreat", false, 3}};
    SetWalls(0.0f);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        perception->threat = c.threat ? playerEntity : Entity{};
        perception->asked.clear();
        // The case before left the vessel at the hidden spot, and the search around itself starts
        // from where it stands, so it is put back inside the room.
        vessel->transform().SetPosition({0, 1, 0});
        // Leaving play counts as a successful teleport, so the return value does not tell a caller
        // whether a free spot was found.
        EXPECT_TRUE(mover->TeleportToUser());
        EXPECT_EQ(vessel->transform().position(), ObserverVesselMover::HiddenSpot);
        EXPECT_EQ(perception->asked.size(), c.tries);
    }
}

TEST_F(VesselMoverTest, WithoutAThreatItHopsBehindItself) {
    // With one try there is no spread. The vessel stands at the origin facing +z, so straight
    // behind it at the 2 m range is z = -2.
    mover->_maxRetries = 1;
    EXPECT_TRUE(mover->TeleportToUser());
    const Vector3 at = vessel->transform().position();
    EXPECT_NEAR(at.z, -2.0f, 1e-4f);
    EXPECT_NEAR(at.y, 0.5f, 1e-4f);
}

TEST_F(VesselMoverTest, AGazeOfAnotherKindIsASetUpError) {
    // This gaze fits the interface, so binding and injecting it work. The mover needs a
    // GazeBehavior, and the mismatch shows up only when it teleports.
    auto* other = vessel->AddComponent<AgentTests::RecordingGaze>();
    auto wrong = Engine::DI::DiContainer::Create();
    wrong->Bind<Interfaces::IPerception>().FromInstance(static_cast<Interfaces::IPerception*>(perception));
    wrong->Bind<Interfaces::IGaze>().FromInstance(static_cast<Interfaces::IGaze*>(other));
    // The second injection replaces the gaze that the mover was given in SetUp.
    wrong->Inject(*mover);
    EXPECT_THROW(mover->TeleportToUser(), Engine::InvalidCastException);
}

TEST_F(VesselMoverTest, MovesPlaceAtOnceAndAlwaysArrive) {
    // The point is taken as it is, height included, with no floor sampling. No step runs before
    // the checks, so the move has to be complete when the call returns.
    EXPECT_TRUE(mover->MoveToDestination(Vector3(3, 1, 3)));
    EXPECT_EQ(mover->CurrentPosition(), Vector3(3, 1, 3));
    EXPECT_TRUE(mover->MoveToDestination(&player->transform(), Vector3(5, 5, 5)));
    EXPECT_EQ(mover->CurrentPosition(), player->transform().position()) << "the offset is not used";
    EXPECT_TRUE(mover->HasReachedDestination());
    EXPECT_FALSE(mover->IsStuck());
}

// The attack gate on the game clock, with a cooldown of 5 s.
class VesselBehaviorTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        behaviour = Node("Vessel")->AddComponent<ObserverVesselBehavior>();
        // The first step starts the component, and that is when the gate is set to one cooldown
        // from now.
        Steps(1);
    }
    ObserverVesselBehavior* behaviour = nullptr;
};

TEST_F(VesselBehaviorTest, TheGateOpensOneCooldownAfterStart) {
    const float now = Engine::Time::time();
    // The wide tolerance allows for the game time that may pass between the component's start and
    // this reading.
    EXPECT_NEAR(behaviour->TimeOfNextAllowedAttack(), now + 5.0f, 0.05f);
    EXPECT_FALSE(behaviour->CanAttack());
    // The wait is rounded up to whole steps and goes slightly past the 5 s cooldown. With a step
    // of 0.02 s it would be about 255 steps.
    Steps(static_cast<int>(std::ceil(5.1f / Engine::Time::fixedDeltaTime())));
    EXPECT_TRUE(behaviour->CanAttack());
}

TEST_F(VesselBehaviorTest, TheNextAttackStaysBetweenZeroAndOneCooldownFromNow) {
    struct Case {
        const char* name;
        float increment;
        float expectedFromNow; // next attack minus now, after a reset
    };
    // After a reset the gate is 5 s away. Adding 10 would make it 15, which is cut back to 5;
    // taking off 2 leaves 3. Taking off 1000 stops at time 0 on the clock itself, not relative to
    // now, and NaN marks that case.
    const Case cases[] = {{"Later", 10.0f, 5.0f}, {"Sooner", -2.0f, 3.0f}, {"Far back", -1000.0f, std::nanf("")}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        behaviour->ResetAttackTimer();
        behaviour->IncrementNextAttackTime(c.increment);
        const float now = Engine::Time::time();
        // NaN is unequal to everything, itself included, so the marker can only be found with
        // isnan.
        if (std::isnan(c.expectedFromNow))
            EXPECT_EQ(behaviour->TimeOfNextAllowedAttack(), 0.0f);
        else
            EXPECT_NEAR(behaviour->TimeOfNextAllowedAttack() - now, c.expectedFromNow, 1e-3f);
    }
    // Half a cooldown never brings an attack closer.
    behaviour->ResetAttackTimer();
    // The gate is a full 5 s away here, and a half reset would ask for 2.5 s, so the later time
    // has to stay.
    const float next = behaviour->TimeOfNextAllowedAttack();
    behaviour->ResetAttackTimerByHalf();
    EXPECT_EQ(behaviour->TimeOfNextAllowedAttack(), next);
    // This puts the gate at 0, in the past, so the half reset now has an effect and moves it to
    // 2.5 s from now.
    behaviour->IncrementNextAttackTime(-1000.0f);
    behaviour->ResetAttackTimerByHalf();
    EXPECT_NEAR(behaviour->TimeOfNextAllowedAttack() - Engine::Time::time(), 2.5f, 1e-3f);
}

// A vessel with a visible body and a hidden death effect.
class VesselDeathTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        vessel = Node("Vessel", {0, 1, 0});
        effect = Node("Death Effect", {}, vessel);
        effect->SetActive(false);
        body = Node("Body", {}, vessel)->AddComponent<Engine::SkinnedMeshRenderer>();
        // The body starts fully opaque, so an alpha of 0 later can only come from the fade.
        material = new Engine::Material("Vessel");
        material->SetColor(Engine::Color(1, 1, 1, 1));
        body->SetSharedMaterial(material);
        death = vessel->AddComponent<ObserverVesselDeath>();
        death->_skinnedMeshRenderer = Engine::Handle<Engine::SkinnedMeshRenderer>(body);
        death->_deathEffect = Engine::Handle<Engine::SceneObject>(effect);
        Steps(1);
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(material);
        SceneEntityFixture::TearDown();
    }
    // Rounds up to whole steps and adds one more, so that rounding cannot leave a check just short
    // of the moment it waits for. At 0.02 s a step, 0.2 s takes 10 + 1 = 11 steps.
    static void Seconds(float seconds) { Steps(static_cast<int>(std::ceil(seconds / Engine::Time::fixedDeltaTime())) + 1); }

    Engine::SceneObject* vessel = nullptr;
    Engine::SceneObject* effect = nullptr;
    Engine::SkinnedMeshRenderer* body = nullptr;
    Engine::Material* material = nullptr;
    ObserverVesselDeath* death = nullptr;
};

TEST_F(VesselDeathTest, FadesTheBodyHidesItAndThenTheVessel) {
    death->StartDeathEffect();
    EXPECT_TRUE(effect->activeSelf());
    Seconds(death->_interval);
    // The fade works on the renderer's own material, so the checks read that instance and not the
    // shared one made in SetUp.
    Engine::Material* instance = body->material();
    ASSERT_NE(instance, nullptr);
    // Queue 3000 is the transparent queue. Together with alpha blending and no depth writes, it
    // lets a falling alpha show as fading; an opaque material would ignore it.
    EXPECT_EQ(instance->renderQueue(), 3000);
    EXPECT_TRUE(instance->IsKeywordEnabled("_ALPHABLEND_ON"));
    EXPECT_EQ(instance->GetInt("_ZWrite"), 0);
    Seconds(death->_fadeOutTime);
    EXPECT_NEAR(instance->color().a, 0.0f, 1e-3f);
    // The order matters: the body is hidden when the fade ends, while the vessel stays active for
    // HideDelay more, and with it the effect that is its child.
    EXPECT_FALSE(body->enabled());
    EXPECT_TRUE(vessel->activeSelf());
    Seconds(ObserverVesselDeath::HideDelay);
    EXPECT_FALSE(vessel->activeSelf());
}

TEST_F(VesselDeathTest, DyingTwiceRunsTheSequenceOnce) {
    death->StartDeathEffect();
    Seconds(death->_interval + death->_fadeOutTime);
    ASSERT_FALSE(body->enabled());
    // Both visible results of the first run are undone by hand, so a second run would show itself
    // by switching the effect on or hiding the body.
    body->SetEnabled(true);
    effect->SetActive(false);
    death->StartDeathEffect();
    Seconds(death->_interval + death->_fadeOutTime);
    EXPECT_FALSE(effect->activeSelf());
    EXPECT_TRUE(body->enabled()) << "a second sequence would hide the body again";
}

} // namespace VesselTests

namespace VesselTests {

// The values "body" and "effect" refer to the children by their id, not their name, and those
// children come later in the text than the components that point to them.
constexpr const char* VesselScene = R"({"format": 1, "scene": "Vessel", "objects": [
    {"name": "Vessel", "components": [
        {"type": "Verrin.WildWeave.Agents.Vessel.ObserverVesselMover", "fields": {"_offsetFromUser": {"min": 2, "max": 3},
            "_fallbackOffsetFromUser": {"min": 1, "max": 1.5}, "_offsetFromFloor": 0.7, "_angleOfTeleportBehindUser": 200,
            "_maxRetries": 6, "_maxFrontRetries": 4, "_moveContainer": "body"}},
        {"type": "Verrin.WildWeave.Agents.Vessel.ObserverVesselBehavior", "fields": {"_attackCooldown": 7}},
        {"type": "Verrin.WildWeave.Agents.Vessel.ObserverVesselDeath", "fields": {"_deathEffect": "effect", "_interval": 0.2,
            "_fadeOutTime": 0.4}},
        {"type": "Verrin.WildWeave.Agents.Vessel.ObserverVesselReactionSystem", "fields": {"_minSequentialDodgeCount": 2,
            "_maxSequentialDodgeCount": 5, "_defences": [{"Name": "Duck", "DistanceFromCenter": {"min": -0.4, "max": 0.4},
            "HeightRatio": {"min": 0.5, "max": 1}, "Magnitude": {"min": 1, "max": 20}, "Distance": {"min": 0, "max": 2},
            "AnimationSpeed": {"min": 1, "max": 3}, "TimeToHitRangeForSpeed": {"min": 0.1, "max": 0.8},
            "DisableOrbital": true, "DisableOrbitalDelay": 0.3}]}}],
     "children": [{"name": "Body", "id": "body"}, {"name": "Effect", "id": "effect"}]}]})";

class VesselSceneTest : public SceneEntityTest::SceneEntityFixture {};

TEST_F(VesselSceneTest, TheVesselsPartsAreReadFromASceneFile) {
    // The field tables have to be registered before the load, since the reader needs them to match
    // the names in the text to the components' fields.
    Verrin::WildWeave::Agents::Vessel::RegisterVesselFieldTables();
    Engine::SceneReader::RegisterSceneText("Vessel", VesselScene, "vessel.json", {});
    // The capture starts before the load, and each message it holds afterwards fails the test, so
    // a load that works but logs a complaint does not pass.
    Engine::LogCapture log;
    ASSERT_TRUE(Engine::SceneManager::LoadScene("Vessel"));
    for (const Engine::LogEntry& entry : log.Entries()) ADD_FAILURE() << entry.message;
    Engine::SceneObject* vessel = Engine::SceneObject::Find("Vessel");
    ASSERT_NE(vessel, nullptr);
    auto* mover = vessel->GetComponent<ObserverVesselMover>();
    auto* behaviour = vessel->GetComponent<ObserverVesselBehavior>();
    auto* death = vessel->GetComponent<ObserverVesselDeath>();
    auto* reactions = vessel->GetComponent<Verrin::WildWeave::Agents::Vessel::ObserverVesselReactionSystem>();
    ASSERT_TRUE(mover && behaviour && death && reactions);
    EXPECT_EQ(mover->_offsetFromUser.max, 3.0f);
    EXPECT_EQ(mover->_fallbackOffsetFromUser.min, 1.0f);
    EXPECT_EQ(mover->_offsetFromFloor, 0.7f);
    EXPECT_EQ(mover->_angleOfTeleportBehindUser, 200.0f);
    EXPECT_EQ(mover->_maxRetries, 6);
    EXPECT_EQ(mover->_maxFrontRetries, 4);
    // An id resolves to what the field holds: "body" becomes the child's transform here, while
    // "effect" becomes the scene object itself.
    EXPECT_EQ(mover->_moveContainer.Get(), &Engine::SceneObject::Find("Body")->transform());
    EXPECT_EQ(behaviour->_attackCooldown, 7.0f);
    EXPECT_EQ(death->_deathEffect.Get(), Engine::SceneObject::Find("Effect"));
    EXPECT_EQ(death->_fadeOutTime, 0.4f);
    EXPECT_EQ(reactions->_minSequentialDodgeCount, 2);
    // The size is asserted before the first row is read, because indexing an empty list would be
    // undefined.
    ASSERT_EQ(reactions->_defences.size(), 1u);
    const auto& row = reactions->_defences[0];
    EXPECT_EQ(row.Name, "Duck");
    EXPECT_EQ(row.HeightRatio.min, 0.5f);
    EXPECT_EQ(row.TimeToHitRangeForSpeed.max, 0.8f);
    EXPECT_TRUE(row.DisableOrbital);
    EXPECT_EQ(row.DisableOrbitalDelay, 0.3f);
}

} // namespace VesselTests
