// The default cast's rules in the booted game, by its shipped settings and cluster template, casting
// directly or by the flat-screen event: what casts nothing, the hand-over of particles, the other
// hand's regeneration, boosters, the slots' warm-ups and the flat-screen steering's view angle.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "apps/wild-weave/composition/GameDataAssets.h"
#include "apps/wild-weave/composition/tests/magic/HeldMagicBoot.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Ray.h"
#include "game/entities/AudioClipComponents.h"
#include "game/courtyard/MagicEffectCastComponent.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/HandThrownByComponent.h"
#include "game/magic/MagicThrownEvent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities-spawning/EntitySpawnedEvent.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/input/haptics/testing/RecordingHapticAction.h"
#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"

namespace WildWeaveEffectCastTests {

using namespace HeldMagicBootTest;

namespace {

using Verrin::Entities::Entity;
using WildWeave::MagicThrowType;
using WildWeave::WildWeaveParticleCluster;
using WildWeave::WildWeaveSettings;

// Each test calls Boot() first, because the helpers read the held particles, the cast and the
// amounts that only a booted game has. A test then places held particles with HoldAt, throws with
// Fire or an event, and compares the recorded casts, the held particles and the cluster in the
// hand's slot.
class EffectCastTest : public HeldMagicBoot {
public:
    using HeldMagicBoot::Gather;

protected:
    // The listener added in Boot captures this fixture, so it has to go before the fixture does;
    // otherwise a spawn in a later test would call into a destroyed object.
    void TearDown() override {
        Verrin::Entities::Events::EntityEvents::ClearListeners<Verrin::Entities::Spawning::EntitySpawnedEvent>();
        HeldMagicBoot::TearDown();
    }
    // Boots the game and records the sounds spawned from now on.
    void Boot() {
        BootHeadset();
        // Kept so that the booster test can tell by pointer that these very settings come back.
        defaults = behavior->GetSettings();
        throwAmount = Settings().CastParticlesAmountOnSingleThrow();
        Verrin::Entities::Events::EntityEvents::SubscribeTo<Verrin::Entities::Spawning::EntitySpawnedEvent>(
            Engine::Delegate<void(Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity)>::FromLambda(
                this, [this](Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity spawned) {
                    WildWeave::AudioClipComponent clip;
                    // Only spawned entities that carry a clip count, so clusters and other spawns
                    // leave the number alone.
                    if (spawned.TryGet(clip) && clip.AudioClip) ++sounds;
                }));
    }
    // The shipped settings' file with some fields changed, as settings of their own.
    static WildWeaveSettings* ShippedSettingsWith(const std::string& name, const nlohmann::json& changes) {
        std::ifstream in(WildWeave::GameDataAssets::DefaultFolder() / "magic" / "wild-weave-settings.json");
        nlohmann::json fields = nlohmann::json::parse(in);
        // A JSON merge patch replaces the named fields and keeps the others, so a caller lists
        // only what differs from the shipped file.
        fields.merge_patch(changes);
        // The caller owns the result and has to destroy it, as the booster test does at its end.
        auto* settings = new WildWeaveSettings(name);
        from_json(fields, *settings);
        return settings;
    }
    // Adds `count` still held particles at a point.
    void HoldAt(Vector3 point, int count) {
        // SetParticles below writes the whole list, so the particles already held are read first
        // and written back with the new ones. Calling HoldAt twice therefore adds up, and a test
        // that needs an exact number clears first.
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(Held()->particleCount()));
        Held()->GetParticles(particles);
        for (int i = 0; i < count; ++i) {
            Engine::Particle p;
            p.position = point;
            // 100 s outlasts the time the tests step through, so held particles vanish only when
            // something takes or clears them.
            p.remainingLifetime = p.startLifetime = 100.0f;
            particles.push_back(p);
        }
        Held()->SetParticles(particles);
    }
    // Counts the held particles strictly inside `radius` of the point, which tells one hand's
    // particles from the other's where particleCount() gives only the sum.
    int HeldNear(Vector3 point, float radius = 0.05f) const {
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(Held()->particleCount()));
        Held()->GetParticles(particles);
        int n = 0;
        for (const Engine::Particle& p : particles) n += Vector3::Distance(p.position, point) < radius ? 1 : 0;
        return n;
    }
    // A throw of the shipped amount (or `count`) from the right hand's rest point, straight ahead unless told otherwise.
    void Fire(MagicThrowType type = MagicThrowType::RightHand, Vector3 direction = {0.0f, 0.0f, 5.0f}, int count = -1) {
        // The speed is the direction's own length, so the default throw flies at 5 and a zero
        // direction also has zero speed. A default argument cannot name a member, hence the
        // negative count standing for throwAmount.
        cast->FireProjectile(RightRest, direction, direction.magnitude(), defaults->OnCastingHandToParticleRadius(),
                             count < 0 ? throwAmount : count, type);
    }
    // Null while no right cluster is kept, including after a throw that found no particle to take,
    // so tests check it before using it.
    WildWeaveParticleCluster* Right() const { return cast->LastMagicParticleClusterRight(); }
    std::vector<Engine::Particle> ClusterParticles(const WildWeaveParticleCluster& cluster) const {
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(cluster.GetLoopingParticles()->particleCount()));
        cluster.GetLoopingParticles()->GetParticles(particles);
        return particles;
    }
    // Direction `degrees` away from the direction toward the head, seen from the right hand's rest point.
    Vector3 AwayFromHead(float degrees) const {
        const Vector3 toHead = user->Head()->Transform().position() - RightRest;
        // The axis is perpendicular to the line toward the head, so turning about it by `degrees`
        // opens exactly that angle: 0 points straight at the head, 90 at a right angle to it. The
        // result is scaled to length 5, like Fire's default, so that the cases differ in direction
        // alone.
        const Vector3 axis = Vector3::Cross(toHead, Vector3::right()).normalized();
        return (Quaternion::AngleAxis(degrees, axis) * toHead).normalized() * 5.0f;
    }

    WildWeaveSettings* defaults = nullptr;
    int throwAmount = 0;
    // Runs on from Boot and is never reset, so tests compare two readings instead of expecting an
    // absolute number.
    int sounds = 0;
};

