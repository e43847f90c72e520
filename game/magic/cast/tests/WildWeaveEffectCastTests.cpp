// The default cast's rules on the real game scene, casting directly or by the flat-screen event: what
// casts nothing, the hand-over of particles, the other hand's regeneration, boosters, the slots'
// warm-ups and the flat-screen steering's view angle.
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "CastGame.h"
#include "engine/math/Quaternion.h"
#include "game/courtyard/MagicEffectCastComponent.h"
#include "game/magic/DesktopMagicThrownEvent.h"
#include "game/magic/HandThrownByComponent.h"
#include "game/magic/MagicThrownEvent.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/input/haptics/testing/RecordingHapticAction.h"
#include "packages/interaction-indirect/EmptyIndirectInteractionHandler.h"

namespace WildWeaveEffectCastTests {

using namespace CastTest;

namespace {

using WildWeave::MagicThrowType;
using WildWeave::WildWeaveParticleCluster;

// Puts particles straight into the held system, so that a throw finds a known number to take, and
// counts by position what stays behind. Gather is made public because a test body, a member of a
// class derived from this one, calls it through an EffectCastTest reference, which protected
// access would not allow.
class EffectCastTest : public CastGame {
public:
    using CastGame::Gather;

protected:
    // Adds `count` still held particles at a point.
    void HoldAt(Vector3 point, int count) {
        // The particles already held are read first and handed back together with the new ones, so
        // calls add up: 20 at the right hand and then 5 at the left make 25.
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(Held()->particleCount()));
        Held()->GetParticles(particles);
        for (int i = 0; i < count; ++i) {
            Engine::Particle p;
            p.position = point;
            // Far longer than any test here runs, so a held particle does not vanish by age and a
            // drop in the count comes from the cast.
            p.remainingLifetime = p.startLifetime = 100.0f;
            particles.push_back(p);
        }
        Held()->SetParticles(particles);
    }
    // Counts by present position, strictly inside the radius, so particles at the other hand's
    // rest point stay out of the result.
    int HeldNear(Vector3 point, float radius = 0.05f) const {
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(Held()->particleCount()));
        Held()->GetParticles(particles);
        int n = 0;
        for (const Engine::Particle& p : particles) n += Vector3::Distance(p.position, point) < radius ? 1 : 0;
        return n;
    }
    // A throw from the right hand's rest point, straight ahead unless told otherwise.
    void Fire(MagicThrowType type = MagicThrowType::RightHand, Vector3 direction = {0.0f, 0.0f, 5.0f}, int count = 20) {
        // The direction goes in unnormalized and its own length as the third argument: 5 for the
        // default throw, 0 for the zero vector.
        cast->FireProjectile(RightRest, direction, direction.magnitude(), defaults->OnCastingHandToParticleRadius(), count, type);
    }
    // The tests look up a Both throw here too; only a LeftHand throw is looked up in the left
    // slot.
    WildWeaveParticleCluster* Right() const { return cast->LastMagicParticleClusterRight(); }
    std::vector<Engine::Particle> ClusterParticles(const WildWeaveParticleCluster& cluster) const {
        std::vector<Engine::Particle> particles(static_cast<std::size_t>(cluster.GetLoopingParticles()->particleCount()));
        cluster.GetLoopingParticles()->GetParticles(particles);
        return particles;
    }
};

// Direction `degrees` away from the direction toward the head, seen from the right hand's rest point.
Vector3 AwayFromHead(float degrees) {
    const Vector3 toHead = Vector3(0.0f, 1.6f, 0.0f) - CastGame::RightRest;
    // Being at right angles to toHead, this axis makes the rotation change the angle to the head
    // by exactly `degrees`. It exists only while toHead is not parallel to the x axis, since the
    // cross product would then be zero.
    const Vector3 axis = Vector3::Cross(toHead, Vector3::right()).normalized();
    return (Quaternion::AngleAxis(degrees, axis) * toHead).normalized() * 5.0f;
}

TEST_F(EffectCastTest, ThrowsThatCastNothing_AndOneThatDoes) {
    struct Case {
        const char* name;
        std::function<void(EffectCastTest&)> before;
        Vector3 direction;
        bool casts;
    };
    // The rows for 70 and 90 degrees enclose the angle at which throws start to cast, without
    // fixing its exact value.
    const Case cases[] = {
        {"within the cast delay after a gather", [](EffectCastTest& t) { t.Gather(InputSource::RightHand); }, {0, 0, 5}, false},
        {"straight at the head", nullptr, AwayFromHead(0.0f), false},
        {"70 degrees from the head", nullptr, AwayFromHead(70.0f), false},
        {"90 degrees from the head", nullptr, AwayFromHead(90.0f), true},
        {"no direction", nullptr, Vector3::zero(), false},
    };
    Boot();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each row starts with nothing held and no recorded cast, so the counts below belong to
        // that row alone.
        Held()->Clear();
        casts.clear();
        HoldAt(RightRest, 20);
        if (c.before) c.before(*this);
        // Read after `before` has run, because a gather may change the number held. A refused
        // throw must leave this number whole, and a cast must take exactly 20 off it.
        const int held = Held()->particleCount();
        Fire(MagicThrowType::RightHand, c.direction);
        Frame();
        EXPECT_EQ(Count(WildWeavePower::WildWeave), c.casts ? 1 : 0);
        EXPECT_EQ(Held()->particleCount(), c.casts ? held - 20 : held);
        // Lets the delay after the gather run out, so that a later row is judged by its direction
        // and not refused for the time.
        For(0.6f);
    }
}

