// The golem's dodge on real articulation bodies: which threats it takes, the readiness wait, the
// forces' ramp, direction and weighting, the weakening after recent dodges, and what it switches.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/di/DiContainer.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/PhysicsFieldTables.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/data/SceneReader.h"
#include "engine/core/Log.h"
#include "engine/scene/Time.h"
#include "game/agents/golem/dodge/ArticulationAffector.h"
#include "game/agents/golem/dodge/GolemDodge.h"
#include "game/agents/golem/dodge/GolemDodgeFieldTables.h"
#include "game/entities/AudioClipComponents.h"
#include "game/magic/cluster/WildWeaveParticleCluster.h"
#include "packages/ai/interfaces/IAttackingBehavior.h"
#include "packages/ai/testing/AgentTestParts.h"
#include "packages/audio/AudioClipAsset.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/hierarchy/SpawnedByComponent.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/entities/proxies/FieldTables.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace GolemDodgeTests {

using Engine::Vector3;
using Verrin::Common::Range;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;
using Verrin::WildWeave::Agents::Golem::ArticulationAffector;
using Verrin::WildWeave::Agents::Golem::GolemDodge;
using Threat = ::WildWeave::EntityIncomingThreatEvent;
using Spawned = Verrin::Entities::Spawning::EntitySpawnedEvent;