// The 70 and 90 degree cases bracket the angle at which a throw stops counting as aimed at the
// head; the exact limit is not pinned here.
TEST_F(EffectCastTest, ThrowsThatCastNothing_AndOneThatDoes) {
    struct Case {
        const char* name;
        std::function<void(EffectCastTest&)> before;
        Vector3 direction;
        bool casts;
    };
    Boot();
    // Built after Boot because AwayFromHead needs the user's head in place.
    const Case cases[] = {
        {"within the cast delay after a gather", [](EffectCastTest& t) { t.Gather(InputSource::RightHand); }, {0, 0, 5}, false},
        {"straight at the head", nullptr, AwayFromHead(0.0f), false},
        {"70 degrees from the head", nullptr, AwayFromHead(70.0f), false},
        {"90 degrees from the head", nullptr, AwayFromHead(90.0f), true},
        {"no direction", nullptr, Vector3::zero(), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Held()->Clear();
        casts.clear();
        HoldAt(RightRest, throwAmount);
        if (c.before) c.before(*this);
        // Read after `before` has run, since a gather may itself change how many particles are
        // held. In the casting case nothing runs before, so throwAmount are held and none may
        // remain.
        const int held = Held()->particleCount();
        Fire(MagicThrowType::RightHand, c.direction);
        Frame();
        EXPECT_EQ(Count(WildWeavePower::WildWeave), c.casts ? 1 : 0);
        EXPECT_EQ(Held()->particleCount(), c.casts ? held - throwAmount : held);
        // Lets the delay started by the gather in the first case run out, so that the later cases
        // are refused for their direction and not for the delay.
        For(0.6f);
    }
}

// Without held particles near the hand the cluster is spawned and ends at once: the cast is heard,
// and nothing else follows.
TEST_F(EffectCastTest, AThrowThatTakesNoParticleIsHeardButLeavesNothing) {
    Boot();
    // The only held particles are at the other hand, so the throw from the right one finds nothing
    // within its radius.
    HoldAt(LeftRest, 20);
    const int soundsBefore = sounds;
    Fire();
    // Read before any frame runs, which separates the sound of the cast from a hit sound that a
    // later frame could add.
    const int soundsOfTheCast = sounds;
    EXPECT_EQ(Right(), nullptr) << "no slot keeps it";
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 1);
    EXPECT_EQ(soundsOfTheCast - soundsBefore, Settings().CastingAudioAsset() != nullptr ? 1 : 0) << "heard, as the settings say";
    Frame();
    EXPECT_EQ(HeldNear(LeftRest), 20) << "the other hand's particles stay";
    EXPECT_EQ(sounds, soundsOfTheCast) << "no hit follows";
    // The search may still return cluster objects, so the check is that none of them has a living
    // entity.
    for (WildWeaveParticleCluster* cluster : Engine::FindObjectsOfType<WildWeaveParticleCluster>())
        EXPECT_TRUE(cluster->Entity().IsNull() || cluster->Entity().IsDestroyed());
}

