// The spell trails: the shared homing schedule and step, the two-hand particle trail (flight, reward,
// window, untracked hand, one fade, end) and the single-object trails.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/input/XRManager.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/particles/ParticleSystemRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/tween/Tween.h"
#include "game/services/TriggerHeartbeatEvent.h"
#include "game/spell-trails/HandTrail.h"
#include "game/spell-trails/MagicalTrailToHand.h"
#include "game/spell-trails/MagicalhandTrail.h"
#include "game/spell-trails/TrailHoming.h"
#include "packages/common/timing/LoadTimeHooks.h"
#include "packages/entities/LoadTimeHooks.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input/actions/Base_InputAction_Pose.h"
#include "packages/input/haptics/testing/ScriptedHapticsExecutor.h"
#include "packages/scene/user/UserInfo.h"

namespace SpellTrailTests {

using namespace Engine;
using namespace WildWeave;
using Verrin::Entities::Events::EntityEvents;
using Verrin::Input::InputSource;
using Verrin::Scene::User::UserInfo;

namespace {

// One frame is 0.02 s, so 50 frames make a second; the times below are played in whole frames of
// this length.
constexpr float Dt = 0.02f;

// The raw pose action as far as the rig asks it: which hands are tracked.
class TrackingPose final : public Verrin::Input::Base_InputAction_Pose {
public:
    Verrin::Common::PoseData GetState(InputSource) const override { return {}; }
    // Sources other than the two hands count as tracked. The flags can be changed by a test at
    // will, since the fixture keeps its own pointer to this object.
    bool IsTracked(InputSource source) const override {
        return source == InputSource::LeftHand ? left : source == InputSource::RightHand ? right : true;
    }
    InputSource LastSource() const override { return InputSource::None; }
    bool left = true;
    bool right = true;
};

// Builds a rig with a head and two hands at fixed places, and records what an effect gives back:
// heartbeat events are counted here and haptic pulses are collected by the scripted executor. Each
// test gets a fresh fixture on a reset engine, and runs as flat screen unless it calls Headset().
class SpellTrailTest : public ::testing::Test {
protected:
    void SetUp() override {
        Application::Reset();
        Physics::Reset();
        XRManager::Reset();
        Log::SetEchoToStderr(false);
        Time::SetClock(std::make_shared<ManualClock>());
        // The scene name has to be registered before Boot asks for it; the clock and the load-time
        // hooks are likewise set up ahead of Boot.
        SceneManager::RegisterScene("Level", [](Scene&) {});
        Verrin::Common::RegisterLoadTimeHooks();
        Verrin::Entities::RegisterLoadTimeHooks();
        Application::Boot("Level");

        SceneObject* root = SceneObject::Create("Rig");
        user = std::make_shared<UserInfo>();
        user->SetRootTransform(&root->transform());
        auto hand = [&](InputSource source, Vector3 at) {
            SceneObject* o = SceneObject::Create("Hand", &root->transform());
            o->transform().SetPosition(at);
            // The order of the calls gives the index: hands[0] is the left hand and hands[1] the
            // right, which is how tests move a hand later.
            hands.push_back(o);
            Transform& t = o->transform();
            // One transform serves for all four of the hand's transform arguments, so whichever of
            // them a trail aims at, it ends at the same point.
            return std::make_unique<UserInfo::UserHand>(*user, source, *o, t, t, t, t, nullptr);
        };
        SceneObject* head = SceneObject::Create("Head", &root->transform());
        // Two separate statements, because C++ does not fix the order in which function arguments
        // are evaluated; creating the hands inside the SetReferences call could swap their
        // indices.
        auto leftHand = hand(InputSource::LeftHand, LeftHand);
        auto rightHand = hand(InputSource::RightHand, RightHand);
        user->SetReferences(std::make_unique<UserInfo::UserHead>(*user, *head, nullptr), std::move(leftHand), std::move(rightHand));
        auto container = DI::DiContainer::Create();
        // The rig receives this very instance, so setting pose->left in a test changes what the
        // rig sees.
        container->Bind<Verrin::Input::IInputAction_Pose>().WithId("default/RawPose").FromInstance(pose);
        container->Inject(*user);
        executor = std::make_shared<Verrin::Input::Tests::ScriptedHapticsExecutor>();
        EntityEvents::SubscribeTo<TriggerHeartbeatEvent>(
            Delegate<void(TriggerHeartbeatEvent&)>::FromLambda(this, [this](TriggerHeartbeatEvent&) { ++heartbeats; }));
    }
    void TearDown() override {
        // The listener captures this fixture, so it has to go before the fixture does.
        EntityEvents::ClearListeners<TriggerHeartbeatEvent>();
        Application::Reset();
        Physics::Reset();
        XRManager::Reset();
    }