// Without held particles near the hand the cluster is spawned and ends at once: the cast is heard,
// and nothing else follows.
TEST_F(EffectCastTest, AThrowThatTakesNoParticleIsHeardButLeavesNothing) {
    Boot();
    // Particles are held, but only at the left hand, so the throw from the right rest point finds
    // none within its radius.
    HoldAt(LeftRest, 20);
    Fire();
    // Holds the number of sounds recorded up to the throw. The comparison after the frame shows
    // that nothing more is heard.
    const int spawnedClusters = static_cast<int>(sounds.size());
    EXPECT_EQ(Right(), nullptr) << "no slot keeps it";
    // The power is still reported once, although no Cast Sound is counted for it.
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 1);
    EXPECT_EQ(Sounds("Cast Sound"), 0);
    Frame();
    EXPECT_EQ(HeldNear(LeftRest), 20) << "the other hand's particles stay";
    EXPECT_EQ(spawnedClusters, static_cast<int>(sounds.size()));
    // A cluster object may still be found in the scene after it ended, so the check is that none
    // of them has a live entity.
    for (WildWeaveParticleCluster* cluster : Engine::FindObjectsOfType<WildWeaveParticleCluster>())
        EXPECT_TRUE(cluster->Entity().IsNull() || cluster->Entity().IsDestroyed());
}

// At most the asked count leaves; those past the throw amount (20) live only 0.1 to 0.3 s.
struct HandOverCase {
    // The test starts with 30 held, so leftHeld is 30 - count and shortLived is whatever count has
    // beyond 20: a count of 30 gives 0 and 10, a count of 5 gives 25 and 0.
    int count;
    int leftHeld;
    int shortLived;
};

class HandOverTest : public EffectCastTest, public ::testing::WithParamInterface<HandOverCase> {};

TEST_P(HandOverTest, TheHandOverTakesAtMostTheCountAndShortensTheSurplus) {
    const HandOverCase c = GetParam();
    Boot();
    HoldAt(RightRest, 30);
    Fire(MagicThrowType::RightHand, {0.0f, 0.0f, 5.0f}, c.count);
    ASSERT_NE(Right(), nullptr);
    int shortLived = 0;
    int alive = 0;
    for (const Engine::Particle& p : ClusterParticles(*Right())) {
        // Particles without lifetime left may still sit in the cluster's system and do not count
        // as handed over.
        if (p.remainingLifetime <= 0.0f) continue;
        ++alive;
        // HoldAt gave each particle 100 s, so one at or below 0.3 s was shortened by the
        // hand-over. The cluster is read before any frame runs, so ageing has not blurred the
        // bounds.
        if (p.remainingLifetime <= 0.3f) {
            ++shortLived;
            EXPECT_GE(p.remainingLifetime, 0.1f);
        }
    }
    EXPECT_EQ(alive, c.count);
    EXPECT_EQ(shortLived, c.shortLived);
    Frame();
    EXPECT_EQ(Held()->particleCount(), c.leftHeld);
}

// The rows are named Count20, Count30 and Count5. Names within a suite must be unique, so a second
// row with the same count needs another naming scheme.
INSTANTIATE_TEST_SUITE_P(Counts, HandOverTest,
                         ::testing::Values(HandOverCase{20, 10, 0}, HandOverCase{30, 0, 10}, HandOverCase{5, 25, 0}),
                         [](const auto& info) { return "Count" + std::to_string(info.param.count); });

TEST_F(EffectCastTest, AOneHandCastRegeneratesHalfOfWhatTheOtherHandHolds) {
    Boot();
    HoldAt(RightRest, 20);
    HoldAt(LeftRest, 5);
    Frames(2);  // the counters see them
    ASSERT_EQ(cast->ParticleCountLeft(), 5);
    Fire();
    Frame();
    // Half of 5 is 2.5 and the fraction is dropped, so 2 join the 5. The radius of 0.1 also takes
    // in new particles that are a little off the rest point.
    EXPECT_EQ(HeldNear(LeftRest, 0.1f), 7) << "5 seen gives 2 more";
    // The total equals the number near the left hand, so nothing is left or regrown at the right
    // one.
    EXPECT_EQ(Held()->particleCount(), 7) << "the thrown particles do not come back";
    ASSERT_NE(Right(), nullptr);
    EXPECT_EQ(Right()->Entity().Get<WildWeave::HandThrownByComponent>().HandThrownBy, InputSource::RightHand);
}