// At most the asked count leaves; those past the throw amount live only 0.1 to 0.3 s.
TEST_F(EffectCastTest, TheHandOverTakesAtMostTheCountAndShortensTheSurplus) {
    Boot();
    const struct {
        const char* name;
        int count;     // asked
        int leftHeld;  // of the throw amount and 10 more held
        int shortLived;
    } cases[] = {
        {"the throw amount", throwAmount, 10, 0},
        {"10 past it", throwAmount + 10, 0, 10},
        {"5", 5, throwAmount + 5, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Held()->Clear();
        HoldAt(RightRest, throwAmount + 10);
        Fire(MagicThrowType::RightHand, {0.0f, 0.0f, 5.0f}, c.count);
        ASSERT_NE(Right(), nullptr);
        int shortLived = 0;
        int alive = 0;
        for (const Engine::Particle& p : ClusterParticles(*Right())) {
            // The cluster's list can contain particles with no lifetime left; they are not part of
            // what was handed over.
            if (p.remainingLifetime <= 0.0f) continue;
            ++alive;
            if (p.remainingLifetime <= 0.3f) {
                ++shortLived;
                EXPECT_GE(p.remainingLifetime, 0.1f);
            }
        }
        EXPECT_EQ(alive, c.count);
        EXPECT_EQ(shortLived, c.shortLived);
        Frame();
        EXPECT_EQ(Held()->particleCount(), c.leftHeld);
        For(0.6f);
    }
}

TEST_F(EffectCastTest, AOneHandCastRegeneratesHalfOfWhatTheOtherHandHolds) {
    Boot();
    HoldAt(RightRest, throwAmount);
    HoldAt(LeftRest, 5);
    // The regeneration goes by the cast's per-hand counters, not by the particles just placed, so
    // the counters need frames to catch up before the throw.
    Frames(2);  // the counters see them
    ASSERT_EQ(cast->ParticleCountLeft(), 5);
    Fire();
    Frame();
    // Half of 5 is 2.5, which comes to 2 whole particles, so 5 + 2 = 7. The wider radius leaves
    // room for new particles that are not exactly at the rest point.
    EXPECT_EQ(HeldNear(LeftRest, 0.1f), 7) << "5 seen gives 2 more";
    // The total equals the left hand's number, so nothing is left or regrown at the right hand.
    EXPECT_EQ(Held()->particleCount(), 7) << "the thrown particles do not come back";
    ASSERT_NE(Right(), nullptr);
    EXPECT_EQ(Right()->Entity().Get<WildWeave::HandThrownByComponent>().HandThrownBy, InputSource::RightHand);
}

TEST_F(EffectCastTest, TheLastCastABoosterAllowsRevertsToTheDefaultLook_ATwoHandCastCountingOnce) {
    Boot();
    WildWeaveSettings* booster = ShippedSettingsWith(
        "Booster", {{"_maxCastPerBooster", 5}, {"_particleDefaultColor", {{"r", 1.0}, {"g", 0.5}, {"b", 0.0}, {"a", 1.0}}}});
    behavior->SetBoosterForcePushSettings(booster, false);
    // Four throws against a limit of five. If the two-handed one counted twice, the counter would
    // already reach five here and the booster would end one throw early.
    const MagicThrowType throws[] = {MagicThrowType::Both, MagicThrowType::RightHand, MagicThrowType::LeftHand,
                                     MagicThrowType::RightHand};
    for (MagicThrowType type : throws) {
        HoldAt(RightRest, throwAmount);
        Fire(type);
        ASSERT_NE(cast->LastMagicParticleClusterRight() != nullptr ? cast->LastMagicParticleClusterRight()
                                                                   : cast->LastMagicParticleClusterLeft(),
                  nullptr);
        // A two-handed throw is read from the right slot; only a left-hand throw has its cluster
        // in the left one.
        const WildWeaveParticleCluster* cluster = type == MagicThrowType::LeftHand ? cast->LastMagicParticleClusterLeft() : Right();
        EXPECT_EQ(cluster->Entity().Get<WildWeave::MagicEffectCastComponent>().WildWeaveSettings.Get(), booster);
        For(0.1f);
    }
    EXPECT_EQ(cast->BoosterEffectUsageCounter(), 4);
    EXPECT_EQ(behavior->GetSettings(), booster);
    HoldAt(RightRest, throwAmount);
    Fire();
    // Checked without a frame in between: the fifth cast itself puts the default settings back and
    // resets the counter.
    EXPECT_EQ(behavior->GetSettings(), defaults) << "the fifth cast";
    EXPECT_EQ(cast->BoosterEffectUsageCounter(), 0);
    HoldAt(RightRest, throwAmount);
    Fire();
    EXPECT_FALSE(Right()->Entity().Has<WildWeave::MagicEffectCastComponent>()) << "the default look tags nothing";
    Engine::Object::DestroyImmediate(booster);
}

// A fresh right cluster waits out its warm-up; the left one, older, is steered meanwhile.
TEST_F(EffectCastTest, TheRightSlotsWarmUpDoesNotHoldTheLeftClusterBack) {
    Boot();
    PutTheRingAway();
    HoldAt(RightRest, 2 * throwAmount);
    Fire(MagicThrowType::LeftHand);
    WildWeaveParticleCluster* left = cast->LastMagicParticleClusterLeft();
    ASSERT_NE(left, nullptr);
    // Ages the left cluster past its warm-up before the right one is thrown. The right one is
    // still waiting after 0.1 s but steered by 0.3 s, so 0.3 s is enough for the left as well.
    For(0.3f);
    // Both hands close, so the warm-up is the only thing that keeps the right cluster from being
    // steered.
    Close(InputSource::LeftHand, true);
    Close(InputSource::RightHand, true);
    Frame();
    Fire(MagicThrowType::RightHand);
    ASSERT_NE(Right(), nullptr);
    // Steering turns the default colour's red towards the controlled colour's.
    ASSERT_GT(Settings().ParticleControlledColor().r, Settings().ParticleDefaultColor().r + 0.5f);
    const float leftBefore = cast->SteeringColorLeft().r;
    const float rightBefore = cast->SteeringColorRight().r;
    Frames(5);  // 0.1 s: the right slot still warms up
    EXPECT_GT(cast->SteeringColorLeft().r, leftBefore + 0.2f) << "the left cluster is steered";
    // Exact equality is meant, as a slot that is warming up must not touch its colour at all.
    EXPECT_EQ(cast->SteeringColorRight().r, rightBefore) << "the right one is not yet";
    EXPECT_EQ(Count(WildWeavePower::Guide), 5) << "one per frame, for the left cluster alone";
    Frames(10);
    EXPECT_GT(cast->SteeringColorRight().r, rightBefore);
}

// Flat-screen steering needs the right cluster within 30 degrees of the view, seen from 0.5 m behind the head.
TEST_F(EffectCastTest, TheGuideInteractionSelectsTheRightClusterOnlyWithinTheViewAngle) {
    Boot();
    auto* guide = cast->GuideInteraction();
    ASSERT_NE(guide, nullptr) << "made once the rig loaded";
    Verrin::Interaction::Indirect::EmptyIndirectInteractionHandler handler;
    Entity target;
    std::string label;
    EXPECT_FALSE(guide->TryGetCustomSelectedEntity(handler, target, label)) << "nothing cast yet";

    HoldAt(RightRest, throwAmount);
    Fire();
    Frame();
    ASSERT_NE(Right(), nullptr);
    const Vector3 head = user->Head()->Transform().position();
    const Vector3 forward = user->Head()->Transform().forward();
    for (const auto& [degrees, selectable] : {std::pair{25.0f, true}, std::pair{35.0f, false}}) {
        SCOPED_TRACE(degrees);
        const Vector3 from = head - forward * 0.5f;
        // Puts the cluster 2 m from the point behind the head. The 25 degree case also proves
        // where the angle is measured: with a level view it lies about 1.31 m ahead of the head
        // and 0.85 m aside, which is nearly 33 degrees from the head itself and would be refused
        // there.
        Right()->FirstParticleFollower()->transform().SetPosition(from + Quaternion::AngleAxis(degrees, Vector3::up()) * forward * 2.0f);
        EXPECT_EQ(guide->TryGetCustomSelectedEntity(handler, target, label), selectable);
        // The refused case runs second, with `target` still holding the cluster from the first, so
        // the call has to reset it to Null and not just return false.
        EXPECT_EQ(target, selectable ? Right()->Entity() : Entity::Null);
        EXPECT_EQ(label, selectable ? "Guide" : "");
    }
    auto inputType = Verrin::Interaction::Indirect::InteractionInputType::Press;
    guide->StartInteraction(target, handler, {}, inputType);
    EXPECT_TRUE(cast->DesktopGuidingActive());
    // The input type is passed by reference, and starting the guide turns the press into a hold.
    EXPECT_EQ(inputType, Verrin::Interaction::Indirect::InteractionInputType::Hold);
    auto reason = Verrin::Interaction::Indirect::InteractionStopReason{};
    guide->StopInteraction(target, handler, reason);
    EXPECT_FALSE(cast->DesktopGuidingActive());
    EXPECT_THROW(guide->IsValidForReachSelection(target, handler, Engine::Ray(), label), Engine::NotSupportedException);
}

TEST_F(EffectCastTest, OnlyASuccessfulFlatScreenWildWeaveCastFires) {
    struct Case {
        WildWeavePower power;
        bool successful;
        bool casts;
    };
    Boot();
    // The casting case has to stay last: recorded casts and the right slot are not cleared between
    // rounds, so a cast made earlier would show up in the cases that expect none.
    for (const Case c : {Case{WildWeavePower::Gather, true, false}, Case{WildWeavePower::WildWeave, false, false},
                         Case{WildWeavePower::WildWeave, true, true}}) {
        SCOPED_TRACE(static_cast<int>(c.power) * 10 + c.successful);
        const Vector3 origin(0.0f, 1.2f, 0.6f);
        WildWeave::DesktopMagicThrownEvent thrown{c.power, Verrin::Common::RayData(origin, Vector3(0.0f, 0.0f, 4.0f)), c.successful};
        // Goes through the event on the user's entity instead of FireProjectile, so the listener's
        // own checks of power and success are what is tested.
        entities->User.Event(thrown).Invoke();
        EXPECT_EQ(Count(WildWeavePower::WildWeave), c.casts ? 1 : 0);
        EXPECT_EQ(Right() != nullptr, c.casts);
        Frame();
        EXPECT_EQ(Held()->particleCount(), 0) << "what was made at the origin left with the cast";
    }
}

} // namespace