    // ASSERT_TRUE needs a function returning void, and a failure leaves this helper rather than
    // the test that called it.
    static void Headset() {
        XRManager::AddLoader("Oculus Loader");
        ASSERT_TRUE(XRManager::InitializeLoader());
    }

    // A magic-gain system holding `count` still particles at `at` (world space), with both materials.
    static ParticleSystem* Gain(const char* name, Transform& parent, Vector3 at, int count) {
        SceneObject* o = SceneObject::Create(name, &parent);
        o->transform().SetPosition(at + Vector3(5, 0, 0)); // the system's own place must not matter
        auto* system = o->AddComponent<ParticleSystem>();
        system->main().simulationSpace = ParticleSystemSimulationSpace::World;
        system->main().playOnAwake = false;
        // With emission off, the particle count is exactly what SetParticles puts in, and the
        // tests can compare it with fixed numbers.
        system->emission().enabled = false;
        auto* renderer = o->GetComponent<ParticleSystemRenderer>();
        renderer->SetSharedMaterial(new Material("Particles"));
        renderer->SetTrailMaterial(new Material("Trail"));
        std::vector<Particle> particles(static_cast<std::size_t>(count));
        for (Particle& p : particles) {
            p.position = at;
            p.remainingLifetime = p.startLifetime = 1.0f; // shorter than the flight: only the trail keeps them
        }
        system->SetParticles(particles);
        return system;
    }

    // The effect with `count` particles per hand, starting at `start`, heading first for `target`.
    MagicalTrailToHand* Effect(Vector3 start, Vector3 target, int count = 6) {
        SceneObject* o = SceneObject::Create("Magic Gain");
        // Kept inactive until the particle systems, target, services and seed are in place, so
        // that nothing run on activation meets a half-configured effect. Initiate follows once the
        // object is active.
        o->SetActive(false);
        auto* trail = o->AddComponent<MagicalTrailToHand>();
        trail->_REF_MagicGainParticles_Left = Gain("Left", o->transform(), start, count);
        trail->_REF_MagicGainParticles_Right = Gain("Right", o->transform(), start, count);
        trail->_CONST_target = target;
        trail->SetServices(user, executor);
        trail->SetRandomSeed(7);
        o->SetActive(true);
        trail->Initiate(Color(0.2f, 0.4f, 1.0f, 1.0f));
        // A handle and not a raw pointer, because tests ask it whether the effect has been
        // destroyed.
        effect = o;
        return trail;
    }
    static std::vector<Particle> Particles(ParticleSystem& system) {
        // The vector is sized to the current count before it is filled; the result is a snapshot
        // that does not follow later frames.
        std::vector<Particle> out(static_cast<std::size_t>(system.particleCount()));
        system.GetParticles(out);
        return out;
    }
    static float Farthest(ParticleSystem& system, Vector3 from) {
        // An empty system gives 0, so an upper bound on this value says something about positions
        // when the count is checked too.
        float farthest = 0.0f;
        for (const Particle& p : Particles(system)) farthest = std::max(farthest, Vector3::Distance(p.position, from));
        return farthest;
    }
    // Frames for a time; the seconds played.
    static float For(float seconds) {
        // Adding 0.5 rounds to the nearest frame, so a quotient such as 17.999 for 0.36 s still
        // plays 18 frames. The result is the time really played, which callers add up.
        const int frames = static_cast<int>(seconds / Dt + 0.5f);
        for (int i = 0; i < frames; ++i) FrameLoop::Step(Dt);
        return static_cast<float>(frames) * Dt;
    }
    template <class F>
    static float Until(F condition, float limit) {
        // The condition is checked before each frame, so no time passes if it already holds. The
        // time is also returned when the limit runs out first, which is why callers check the
        // condition again afterwards.
        float played = 0.0f;
        while (!condition() && played < limit) played += For(Dt);
        return played;
    }