TEST_F(EffectCastTest, TheLastCastABoosterAllowsRevertsToTheDefaultLook_ATwoHandCastCountingOnce) {
    Boot();
    nlohmann::json fields = DefaultSettingsFields();
    // The four throws in the loop stay below this limit and the one after the loop reaches it.
    fields["_maxCastPerBooster"] = 5;
    fields["_particleDefaultColor"] = ColorJson(1.0f, 0.5f, 0.0f);
    WildWeaveSettings* booster = MakeSettings("Booster", fields);
    behavior->SetBoosterForcePushSettings(booster, false);
    const MagicThrowType throws[] = {MagicThrowType::Both, MagicThrowType::RightHand, MagicThrowType::LeftHand,
                                     MagicThrowType::RightHand};
    for (MagicThrowType type : throws) {
        // The particles go to the right rest point for each throw type, because Fire starts there
        // even for LeftHand.
        HoldAt(RightRest, 20);
        Fire(type);
        ASSERT_NE(cast->LastMagicParticleClusterRight() != nullptr ? cast->LastMagicParticleClusterRight()
                                                                   : cast->LastMagicParticleClusterLeft(),
                  nullptr);
        const WildWeaveParticleCluster* cluster = type == MagicThrowType::LeftHand ? cast->LastMagicParticleClusterLeft() : Right();
        EXPECT_EQ(cluster->Entity().Get<WildWeave::MagicEffectCastComponent>().WildWeaveSettings.Get(), booster);
        For(0.1f);
    }
    // Had the Both throw counted once per hand, the counter would have reached 5 here and the
    // booster would already be gone.
    EXPECT_EQ(cast->BoosterEffectUsageCounter(), 4);
    EXPECT_EQ(behavior->GetSettings(), booster);
    HoldAt(RightRest, 20);
    Fire();
    // The settings are back and the counter is at 0 as soon as Fire returns, without a frame in
    // between.
    EXPECT_EQ(behavior->GetSettings(), defaults) << "the fifth cast";
    EXPECT_EQ(cast->BoosterEffectUsageCounter(), 0);
    HoldAt(RightRest, 20);
    Fire();
    EXPECT_FALSE(Right()->Entity().Has<WildWeave::MagicEffectCastComponent>()) << "the default look tags nothing";
    // The test made these settings, so it destroys them, after the behavior has returned to the
    // defaults.
    Engine::Object::DestroyImmediate(booster);
}