namespace {

// ---- The affector's weight ----

struct WeightCase {
    // Becomes the last part of the test's name, so it has to be unique within the suite and made
    // of letters, digits or underscores.
    const char* name;
    float offset;
    bool affects;
    float weight;
};

class AffectorWeightTest : public ::testing::TestWithParam<WeightCase> {};

// The ranges below leave two fade bands, (0.2, 1) and (-1, -0.2), each 0.8 wide.
TEST_P(AffectorWeightTest, FadesBetweenTheRangesAndExcludesEveryBound) {
    const WeightCase& c = GetParam();
    // An empty handle is enough, since neither tested method touches the body.
    const ArticulationAffector affector({}, 1.0f, Range(-0.2f, 0.2f), Range(-1.0f, 1.0f));
    EXPECT_EQ(affector.Affects(c.offset), c.affects);
    EXPECT_NEAR(affector.Weight(c.offset), c.weight, 1e-5f);
}

// Worked by hand: 0.6 lies 0.4 / 0.8 = 0.5 into the upper band and weighs 1 - 0.5, while -0.8 lies
// 0.2 / 0.8 = 0.25 into the lower band and weighs just that.
INSTANTIATE_TEST_SUITE_P(Cases, AffectorWeightTest,
                         ::testing::Values(WeightCase{"Centre", 0.0f, true, 1.0f},
                                           WeightCase{"UpperFade", 0.6f, true, 0.5f},
                                           WeightCase{"LowerFade", -0.8f, true, 0.25f},
                                           WeightCase{"OnTheOuterUpperEnd", 1.0f, false, 0.0f},
                                           WeightCase{"OnTheOuterLowerEnd", -1.0f, false, 0.0f},
                                           WeightCase{"Beyond", 3.0f, false, 0.0f},
                                           // Strict tests everywhere: the inner bound itself is in no range.
                                           WeightCase{"OnTheInnerBound", 0.2f, true, 0.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

// Four different ends are used so that a swapped or mixed-up bound would show. The inner range is
// set while the outer one still has its default, so the second setter has to derive both bands
// again.
TEST(AffectorRangesTest, DerivedRangesFollowTheSetters) {
    ArticulationAffector affector;
    affector.SetInnerDistanceRange({-0.5f, 0.25f});
    affector.SetOuterDistanceRange({-2.0f, 3.0f});
    EXPECT_EQ(affector.UpperRange(), Range(0.25f, 3.0f));
    EXPECT_EQ(affector.LowerRange(), Range(-2.0f, -0.5f));
}

// ---- The dodge on a golem ----

class Attacking : public Engine::SceneComponent, public Verrin::AI::Interfaces::IAttackingBehavior {
public:
    // The dodge asks only this method, so the other overrides can stay inert.
    bool IsAttacking() const override { return attacking; }
    void SetIsAttacking(bool a) override { attacking = a; }
    bool CanAttack() override { return true; }
    void IncrementNextAttackTime(float) override {}
    void ResetAttackTimer() override {}
    void ResetAttackTimerByHalf() override {}
    // Public so that a test can switch the state between throws without going through the
    // interface.
    bool attacking = false;
};

// A golem facing +z with two free bodies beside its middle; the threat comes along -z from far ahead,
// so it never reaches them while the dodge runs.
class GolemDodgeTest : public SceneEntityTest::SceneEntityFixture {
protected:
    // Builds the golem inactive, configures and injects it, and only then switches it on. Values
    // changed by a test afterwards are read at the next throw, except the first cooldown, which
    // Start has already counted from the 0.5 s set here.
    void SetUp() override {
        SceneEntityFixture::SetUp();
        clip = Engine::AudioClip::Create("dodge", 1000, 1, 1000);
        audio = Verrin::Audio::AudioClipAsset::CreateInstance(clip);
        // The tests take each recorded spawn target as one sound played. The lambda captures this,
        // so TearDown has to clear the listeners before the fixture goes.
        EntityEvents::SubscribeTo<Spawned>(Engine::Delegate<void(Spawned&, Entity, Entity)>::FromLambda(
            this, [this](Spawned&, Entity target, Entity) { sounds.push_back(target); }));

        golem = Node("Golem");
        golemEntity = EntityOf(golem);
        // Inactive while it is assembled, so that OnEnable finds the injected entity and Start
        // reads the cooldown set below.
        golem->SetActive(false);
        // The attractor sits on the golem's right and the distractor on its left, 1.2 m apart, so
        // their directions can be told apart by the sign of x.
        attract = Link("Attract", {0.6f, 1, 0}, golem);
        distract = Link("Distract", {-0.6f, 1, 0}, golem);
        toggled = Node("Toggled", {}, golem);
        toggled->SetActive(false);
        gaze = golem->AddComponent<AgentTests::RecordingGaze>();
        attacking = golem->AddComponent<Attacking>();
        dodge = golem->AddComponent<GolemDodge>();
        dodge->_cooldown = 0.5f;
        // The default ball would need about 5 s to arrive, so its time is cut to the upper end: a
        // dodge lasts 0.5 s, and a wait of 0.6 s covers it together with the step waited first.
        dodge->_reactionTimeRange = {0.2f, 0.5f};
        // Equal ends make the random draw certain, which the direction checks need.
        dodge->_backwardsDodgeFactor = {0.0f, 0.0f};
        dodge->_dodgeAudio = audio;
        dodge->_gameObjectsToToggle.emplace_back(toggled);
        // Both bodies get the same strength and ranges. For the default throw the offset is 0.3,
        // which weighs 1 - 0.1 / 0.8 = 0.875.
        dodge->_bodiesToAttract.emplace_back(attract, 10.0f, Range(-0.2f, 0.2f), Range(-1.0f, 1.0f));
        dodge->_bodiesToDistract.emplace_back(distract, 10.0f, Range(-0.2f, 0.2f), Range(-1.0f, 1.0f));
        auto container = Engine::DI::DiContainer::Create();
        container->Bind<Entity>().FromInstance(golemEntity);
        container->Bind<Verrin::AI::Interfaces::IGaze>().FromInstance(gaze);
        container->Bind<Verrin::AI::Interfaces::IAttackingBehavior>().FromInstance(attacking);
        // The golem is still inactive, so injection only stores the references here and leaves the
        // subscribing to OnEnable.
        container->Inject(*dodge);
        golem->SetActive(true);
        // The first cooldown of 0.5 s is counted from about here, hence the wait of 0.6 s at the
        // start of many tests.
        Steps(1);
    }
    // Clears the listeners of the spawn event as a whole, not just the one added in SetUp.
    void TearDown() override {
        EntityEvents::ClearListeners<Spawned>();
        Engine::Object::DestroyImmediate(audio);
        SceneEntityFixture::TearDown();
    }

    // Gravity is off so that a body left alone keeps a velocity of exactly zero, which several
    // tests compare against.
    static Engine::ArticulationBody* Link(const std::string& name, Vector3 position, Engine::SceneObject* parent) {
        Engine::SceneObject* o = Node(name, position, parent);
        o->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        auto* body = o->AddComponent<Engine::ArticulationBody>();
        body->SetUseGravity(false);
        body->SetMass(2.0f);
        return body;
    }
    // A free ball far ahead flying at the golem.
    Entity Thrown(const std::string& name, Vector3 position = {0, 1, 10}, Vector3 velocity = {0, 0, -2}) {
        // With the default values the ball covers only 1 m during a dodge of 0.5 s and is still
        // about 9 m away at its end.
        Engine::RigidBody* ball = Ball(name, position);
        ball->SetUseGravity(false);
        ball->SetVelocity(velocity);
        return EntityOf(ball);
    }
    // Adding a half before the cast rounds to the nearest step; plain truncation could lose a step
    // when the quotient falls just below a whole number.
    void Wait(float seconds) { Steps(static_cast<int>(seconds / Engine::Time::fixedDeltaTime() + 0.5f)); }
    void Throw(Entity source, float lateral = -0.3f) {
        // The hit lands at x = lateral; the golem sees the offset from its own side as -x.
        Threat threat({0, 1, 0}, 0.0f, {lateral, 1, 0.1f}, 1.0f, 2.0f, 0.5f);
        // The listener runs before Invoke returns, so a caller can check IsDodging straight after
        // the throw.
        golemEntity.Event(threat).From(source).Invoke();
    }
    // A sound without a volume component counts as volume 1.
    float VolumeOf(Entity sound) const {
        return sound.GetOrDefault<::WildWeave::AudioVolumeComponent>(::WildWeave::AudioVolumeComponent{1.0f}).Volume;
    }
    // Wipes what earlier dodges left behind, so that a later velocity can come only from later
    // pushes.
    void Still() {
        for (Engine::ArticulationBody* b : {attract, distract}) {
            b->SetVelocity(Vector3::zero());
            b->SetAngularVelocity(Vector3::zero());
        }
    }

    Engine::AudioClip* clip = nullptr;
    Verrin::Audio::AudioClipAsset* audio = nullptr;
    std::vector<Entity> sounds;
    Engine::SceneObject* golem = nullptr;
    Entity golemEntity;
    Engine::ArticulationBody* attract = nullptr;
    Engine::ArticulationBody* distract = nullptr;
    Engine::SceneObject* toggled = nullptr;
    AgentTests::RecordingGaze* gaze = nullptr;
    Attacking* attacking = nullptr;
    GolemDodge* dodge = nullptr;
};

// The first throw comes about 0.3 s into a cooldown of 0.5 s, the second after about 0.6 s. The
// same ball is accepted the second time because a refused threat is not remembered as dodged.
TEST_F(GolemDodgeTest, AThreatWithinTheFirstCooldownIsIgnored) {
    const Entity ball = Thrown("Ball");
    Wait(0.3f);
    Throw(ball);
    EXPECT_FALSE(dodge->IsDodging());
    EXPECT_EQ(dodge->LastEntityDodged(), Entity::Null);
    Wait(0.3f);
    Throw(ball);
    EXPECT_TRUE(dodge->IsDodging());
}

// Follows one dodge from the first wait to its end: the ramp's start, the directions of both kinds
// of push, and the objects, glance and sound that go with it.
TEST_F(GolemDodgeTest, TheFirstStepPushesNothingThenAttractorsLeanAheadAndDistractorsGiveWay) {
    Wait(0.6f);
    const Entity ball = Thrown("Ball");
    Throw(ball);
    ASSERT_TRUE(dodge->IsDodging());
    // One step waited, then a force of zero added, applied in the step after.
    Steps(2);
    EXPECT_TRUE(toggled->activeSelf());
    EXPECT_EQ(attract->velocity(), Vector3::zero());
    EXPECT_EQ(distract->velocity(), Vector3::zero());
    EXPECT_EQ(dodge->LastEntityDodged(), ball);
    // The second pass of the push loop had a ramp of one step over 0.5 s; this step applies that
    // first force above zero.
    Steps(1);
    EXPECT_GT(attract->velocity().magnitude(), 0.0f);
    Wait(0.6f);
    // Towards the point one step ahead of the hit (-0.3, 1, 1.1), from (0.6, 1, 0).
    const Vector3 a = attract->velocity().normalized();
    // The way to that point is (-0.9, 0, 1.1), or about (-0.63, 0, 0.77) at unit length. The wide
    // bounds leave room for the body's own movement during the dodge.
    EXPECT_LT(a.x, -0.3f);
    EXPECT_GT(a.z, 0.3f);
    // With no backwards factor the distractor moves along the hit line, from the hit to the centre.
    const Vector3 d = distract->velocity().normalized();
    // The line from hit to centre is (0.3, 0, -0.1), which has an x of about 0.95 at unit length.
    EXPECT_GT(d.x, 0.9f);
    EXPECT_FALSE(dodge->IsDodging());
    EXPECT_FALSE(toggled->activeSelf());
    ASSERT_EQ(gaze->glances.size(), 1u);
    // T is clamped to 0.5 s; a hit 0.3 m aside glances for the longest factor.
    EXPECT_NEAR(gaze->glances[0], 0.5f * 1.3f, 1e-4f);
    EXPECT_EQ(sounds.size(), 1u);
}

// The ball flies in at the distractor's own x, so straight away from it is exactly -z. The hit
// line points mostly along +x, so any share of it left in the blend would fail the bound.
TEST_F(GolemDodgeTest, AFullBackwardsFactorPushesStraightAwayFromTheThreat) {
    dodge->_backwardsDodgeFactor = {1.0f, 1.0f};
    Wait(0.6f);
    Throw(Thrown("Ball", {-0.6f, 1, 10}));
    Wait(0.6f);
    const Vector3 d = distract->velocity().normalized();
    EXPECT_LT(d.z, -0.99f);
}

// One predicted hit and whether it moves the two bodies, which share their ranges and so must
// agree.
struct OffsetCase {
    const char* name;
    float lateral; // x of the predicted hit
    bool moves;
};

class GolemDodgeOffsetTest : public GolemDodgeTest, public ::testing::WithParamInterface<OffsetCase> {};

// The dodge itself is taken in each case; only the pushes depend on the offset. Comparing with
// exactly zero works because a body outside its range is skipped before a force is added.
TEST_P(GolemDodgeOffsetTest, AHitOnAnOuterEndLeavesTheBodyAlone) {
    const OffsetCase& c = GetParam();
    Wait(0.6f);
    Throw(Thrown("Ball"), c.lateral);
    Wait(0.6f);
    EXPECT_EQ(attract->velocity().magnitude() > 0.0f, c.moves);
    EXPECT_EQ(distract->velocity().magnitude() > 0.0f, c.moves);
}

// The offset is the negated x, so -1 tests the upper end and 1 the lower. At 0.99 the weight is
// only 0.01 / 0.8 = 0.0125, small but enough to move.
INSTANTIATE_TEST_SUITE_P(Cases, GolemDodgeOffsetTest,
                         ::testing::Values(OffsetCase{"OnTheOuterEnd", -1.0f, false},
                                           OffsetCase{"OnTheOtherOuterEnd", 1.0f, false},
                                           OffsetCase{"JustInside", -0.99f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Fills the history of three with dodges about 0.6 s apart, then checks that glance, sound and
// push of the fourth all shrink by the same strength.
TEST_F(GolemDodgeTest, ThreeRecentDodgesLeaveTheFourthWithoutStrength) {
    // Short enough that the cooldown is over when each dodge ends, so the throws can follow one
    // another directly.
    dodge->_cooldown = 0.05f;
    Wait(0.6f);
    for (int i = 0; i < 3; ++i) {
        // A new ball each time, because the thing dodged last would be refused.
        Throw(Thrown("Ball" + std::to_string(i)));
        ASSERT_TRUE(dodge->IsDodging()) << i;
        Wait(0.6f);
        ASSERT_FALSE(dodge->IsDodging()) << i;
    }
    // The completions are now roughly 0.1, 0.7 and 1.3 s old. Even their plain mean of 0.7 s in a
    // window of 5 s gives a strength of only about 0.14.
    EXPECT_LT(dodge->DodgeStrength(), 0.2f);
    Still();
    Throw(Thrown("Last"));
    ASSERT_TRUE(dodge->IsDodging());
    // This step ends the sequence's first wait, where it reads its strength, so the value taken
    // next is the one the dodge uses. Read later, it would have grown with the age of the history.
    Steps(1);
    const float m = dodge->DodgeStrength();
    EXPECT_LT(m, 0.15f);
    Wait(0.6f);
    ASSERT_EQ(gaze->glances.size(), 4u);
    EXPECT_NEAR(gaze->glances[3], 0.5f * 1.3f * m, 1e-3f);
    // Both glances have the same time and offset, so this asks for a strength below 0.1. That
    // means an average age under 0.5 s, which the plain mean would miss: recent dodges have to
    // count for more.
    EXPECT_LT(gaze->glances[3], 0.1f * gaze->glances[0]);
    ASSERT_EQ(sounds.size(), 4u);
    // The first sound was played at full strength, as the history was still empty, and so serves
    // as the measure.
    EXPECT_NEAR(VolumeOf(sounds[3]), VolumeOf(sounds[0]) * m, 1e-4f);
    EXPECT_GT(VolumeOf(sounds[0]), 0.0f);
    // Full strength reached well over 1 m/s in the first dodge.
    EXPECT_LT(attract->velocity().magnitude(), 0.3f);
}

// Three dodges have to finish first, since with a shorter history DodgeStrength returns 1 without
// looking at the window.
TEST_F(GolemDodgeTest, AWindowOfZeroLengthKeepsFullStrength) {
    dodge->_cooldown = 0.05f;
    dodge->_fallbackDurationWindow = 0.0f;
    Wait(0.6f);
    for (int i = 0; i < 3; ++i) {
        Throw(Thrown("Ball" + std::to_string(i)));
        Wait(0.6f);
    }
    EXPECT_EQ(dodge->DodgeStrength(), 1.0f);
}

// What is thrown and whether a second throw of it is taken.
struct RepeatCase {
    const char* name;
    bool players; // the thrown thing is a part of the player
    bool dodgedAgain;
};

class GolemDodgeRepeatTest : public GolemDodgeTest, public ::testing::WithParamInterface<RepeatCase> {};

// Throws one thing twice with the cooldown well over in between, so that only the memory of the
// last thing dodged can refuse it.
TEST_P(GolemDodgeRepeatTest, TheSameThingIsDodgedOnceUnlessItIsThePlayers) {
    const RepeatCase& c = GetParam();
    const Entity thrown = Thrown("Thrown");
    if (c.players) {
        // Being a child of an entity with a UserComponent is what makes the thrown thing a part of
        // the player here.
        const Entity player = EntityOf(Node("Player"));
        player.Add(Verrin::Entities::Components::UserComponent{});
        thrown.MakeChildOf(player);
    }
    Wait(0.6f);
    Throw(thrown);
    ASSERT_TRUE(dodge->IsDodging());
    // Long enough for both the dodge of 0.5 s and the cooldown of 0.5 s, which started together.
    Wait(1.2f);
    ASSERT_FALSE(dodge->IsDodging());
    Throw(thrown);
    EXPECT_EQ(dodge->IsDodging(), c.dodgedAgain);
    // A part of the player is never stored, so the memory stays null in that case.
    EXPECT_EQ(dodge->LastEntityDodged() == thrown, !c.players);
}

INSTANTIATE_TEST_SUITE_P(Cases, GolemDodgeRepeatTest,
                         ::testing::Values(RepeatCase{"ThrownObject", false, false}, RepeatCase{"PlayersHand", true, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The two settings, the state they are checked against, and whether the threat is taken.
struct GateCase {
    const char* name;
    bool onlyUser;
    bool dontIfAttacking;
    bool attacking;
    bool thrownByPlayer;
    bool taken;
};

class GolemDodgeGateTest : public GolemDodgeTest, public ::testing::WithParamInterface<GateCase> {};

// Each case changes the settings before a single throw made after the first cooldown, so a refusal
// can come only from the gates under test.
TEST_P(GolemDodgeGateTest, TakesOnlyTheThreatsItIsSetFor) {
    const GateCase& c = GetParam();
    dodge->_onlyDodgeUser = c.onlyUser;
    dodge->_dontDodgeIfInAttack = c.dontIfAttacking;
    attacking->attacking = c.attacking;
    const Entity thrown = Thrown("Thrown");
    if (c.thrownByPlayer) {
        // The player is linked as the spawner, not as a parent: the thrown thing is caused by the
        // player without being part of it.
        const Entity player = Entity::CreateEmpty();
        player.Add(Verrin::Entities::Components::UserComponent{});
        thrown.Add(Verrin::Entities::Components::SpawnedByComponent(player));
    }
    Wait(0.6f);
    // This deadline dates from Start. A taken threat moves it to the present time plus 0.5 s,
    // which differs because the wait above has passed in between.
    const float before = dodge->TimeOfNextAllowedDodge();
    Throw(thrown);
    EXPECT_EQ(dodge->IsDodging(), c.taken);
    // Only a taken threat restarts the cooldown.
    EXPECT_EQ(dodge->TimeOfNextAllowedDodge() != before, c.taken);
}

INSTANTIATE_TEST_SUITE_P(Cases, GolemDodgeGateTest,
                         ::testing::Values(GateCase{"Anything", false, false, false, false, true},
                                           GateCase{"OnlyUserIgnoresOthers", true, false, false, false, false},
                                           GateCase{"OnlyUserTakesThePlayersThrow", true, false, false, true, true},
                                           GateCase{"AttackingIgnores", false, true, true, false, false},
                                           GateCase{"AttackingButAllowed", false, false, true, false, true},
                                           GateCase{"NotAttacking", false, true, false, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The bare entity passes the listener's checks, so the dodge starts and the cooldown restarts. It
// ends after the first physics step, when no velocity can be read, before the glance, the sound,
// the toggled objects and the pushes.
TEST_F(GolemDodgeTest, WithoutAVelocityTheThreatIsNotDodgedButTheCooldownRuns) {
    Wait(0.6f);
    const Entity ghost = Entity::CreateEmpty();
    Throw(ghost);
    const float next = dodge->TimeOfNextAllowedDodge();
    EXPECT_GT(next, Engine::Time::time());
    Steps(1);
    EXPECT_FALSE(dodge->IsDodging());
    Wait(0.6f);
    EXPECT_TRUE(gaze->glances.empty());
    EXPECT_TRUE(sounds.empty());
    EXPECT_EQ(attract->velocity(), Vector3::zero());
    EXPECT_FALSE(toggled->activeSelf());
}

// How a ball near the golem moves and whether the dodge goes ahead.
struct ReadinessCase {
    const char* name;
    Vector3 velocity; // of a ball sitting on the point ahead of the hit
    bool dodged;
};

class GolemDodgeReadinessTest : public GolemDodgeTest, public ::testing::WithParamInterface<ReadinessCase> {};

// The ball starts on the point ahead of the hit, nearer than the reaction distance of 1 m, so the
// sequence has to wait for it to leave.
TEST_P(GolemDodgeReadinessTest, AThreatThatStaysAtTheAheadPointIsGivenUpAfterTheFallbackTime) {
    const ReadinessCase& c = GetParam();
    dodge->_fallbackTimer = 0.3f;
    Wait(0.6f);
    // The ahead point: the hit (-0.3, 1, 0.1) plus the flat forward.
    Throw(Thrown("Close", {-0.3f, 1, 1.1f}, c.velocity));
    // Both cases are still dodging here for different reasons: the resting ball is within its 0.3
    // s of patience, while the moving one has left and the pushes have begun.
    Wait(0.25f);
    EXPECT_TRUE(dodge->IsDodging());
    Wait(1.0f);
    EXPECT_FALSE(dodge->IsDodging());
    // The glance and the sound come after the wait, so their number tells a completed dodge from
    // an abandoned one.
    EXPECT_EQ(gaze->glances.size(), c.dodged ? 1u : 0u);
    EXPECT_EQ(sounds.size(), c.dodged ? 1u : 0u);
}

// At 5 m/s the ball is 1 m away after 0.2 s, inside the limit of 0.3 s.
INSTANTIATE_TEST_SUITE_P(Cases, GolemDodgeReadinessTest,
                         ::testing::Values(ReadinessCase{"Stays", {0, 0, 0}, false},
                                           ReadinessCase{"LeavesInTime", {0, 0, 5}, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// The setting and the state of the swirl once the delay is over.
struct OrbitalCase {
    const char* name;
    bool disableOrbital;
    bool swirlAfter;
};

class GolemDodgeOrbitalTest : public GolemDodgeTest, public ::testing::WithParamInterface<OrbitalCase> {};

// The swirl is read from the looping system's velocity-over-lifetime module, which is switched on
// by hand before the throw.
TEST_P(GolemDodgeOrbitalTest, AThrownClustersSwirlGoesOffAfterTheDelay) {
    const OrbitalCase& c = GetParam();
    dodge->_disableOrbital = c.disableOrbital;
    dodge->_disableOrbitalDelay = 0.2f;
    Engine::SceneObject* clusterObject = Node("Cluster", {0, 1, 10});
    auto* looping = Node("Looping", {}, clusterObject)->AddComponent<Engine::ParticleSystem>();
    looping->velocityOverLifetime().enabled = true;
    clusterObject->AddComponent<::WildWeave::WildWeaveParticleCluster>()->SetParticleSystems(looping, nullptr, nullptr);
    // The ball hangs below the cluster object because the dodge looks for the cluster on the
    // parents of the threat.
    Engine::RigidBody* ball = Ball("Particle", {0, 1, 10}, clusterObject);
    ball->SetUseGravity(false);
    ball->SetVelocity({0, 0, -2});
    Wait(0.6f);
    Throw(EntityOf(ball));
    // Half of the 0.2 s delay, so the swirl must still be on even when asked to go off.
    Wait(0.1f);
    EXPECT_TRUE(looping->velocityOverLifetime().enabled);
    // Brings the total to 0.4 s, past the delay and the physics step waited before it starts.
    Wait(0.3f);
    EXPECT_EQ(looping->velocityOverLifetime().enabled, c.swirlAfter);
}

INSTANTIATE_TEST_SUITE_P(Cases, GolemDodgeOrbitalTest,
                         ::testing::Values(OrbitalCase{"Asked", true, false}, OrbitalCase{"NotAsked", false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Covers each way a body can be refused, next to two that are pushed in the same dodge. The bodies
// differ in height so that their boxes do not touch.
TEST_F(GolemDodgeTest, SeveredOrOwnerlessBodiesAreSkipped) {
    // A limb with its own entity counts while that entity is the golem's child; once cut off, it does not.
    Engine::ArticulationBody* hand = Link("Hand", {0.6f, 2, 0}, golem);
    // With the golem's entity as parent, both share one root, which is what the push compares.
    EntityOf(hand).MakeChildOf(golemEntity);
    Engine::ArticulationBody* severed = Link("Severed", {0.6f, 3, 0}, nullptr);
    // Called for its effect: this body gets an entity that is its own root, while the loose one
    // below is left without any.
    EntityOf(severed);
    dodge->_bodiesToAttract.emplace_back(hand, 10.0f, Range(-0.2f, 0.2f), Range(-1.0f, 1.0f));
    Engine::ArticulationBody* loose = Link("Loose", {0.6f, 4, 0}, nullptr);
    dodge->_bodiesToAttract.emplace_back(severed, 10.0f, Range(-0.2f, 0.2f), Range(-1.0f, 1.0f));
    dodge->_bodiesToAttract.emplace_back(loose, 10.0f, Range(-0.2f, 0.2f), Range(-1.0f, 1.0f));
    // An empty handle stands last in the list and has to be passed over without being used.
    dodge->_bodiesToAttract.emplace_back(Engine::Handle<Engine::ArticulationBody>(), 10.0f, Range(-0.2f, 0.2f), Range(-1.0f, 1.0f));
    Wait(0.6f);
    Throw(Thrown("Ball"));
    Wait(0.6f);
    EXPECT_GT(attract->velocity().magnitude(), 0.0f);
    EXPECT_GT(hand->velocity().magnitude(), 0.0f);
    // All affectors have the same ranges and would be in reach, so a velocity of zero shows the
    // owner check at work and not the weight.
    EXPECT_EQ(severed->velocity(), Vector3::zero());
    EXPECT_EQ(loose->velocity(), Vector3::zero());
}

// The duration is fixed before the pushes begin and the last known centre is kept, so losing the
// threat changes neither the end of the dodge nor its clean-up.
TEST_F(GolemDodgeTest, AThreatDestroyedMidwayEndsTheDodgeOnTime) {
    Wait(0.6f);
    const Entity ball = Thrown("Ball");
    Throw(ball);
    // Brings the sequence into its push loop, past the point where it needs the threat's velocity.
    Steps(3);
    // The scene object goes first, since it is reached through the entity destroyed on the next
    // line.
    Engine::Object::DestroyImmediate(&Verrin::Entities::Components::GetTransform(ball)->sceneObject());
    ball.Destroy();
    Wait(0.6f);
    EXPECT_FALSE(dodge->IsDodging());
    EXPECT_FALSE(toggled->activeSelf());
    // A different ball, thrown after the cooldown has run out, shows that no state of the
    // broken-off threat blocks the next one.
    Throw(Thrown("Next"));
    EXPECT_TRUE(dodge->IsDodging());
}

// Checks both halves of OnDisable by their effect: no further pushes afterwards, and a working
// subscription once the component is enabled again.
TEST_F(GolemDodgeTest, DisablingStopsTheDodgeAndTheListening) {
    Wait(0.6f);
    Throw(Thrown("Ball"));
    Steps(3);
    ASSERT_TRUE(dodge->IsDodging());
    dodge->SetEnabled(false);
    EXPECT_FALSE(dodge->IsDodging());
    // The force added before it still acts over one step.
    Steps(1);
    // Clears the movement from that last force, so that the two steps below would show any new
    // one.
    Still();
    Steps(2);
    EXPECT_EQ(attract->velocity(), Vector3::zero());
    dodge->SetEnabled(true);
    // Sets the deadline to the present moment, which still refuses a threat; the step that follows
    // moves time past it.
    dodge->ForceCooldown(0.0f);
    Steps(1);
    Throw(Thrown("Other"));
    EXPECT_TRUE(dodge->IsDodging());
    // Given during a dodge on purpose: only the deadline changes.
    dodge->ForceCooldown(10.0f);
    EXPECT_NEAR(dodge->TimeOfNextAllowedDodge(), Engine::Time::time() + 10.0f, 1e-4f);
}

// The dodge as a template places it: affectors naming the bodies by id, the toggled object by id.
constexpr const char* GolemScene = R"({"format": 1, "scene": "DodgingGolem", "objects": [
    {"name": "Golem", "components": [
        {"type": "Verrin.Entities.EntityBehavior"},
        {"type": "Verrin.WildWeave.Agents.Golem.GolemDodge", "fields": {
            "_cooldown": 0.5, "_reactionTimeRange": [0.2, 0.5], "_backwardsDodgeFactor": [0.5, 0.5],
            "_gameObjectsToToggle": ["glow"],
            "_bodiesToAttract": [{"_ArticulationBody": {"component": "armBody"}, "_MaxAttractionForce": 10,
                "_InnerDistanceRange": [-0.2, 0.2], "_OuterDistanceRange": [-1, 1]}],
            "_bodiesToDistract": [{"_ArticulationBody": {"component": "chestBody"}, "_MaxAttractionForce": 10,
                "_InnerDistanceRange": [-0.1, 0.1], "_OuterDistanceRange": [-0.5, 2]}],
            "_exponentOfWeightAverage": 3, "_fallbackDurationWindow": 6}}],
     "children": [
        {"name": "Arm", "position": [0.6, 1, 0], "components": [
            {"type": "Engine.BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}},
            {"type": "Engine.ArticulationBody", "id": "armBody", "fields": {"mass": 2, "useGravity": false}}]},
        {"name": "Chest", "position": [-0.6, 1, 0], "components": [
            {"type": "Engine.BoxCollider", "fields": {"size": [0.2, 0.2, 0.2]}},
            {"type": "Engine.ArticulationBody", "id": "chestBody", "fields": {"mass": 2, "useGravity": false}}]},
        {"name": "Glow", "id": "glow", "active": false}]}]})";

// Uses the plain entity fixture because the golem here comes from scene text and not from SetUp.
class GolemDodgeSceneTest : public SceneEntityTest::SceneEntityFixture {};

// Checks the way from stored text to pushed bodies: the field tables, the references by id, the
// derived ranges and an injection that comes after enabling.
TEST_F(GolemDodgeSceneTest, ADodgePlacedFromASceneFilePushesTheBodiesItNames) {
    Engine::RegisterPhysicsFieldTables();
    Verrin::Entities::RegisterEntitiesProxiesFieldTables();
    // All three sets of tables must be in place before the load, since the text names types from
    // each.
    Verrin::WildWeave::Agents::Golem::RegisterGolemDodgeFieldTables();
    Engine::SceneReader::RegisterSceneText("DodgingGolem", GolemScene, "golem.json", {});
    // Capturing starts before the load, so that whatever is logged while reading the scene fails
    // the test with its message.
    Engine::LogCapture log;
    ASSERT_TRUE(Engine::SceneManager::LoadScene("DodgingGolem"));
    for (const Engine::LogEntry& entry : log.Entries()) ADD_FAILURE() << entry.message;

    Engine::SceneObject* golem = Engine::SceneObject::Find("Golem");
    ASSERT_NE(golem, nullptr);
    auto* dodge = golem->GetComponent<GolemDodge>();
    ASSERT_NE(dodge, nullptr);
    // Both values differ from the defaults of 2 and 5, so they can only have come from the text.
    EXPECT_EQ(dodge->_exponentOfWeightAverage, 3.0f);
    EXPECT_EQ(dodge->_fallbackDurationWindow, 6.0f);
    ASSERT_EQ(dodge->_bodiesToDistract.size(), 1u);
    // The text holds only the inner and outer ranges; the right bands here show that reading went
    // through the setters.
    EXPECT_EQ(dodge->_bodiesToDistract[0].UpperRange(), Range(0.1f, 2.0f));
    EXPECT_EQ(dodge->_bodiesToDistract[0].LowerRange(), Range(-0.5f, -0.1f));

    const Entity golemEntity = EntityOf(golem);
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Entity>().FromInstance(golemEntity);
    // The component is already enabled by now, so this call itself has to subscribe to the entity.
    // No gaze or attacking behaviour is bound, and the dodge has to manage without them.
    container->Inject(*dodge);
    // Meant to outlast the cooldown of 0.5 s given in the text.
    Steps(30);
    Engine::RigidBody* ball = Ball("Ball", {0, 1, 10});
    ball->SetUseGravity(false);
    ball->SetVelocity({0, 0, -2});
    // The offset is 0.3. The arm weighs 1 - 0.1 / 0.8 = 0.875 and the chest, with its wider band
    // from 0.1 to 2, about 1 - 0.2 / 1.9 = 0.89.
    golemEntity.Event(Threat({0, 1, 0}, 0.0f, {-0.3f, 1, 0.1f}, 1.0f, 2.0f, 0.5f)).From(EntityOf(ball)).Invoke();
    // As few as can show movement: the first push has a ramp of zero, and the second is applied in
    // the third step.
    Steps(3);
    EXPECT_TRUE(Engine::SceneObject::Find("Glow")->activeSelf());
    auto* arm = Engine::SceneObject::Find("Arm")->GetComponent<Engine::ArticulationBody>();
    auto* chest = Engine::SceneObject::Find("Chest")->GetComponent<Engine::ArticulationBody>();
    EXPECT_GT(arm->velocity().magnitude(), 0.0f);
    EXPECT_GT(chest->velocity().magnitude(), 0.0f);
}

} // namespace
} // namespace GolemDodgeTests