    // The hands are 0.6 apart, which the tests use to tell which hand a set of particles is
    // heading for.
    static constexpr Vector3 LeftHand{-0.3f, 1.0f, 0.5f};
    static constexpr Vector3 RightHand{0.3f, 1.0f, 0.5f};
    std::shared_ptr<UserInfo> user;
    std::shared_ptr<TrackingPose> pose = std::make_shared<TrackingPose>();
    std::shared_ptr<Verrin::Input::Tests::ScriptedHapticsExecutor> executor;
    std::vector<SceneObject*> hands;
    Handle<SceneObject> effect;
    int heartbeats = 0;
};

} // namespace

// Checks both ends of the schedule, the slide between them and the instant jump.
TEST(TrailHomingTest, TheGoalHoldsThenSlidesOntoTheHand) {
    const Vector3 target(0, 3, 0), hand(1, 1, 0);
    struct Case {
        float elapsed, transition;
        Vector3 expected;
    };
    // The delay is 0.5 throughout. Elapsed 1.0 is halfway through the slide, (1.0 - 0.5) / 1.0 =
    // 0.5, hence the midpoint (0.5, 2, 0). Elapsed 2.0 is past the end and clamps to the hand.
    // With a transition of 0 the goal is still the target at 0.4 and already the hand at 0.5.
    for (const Case& c : {Case{0.0f, 1.0f, target}, Case{0.49f, 1.0f, target}, Case{1.0f, 1.0f, Vector3(0.5f, 2.0f, 0.0f)},
                          Case{2.0f, 1.0f, hand}, Case{0.5f, 0.0f, hand}, Case{0.4f, 0.0f, target}})
        EXPECT_LT(Vector3::Distance(TrailHoming::Goal(target, hand, c.elapsed, 0.5f, c.transition), c.expected), 1e-5f)
            << "elapsed " << c.elapsed << ", transition " << c.transition;
}

// One generator runs through the whole test, so adding or removing a draw changes the values that
// later checks see.
TEST(TrailHomingTest, AStepIsBoundedByItsFactorAndNeverOvershoots) {
    RandomGenerator random(3);
    // Far: the whole frame's step, straight on but for the 0.02 wobble.
    const Vector3 far = TrailHoming::Step(Vector3::zero(), Vector3(10, 0, 0), 0.1f, 2.0f, random);
    // The bound is 0.1 s x 2.0 = 0.2. That is a fiftieth of the way to a goal 10 away, so a
    // sideways wobble of up to 0.02 shows as about 0.0004 here.
    EXPECT_NEAR(far.magnitude(), 0.2f, 1e-4f);
    EXPECT_LT(std::abs(far.y) + std::abs(far.z), 0.02f);
    // Near: it lands on the goal, the wobble shrunk with the distance (0.05 away: at most 0.002).
    for (int i = 0; i < 50; ++i) {
        // The allowed step of 0.2 exceeds the 0.05 left, so MoveTowards stops on the wobbled goal
        // itself and what remains is the wobble.
        const Vector3 near = TrailHoming::Step(Vector3(0.05f, 0, 0), Vector3::zero(), 0.1f, 2.0f, random);
        EXPECT_LE(near.magnitude(), 0.002f + 1e-6f);
    }
    for (int i = 0; i < 200; ++i) {
        // The bounds are 0.85 - 0.4 and 0.85 + 0.4.
        const float speed = TrailHoming::RandomSpeed(random);
        EXPECT_GE(speed, 0.45f);
        EXPECT_LE(speed, 1.25f);
        EXPECT_LE(TrailHoming::InsideUnitSphere(random).sqrMagnitude(), 1.0f);
    }
}

// Follows one effect from start to end on a single timeline: `since` adds up the seconds played,
// and the reward, the fade and the destruction are checked against it.
TEST_F(SpellTrailTest, TheMagicFliesIntoBothHandsWithOneRewardAndTheEffectGoesAfterFiveSeconds) {
    Headset();
    MagicalTrailToHand* trail = Effect(Vector3(0, 1, 2), Vector3(0, 1.5f, 1.5f));
    ParticleSystem* left = trail->_REF_MagicGainParticles_Left.Get();
    ParticleSystem* right = trail->_REF_MagicGainParticles_Right.Get();
    EXPECT_EQ(trail->trailMaterial(true)->GetColor("_TintColor"), Color(0.2f, 0.4f, 1.0f, 1.0f));
    EXPECT_EQ(left->sceneObject().GetComponent<ParticleSystemRenderer>()->material()->GetColor("_TintColor"),
              Color(0.2f, 0.4f, 1.0f, 1.0f));
    EXPECT_NE(trail->trailMaterial(true), trail->trailMaterial(false)) << "each hand's trail has its own copy";

    // The first frame lets the effect take up its particles: 6 for each of two tracked hands make
    // 12.
    float since = For(Dt);
    ASSERT_TRUE(trail->hasInitialized());
    ASSERT_EQ(trail->particles().size(), 12u);
    // This reaches 0.38 s, just short of the reward at 0.4 s; the next stretch reaches 0.44 s,
    // just past it.
    since += For(0.36f);
    EXPECT_EQ(heartbeats, 0);
    EXPECT_TRUE(executor->pulses.empty());
    since += For(0.06f);
    EXPECT_EQ(heartbeats, 1) << "0.4 s after the flight began";
    ASSERT_EQ(executor->pulses.size(), 2u);
    for (const auto& pulse : executor->pulses) {
        EXPECT_FLOAT_EQ(pulse.seconds, 0.7f);
        EXPECT_FLOAT_EQ(pulse.amplitude, 1.0f);
    }
    EXPECT_EQ(executor->pulses[0].source, InputSource::LeftHand);
    EXPECT_EQ(executor->pulses[1].source, InputSource::RightHand);

    // Outliving their own lifetime of 1 s, the particles close in on their own hands, then die in the fade.
    const float leftStart = Farthest(*left, LeftHand);
    since += For(1.0f);
    EXPECT_EQ(left->particleCount(), 6);
    EXPECT_EQ(right->particleCount(), 6);
    EXPECT_LT(Farthest(*left, LeftHand), leftStart);
    // Every right-hand particle has to be nearer to its hand than the 0.6 between the hands.
    EXPECT_LT(Farthest(*right, RightHand), Vector3::Distance(RightHand, LeftHand)) << "the right set heads right";
    // The time waited is added too; otherwise the checks near 5 s would come at the wrong moment.
    since += Until([&] { return left->particleCount() == 0 && right->particleCount() == 0; }, 3.0f);
    EXPECT_EQ(left->particleCount() + right->particleCount(), 0);
    EXPECT_TRUE(trail->hasFadedOut());
    EXPECT_NEAR(trail->trailMaterial(false)->GetColor("_TintColor").a, 0.0f, 1e-4f);
    // Still one heartbeat and two pulses: the later arrivals and the fade must not repeat the
    // reward.
    EXPECT_EQ(heartbeats, 1);
    EXPECT_EQ(executor->pulses.size(), 2u);

    // The fade must be over before 4.9 s, or the remainder below would be negative, play no frames
    // and leave the next check at a later time than it states.
    ASSERT_LT(since, 4.9f);
    since += For(4.9f - since);
    ASSERT_NE(effect.Get(), nullptr) << "still there at 4.9 s";
    // Taken while the effect still exists, because `trail` must not be used once it is destroyed.
    // The next 0.2 s carry the timeline from 4.9 s to 5.1 s, across the end.
    const Handle<Material> copy = trail->trailMaterial(true);
    For(0.2f);
    EXPECT_EQ(effect.Get(), nullptr) << "gone 5 s after the flight began";
    EXPECT_EQ(copy.Get(), nullptr) << "the trail-material copies go with the effect";
}

// Separates being near the hand from being done: a meeting inside the flight window does not
// count, and the particle must go on following the hand.
TEST_F(SpellTrailTest, ATrailAtItsHandEarlyKeepsFollowingItUntilTheWindowEnds) {
    Headset();
    // With the left hand untracked and one particle per system, a single particle flies, so index
    // 0 is the right hand's.
    pose->left = false;
    const Vector3 room(0, 1.5f, 1.5f);
    // Start and first target are the same point, which leaves a short way to the particle's own
    // random target.
    MagicalTrailToHand* trail = Effect(room, room, 1);
    ParticleSystem* right = trail->_REF_MagicGainParticles_Right.Get();
    For(Dt);
    ASSERT_EQ(trail->particles().size(), 1u);
    // The hand waits where the trail heads first: the particle is there well before 1.5 s.
    const Vector3 meet = trail->particles()[0]._generatedTarget;
    hands[1]->transform().SetPosition(meet);
    // 0.02 + 1.2 = 1.22 s, inside the window of 1.5 s.
    For(1.2f);
    EXPECT_LT(Farthest(*right, meet), 0.01f);
    EXPECT_FALSE(trail->particles()[0]._IsDone);
    EXPECT_FALSE(trail->hasFadedOut());
    // The hand moves off: the trail goes with it instead of stopping where they met.
    const Vector3 moved = meet + Vector3(0.0f, 0.0f, 0.3f);
    hands[1]->transform().SetPosition(moved);
    // 1.42 s in all, still inside the window. The hand has moved 0.3, so more than 0.1 from the
    // old meeting point shows that the particle went along.
    For(0.2f);
    EXPECT_FALSE(trail->particles()[0]._IsDone);
    EXPECT_GT(Farthest(*right, meet), 0.1f);
    Until([&] { return trail->particles()[0]._IsDone; }, 2.0f);
    ASSERT_TRUE(trail->particles()[0]._IsDone);
    EXPECT_TRUE(trail->hasFadedOut());
    // The particle has to end at the hand's new place; the extra 1e-4 allows for rounding.
    EXPECT_LT(Farthest(*right, moved), 0.01f + 1e-4f);
}

// Twenty particles per hand start at their first target, so that several come close to a hand in
// the same frame, each of them able to trigger the fade.
TEST_F(SpellTrailTest, ManyArrivalsInOneFrameStartOneFade) {
    Headset();
    MagicalTrailToHand* trail = Effect(Vector3(0, 1.2f, 1.0f), Vector3(0, 1.2f, 1.0f), 20);
    ParticleSystem* left = trail->_REF_MagicGainParticles_Left.Get();
    For(Dt);
    ASSERT_EQ(trail->particles().size(), 40u);
    Until([&] { return trail->hasFadedOut(); }, 3.0f);
    ASSERT_TRUE(trail->hasFadedOut());
    int near = 0;
    // The comparison adds 1 for each particle within the fade's distance and 0 for the others.
    for (const Particle& p : Particles(*left)) near += Vector3::Distance(p.position, LeftHand) < MagicalTrailToHand::FadeDistance;
    // Without at least two such particles the tween count below would not show that simultaneous
    // arrivals share a fade.
    EXPECT_GT(near, 1) << "several reached the fade's distance together";
    // Two hands with two materials each make 4 tweens; a second fade running beside the first
    // would raise the number.
    EXPECT_EQ(TweenManager::ActiveCount(), 4) << "one fade: both systems' materials and both trail copies";
    For(0.1f);
    // Asked again 0.1 s later, to catch a fade started by particles that arrive after the first
    // ones.
    EXPECT_EQ(TweenManager::ActiveCount(), 4);
    Until([&] { return left->particleCount() == 0; }, 1.0f);
    EXPECT_EQ(left->particleCount() + trail->_REF_MagicGainParticles_Right->particleCount(), 0);
    EXPECT_EQ(TweenManager::ActiveCount(), 0);
}

// The left particles have no hand to fly to: they stay out of the flight, yet remain visible until
// the whole effect is destroyed.
TEST_F(SpellTrailTest, OnlyTheRightHandTrackedLeavesTheLeftParticlesInPlaceUntilTheEffectGoes) {
    Headset();
    pose->left = false;
    const Vector3 start(0, 1, 2);
    MagicalTrailToHand* trail = Effect(start, Vector3(0, 1.5f, 1.5f));
    ParticleSystem* left = trail->_REF_MagicGainParticles_Left.Get();
    For(Dt);
    // Both systems hold 6 particles, but the right-hand ones alone are taken up.
    ASSERT_EQ(trail->particles().size(), 6u);
    for (const auto& t : trail->particles()) EXPECT_FALSE(t._IsLeftHand);
    // Three seconds is well past the particles' own lifetime of 1 s and long enough for the right
    // set to arrive and fade.
    For(3.0f);
    EXPECT_EQ(left->particleCount(), 6) << "kept alive, past their own lifetime";
    EXPECT_LT(Farthest(*left, start), 1e-4f) << "and where they were";
    EXPECT_EQ(trail->_REF_MagicGainParticles_Right->particleCount(), 0);
    // The handle is made while the system exists; after 3.02 + 2.1 = 5.12 s the raw pointer would
    // dangle.
    const Handle<ParticleSystem> leftHandle(left);
    For(2.1f);
    EXPECT_EQ(leftHandle.Get(), nullptr) << "they vanish with the effect";
}

// Headset() is deliberately not called here, which is what makes this the flat-screen case.
TEST_F(SpellTrailTest, OnTheFlatScreenBothSetsFlyToTheRightPalmAndNoRigMeansNoFlight) {
    MagicalTrailToHand* trail = Effect(Vector3(0, 1, 2), Vector3(0, 1.5f, 1.5f));
    For(Dt);
    ASSERT_EQ(trail->particles().size(), 12u);
    for (const auto& t : trail->particles()) EXPECT_EQ(t._REF_Hand, MagicalTrailToHand::TrailHand::RightPalm);
    // Measured from the right hand although these are the left system's particles, because both
    // sets share one goal here.
    const float start = Farthest(*trail->_REF_MagicGainParticles_Left, RightHand);
    For(1.4f);
    EXPECT_LT(Farthest(*trail->_REF_MagicGainParticles_Left, RightHand), start * 0.5f);

    // The next effect is handed an empty rig pointer. It must still initialise and give its
    // reward, with no particles in flight.
    user.reset();
    MagicalTrailToHand* alone = Effect(Vector3(0, 1, 2), Vector3(0, 1.5f, 1.5f));
    For(1.0f);
    EXPECT_TRUE(alone->hasInitialized());
    EXPECT_TRUE(alone->particles().empty());
    // One heartbeat comes from the first effect, which played 1.42 s, and one from this effect,
    // whose 1 s also passes the 0.4 s mark.
    EXPECT_EQ(heartbeats, 2) << "the reward still plays";
}

// Initiate alone does not start the flight: with no particles in either system the effect stays
// uninitialised and gives no reward.
TEST_F(SpellTrailTest, AnEffectWithoutParticlesWaitsForThem) {
    Headset();
    MagicalTrailToHand* trail = Effect(Vector3(0, 1, 2), Vector3(0, 1.5f, 1.5f), 0);
    For(1.0f);
    EXPECT_FALSE(trail->hasInitialized());
    EXPECT_EQ(heartbeats, 0);
    // Emit adds particles directly, although the helper switched automatic emission off. Three on
    // the left and none on the right make the 3 expected below.
    trail->_REF_MagicGainParticles_Left->Emit(3);
    For(Dt);
    EXPECT_TRUE(trail->hasInitialized());
    EXPECT_EQ(trail->particles().size(), 3u);
}

// Runs both single-object trails against one hand. They are given its transform directly, so
// neither the rig nor the tracking flags play a part.
TEST_F(SpellTrailTest, TheSingleObjectTrailsReachTheirHandAndDestroyThemselves) {
    SceneObject* hand = SceneObject::Create("Hand");
    hand->transform().SetPosition({0.3f, 1.0f, 0.5f});
    SceneObject* magical = SceneObject::Create("Magical Trail");
    magical->transform().SetPosition({0, 1, 2});
    auto* flying = magical->AddComponent<MagicalhandTrail>();
    flying->_CONST_target = Vector3(0, 1.2f, 1.2f);
    // A fixed seed makes the random target and speed the same on each run.
    flying->SetRandomSeed(5);
    SceneObject* straight = SceneObject::Create("Hand Trail");
    straight->transform().SetPosition({0.3f, 1.0f, 1.5f});
    auto* handTrail = straight->AddComponent<HandTrail>();
    handTrail->SetRandomSeed(5);
    // Handles are taken up front, because the raw pointers must not be read once the trails have
    // destroyed their objects.
    const Handle<SceneObject> magicalHandle(magical), straightHandle(straight);

    For(0.5f);
    EXPECT_EQ(Vector3::Distance(magical->transform().position(), Vector3(0, 1, 2)), 0.0f) << "waits for Initiate";
    // The straight trail starts exactly 1.0 from the hand along z, which makes the distance left
    // after 0.4 s easy to work out.
    handTrail->Initiate(hand->transform());
    For(0.4f);
    // The straight trail: 1.1 m/s.
    EXPECT_NEAR(Vector3::Distance(straight->transform().position(), hand->transform().position()), 1.0f - 0.44f, 0.03f);
    flying->Initiate(hand->transform());
    // The random offset lies in the unit sphere, so the generated target is at most 1.0 from the
    // configured one.
    EXPECT_LT(Vector3::Distance(flying->generatedTarget(), flying->_CONST_target), 1.0f + 1e-5f);
    // It rests on the room point on its way; meeting it early is not arriving.
    hand->transform().SetPosition(flying->generatedTarget());
    For(0.4f);
    EXPECT_NE(magicalHandle.Get(), nullptr);
    // 0.4 + 0.9 = 1.3 s since Initiate, short of the default delay of 0.5 plus transition of 1.0.
    // Room point and hand coincide, so the goal has stayed in one place, and time alone holds back
    // the arrival.
    For(0.9f);
    EXPECT_NE(magicalHandle.Get(), nullptr) << "not before the trail follows the hand";
    // With the hand back at its first place, both trails have to turn towards it and finish there.
    hand->transform().SetPosition({0.3f, 1.0f, 0.5f});
    Until([&] { return magicalHandle.Get() == nullptr && straightHandle.Get() == nullptr; }, 6.0f);
    EXPECT_EQ(magicalHandle.Get(), nullptr);
    EXPECT_EQ(straightHandle.Get(), nullptr);

    // A hand that goes takes its trails with it.
    SceneObject* other = SceneObject::Create("Other Hand");
    SceneObject* orphan = SceneObject::Create("Orphan");
    orphan->transform().SetPosition({0, 5, 0});
    // Both kinds of trail sit on the same object, so its destruction ends them together.
    orphan->AddComponent<HandTrail>()->Initiate(other->transform());
    orphan->AddComponent<MagicalhandTrail>()->Initiate(other->transform());
    const Handle<SceneObject> orphanHandle(orphan);
    // The first stretch flies with the hand alive and is too short to arrive; the object may
    // vanish only after the hand is destroyed.
    For(0.1f);
    Object::Destroy(other);
    For(0.1f);
    EXPECT_EQ(orphanHandle.Get(), nullptr);
}

} // namespace SpellTrailTests