namespace {

// A pooled cluster launched again by a scaled-up user starts from the template's noise, not the last launch's.
TEST_F(EffectCastTest, ALaunchScalesTheNoiseOfAPooledClusterOnlyOnce) {
    Boot();
    // Any scale other than 1 would do. With 2, a noise scaled once gives 0.5 * 2 = 1.0, while a
    // second launch building on the first would give 2.0.
    user->SetScale(2.0f);
    // The shipped cluster template keeps the particle system's own noise frequency.
    const float templateFrequency = 0.5f;
    std::vector<float> frequencies;
    // This `cast` hides the fixture's member inside the loop; Fire still uses the member.
    for (int cast = 0; cast < 2; ++cast) {
        HoldAt(RightRest, throwAmount);
        Fire();
        ASSERT_NE(Right(), nullptr);
        frequencies.push_back(Right()->GetLoopingParticles()->noise().frequency);
        // Without this wait the first cluster would still be in use, and the second throw could
        // not get the same pooled copy.
        For(Settings().CastClusterLifetime() + 0.2f);  // the cluster ends and its copy goes back to the pool
    }
    EXPECT_FLOAT_EQ(frequencies[0], templateFrequency * 2.0f);
    EXPECT_FLOAT_EQ(frequencies[1], templateFrequency * 2.0f);
}

} // namespace