// A fresh right cluster waits out its warm-up; the left one, older, is steered meanwhile.
TEST_F(EffectCastTest, TheRightSlotsWarmUpDoesNotHoldTheLeftClusterBack) {
    Boot();
    // Enough for both throws, which each take 20 from this same point.
    HoldAt(RightRest, 40);
    Fire(MagicThrowType::LeftHand);
    WildWeaveParticleCluster* left = cast->LastMagicParticleClusterLeft();
    ASSERT_NE(left, nullptr);
    // Ages the left slot past its warm-up. The right cluster is thrown only after this wait, so
    // the two slots differ in age when steering is measured.
    For(0.3f);
    // Both hands are closed, so an open hand cannot be the reason why the right cluster is not
    // steered yet.
    Close(InputSource::LeftHand, true);
    Close(InputSource::RightHand, true);
    Frame();
    Fire(MagicThrowType::RightHand);
    ASSERT_NE(Right(), nullptr);
    // The green part of each steering color serves as the measure: it rises once that hand's
    // cluster is steered.
    const float leftBefore = cast->SteeringColorLeft().g;
    const float rightBefore = cast->SteeringColorRight().g;
    Frames(5);  // 0.1 s: the right slot still warms up
    EXPECT_GT(cast->SteeringColorLeft().g, leftBefore + 0.2f) << "the left cluster is steered";
    EXPECT_EQ(cast->SteeringColorRight().g, rightBefore) << "the right one is not yet";
    EXPECT_EQ(Count(WildWeavePower::Guide), 5) << "one per frame, for the left cluster alone";
    // With the 5 frames before, the right cluster is now 15 frames or 0.3 s old, the age the left
    // one had reached before its hand closed.
    Frames(10);
    EXPECT_GT(cast->SteeringColorRight().g, rightBefore);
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

    HoldAt(RightRest, 20);
    Fire();
    Frame();
    ASSERT_NE(Right(), nullptr);
    const Vector3 head = user->Head()->Transform().position();
    const Vector3 forward = user->Head()->Transform().forward();
    for (const auto& [degrees, selectable] : {std::pair{25.0f, true}, std::pair{35.0f, false}}) {
        SCOPED_TRACE(degrees);
        const Vector3 from = head - forward * 0.5f;
        // Turning around `from` makes the angle seen from there exactly `degrees`. Seen from the
        // head itself, the 25 degree row would be at about 33 degrees and so beyond the limit of
        // 30.
        Right()->FirstParticleFollower()->transform().SetPosition(from + Quaternion::AngleAxis(degrees, Vector3::up()) * forward * 2.0f);
        EXPECT_EQ(guide->TryGetCustomSelectedEntity(handler, target, label), selectable);
        // The selectable row has to come first: the refused one then shows that both outputs are
        // reset and do not keep the earlier entity and label.
        EXPECT_EQ(target, selectable ? Right()->Entity() : Entity::Null);
        EXPECT_EQ(label, selectable ? "Guide" : "");
    }
    auto inputType = Verrin::Interaction::Indirect::InteractionInputType::Press;
    // The target is the null entity here, left by the refused row, and guiding starts all the
    // same. The input type goes in by reference as Press and comes back as Hold.
    guide->StartInteraction(target, handler, {}, inputType);
    EXPECT_TRUE(cast->DesktopGuidingActive());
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
    // The recorded casts and the right slot are not cleared between rows, so the row that casts
    // must stay last.
    for (const Case c : {Case{WildWeavePower::Gather, true, false}, Case{WildWeavePower::WildWeave, false, false},
                         Case{WildWeavePower::WildWeave, true, true}}) {
        // Puts the power in the tens and the success flag in the units, so the trace tells which
        // row failed.
        SCOPED_TRACE(static_cast<int>(c.power) * 10 + c.successful);
        const Vector3 origin(0.0f, 1.2f, 0.6f);
        WildWeave::DesktopMagicThrownEvent thrown{c.power, Verrin::Common::RayData(origin, Vector3(0.0f, 0.0f, 4.0f)), c.successful};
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
    user->SetScale(2.0f);
    // Must match the noise frequency of the cluster template in the scene.
    const float templateFrequency = 0.5f;
    std::vector<float> frequencies;
    // Inside the loop this counter hides the fixture's `cast`; Fire and Right still use the
    // member.
    for (int cast = 0; cast < 2; ++cast) {
        HoldAt(RightRest, 20);
        Fire();
        ASSERT_NE(Right(), nullptr);
        frequencies.push_back(Right()->GetLoopingParticles()->noise().frequency);
        For(3.2f);  // the cluster ends and its copy goes back to the pool
    }
    EXPECT_FLOAT_EQ(frequencies[0], templateFrequency * 2.0f);
    // Scaling what the first launch left behind would give 0.5 * 2 * 2 = 2 here instead of 1.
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
    cast->SetHapticCast(Engine::Ref<Verrin::Input::IHapticAction>(haptic));
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type) * 100 + c.count);
        haptic->played.clear();
        HoldAt(RightRest, 20);
        cast->FireProjectile(RightRest, {0.0f, 0.0f, 5.0f}, 5.0f, 0.3f, c.count, c.type);
        // Checked before any frame, so the haptics must play within FireProjectile itself.
        // Comparing the vectors also checks the order of the hands.
        EXPECT_EQ(haptic->played, c.played);
        Held()->Clear();
        Frame();
    }
}

} // namespace

namespace {

// Keeps the addresses of the interactions offered and withdrawn, so a test can tell by identity
// that both calls were about the cast's own guide.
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
    // The cast is disabled while the handler is set, so the one offer recorded below comes from
    // enabling it.
    cast->SetEnabled(false);
    cast->SetIndirectInteractionHandler(handler);
    cast->SetEnabled(true);
    ASSERT_EQ(handler->enabled.size(), 1u);
    EXPECT_EQ(handler->enabled[0].first, cast->GuideInteraction());
    EXPECT_EQ(handler->enabled[0].second, -50);
    cast->SetEnabled(false);
    ASSERT_EQ(handler->disabled.size(), 1u);
    EXPECT_EQ(handler->disabled[0], cast->GuideInteraction());

    HoldAt(RightRest, 20);
    const WildWeave::MagicThrownEvent thrown{MagicThrowType::RightHand, Verrin::Common::RayData(RightRest, Vector3(0.0f, 0.0f, 5.0f))};
    // The same event is sent twice and only the enabled state differs. The ignored one leaves the
    // 20 held particles for the second.
    entities->User.Event(thrown).Invoke();
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 0) << "disabled";
    cast->SetEnabled(true);
    entities->User.Event(thrown).Invoke();
    EXPECT_EQ(Count(WildWeavePower::WildWeave), 1);
}

} // namespace

} // namespace WildWeaveEffectCastTests