namespace {

TEST_F(EffectCastTest, TheCastIsFeltInTheThrowingHands_RightFirstForBoth) {
    struct Case {
        MagicThrowType type;
        int count;
        std::vector<InputSource> played;
    };
    const Case cases[] = {
        {MagicThrowType::Both, 20, {InputSource::RightHand, InputSource::LeftHand}},
        {MagicThrowType::LeftHand, 20, {InputSource::LeftHand}},
        {MagicThrowType::RightHand, 20, {InputSource::RightHand}},
    };
    Boot();
    auto haptic = std::make_shared<Verrin::Input::Tests::RecordingHapticAction>();
    // Replaces the cast's haptic action after Boot, so the recorder sees just the throws below.
    cast->SetHapticCast(Engine::Ref<Verrin::Input::IHapticAction>(haptic));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.count);
        haptic->played.clear();
        HoldAt(RightRest, 20);
        cast->FireProjectile(RightRest, {0.0f, 0.0f, 5.0f}, 5.0f, 0.3f, c.count, c.type);
        // Compares whole lists, so order matters as well as which hands played: right before left
        // for a two-handed throw.
        EXPECT_EQ(haptic->played, c.played);
        // HoldAt adds to what is there, so leftovers, regenerated ones included, are dropped
        // before the next case.
        Held()->Clear();
        Frame();
    }
}

} // namespace

namespace {

// Records what is offered and withdrawn; everything else keeps the empty handler's behaviour. The
// stored pointers are not owned and serve only to compare identity.
class RecordingHandler final : public Verrin::Interaction::Indirect::EmptyIndirectInteractionHandler {
public:
    void EnableInteraction(Verrin::Interaction::Indirect::IIndirectInteraction& interaction, int priority) override {
        enabled.emplace_back(&interaction, priority);
    }
    void DisableInteraction(Verrin::Interaction::Indirect::IIndirectInteraction& interaction) override {
        disabled.push_back(&interaction);
    }
    std::vector<std::pair<Verrin::Interaction::Indirect::IIndirectInteraction*, int>> enabled;
    std::vector<Verrin::Interaction::Indirect::IIndirectInteraction*> disabled;
};

TEST_F(EffectCastTest, TheGuideIsOfferedAndThrowsAreHeardWhileTheCastIsEnabled) {
    Boot();
    auto handler = std::make_shared<RecordingHandler>();
    // The guide is offered at the moment of enabling, so the cast is switched off while the
    // handler is swapped and then on again, which makes the new handler receive the offer.
    cast->SetEnabled(false);
    cast->SetIndirectInteractionHandler(handler);
    cast->SetEnabled(true);
    ASSERT_EQ(handler->enabled.size(), 1u);
    EXPECT_EQ(handler->enabled[0].first, cast->GuideInteraction());
    EXPECT_EQ(handler->enabled[0].second, -50);
    cast->SetEnabled(false);
    ASSERT_EQ(handler->disabled.size(), 1u);
    EXPECT_EQ(handler->disabled[0], cast->GuideInteraction());

    HoldAt(RightRest, throwAmount);
    const WildWeave::MagicThrownEvent thrown{MagicThrowType::RightHand, Verrin::Common::RayData(RightRest, Vector3(0.0f, 0.0f, 5.0f))};
    entities->User.Event(thrown).Invoke();
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 0) << "disabled";
    cast->SetEnabled(true);
    // The same event again: the ignored throw took no particles, so the ones placed above are
    // still there for this one.
    entities->User.Event(thrown).Invoke();
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 1);
}

} // namespace

} // namespace WildWeaveEffectCastTests
