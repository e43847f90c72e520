// The effect framework: which hits put a marker on an entity, and how an effect's begin and end follow
// its marker, with immunity, several handlers, a disabled handler and destruction; and the booster
// pick-up that changes the look of the held magic.
#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/core/Log.h"
#include "engine/particles/ParticleSystem.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/magic/MagicEffectGainedEvent.h"
#include "game/magic/effects/BaseMagicEffectHandler.h"
#include "game/magic/effects/MagicEffectManager.h"
#include "game/magic/effects/tests/EffectsScene.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"

namespace EffectsTest {
namespace {

using Verrin::Entities::Components::ImmuneToMagicComponentExtensions;
using Verrin::Entities::Components::MagicImmunities;
using WildWeave::IsAffectedByMagicComponent;

// Markers without data: whether an entity has one is all that counts. Two distinct types let two
// handlers follow one entity without sharing a marker.
struct ProbeComponent {};
struct OtherProbeComponent {};

// Records its begins and ends as "Begin <id>" and "End <id>".
template <class TMarker>
class ProbeHandler final : public WildWeave::BaseMagicEffectHandler<TMarker> {
public:
    // The kind of magic that an entity's immunities are held against. The immunity test below sets
    // Physics, not this exact value, and still expects the effect to be stopped.
    MagicImmunities MagicTypes() const override { return MagicImmunities::PhysicsModification; }
    std::vector<std::string> calls;
    bool failBegin = false;

protected:
    void OnBeginEffect(Entity entity) override {
        // Recorded before the throw, so a begin that fails still leaves its "Begin" entry, which
        // the half-way test compares together with the "End" that follows.
        calls.push_back("Begin " + std::to_string(entity.ID));
        if (failBegin) throw std::runtime_error("the effect broke half-way");
    }
    void OnEndEffect(Entity entity) override { calls.push_back("End " + std::to_string(entity.ID)); }
};

using Probe = ProbeHandler<ProbeComponent>;
using OtherProbe = ProbeHandler<OtherProbeComponent>;

// Builds the expected text in the same format as the handler's records, so no test has to know
// which id an entity was given.
std::string Begin(Entity e) { return "Begin " + std::to_string(e.ID); }
std::string End(Entity e) { return "End " + std::to_string(e.ID); }

class FrameworkTest : public EffectsScene {
protected:
    // The base set-up goes first, as the probe is bound to the scene's boosterA. The target is a
    // bare entity without a scene object, which is enough because the probe reads nothing but the
    // ID.
    void SetUp() override {
        EffectsScene::SetUp();
        probe = AddHandler<Probe>(boosterA);
        target = Entity::CreateEmpty();
    }
    // This mark is shared by the effects on an entity, unlike ProbeComponent, which belongs to one
    // handler. It therefore tells whether some effect runs, not which one.
    bool Affected(Entity e) const { return e.Has<IsAffectedByMagicComponent>(); }

    Probe* probe = nullptr;
    Entity target;
};

// Which hits put the marker on: only a cast that carries this handler's very booster.
struct HitCase {
    const char* name;
    // Default and NoSettings both build the cluster from null settings. They differ in that
    // NoSettings then gets a cast component by hand, so a cast is present but names no booster.
    enum class Cast { Default, BoosterA, BoosterB, NoSettings } cast;
    // When false, the booster that SetUp bound to the probe is replaced by null before the hit.
    bool handlerBound;
    bool marks;
    // GoogleTest finds this friend through argument-dependent lookup and prints the case's name in
    // failure messages instead of its raw bytes.
    friend void PrintTo(const HitCase& c, std::ostream* os) { *os << c.name; }
};

// Joins the existing fixture with a parameter, so every case starts with a new probe and a new
// target.
class HitTest : public FrameworkTest, public ::testing::WithParamInterface<HitCase> {};

TEST_P(HitTest, OnlyTheHandlersOwnBoosterMarksTheHitEntity) {
    const HitCase& c = GetParam();
    if (!c.handlerBound) probe->SetWildWeaveSettings(nullptr);
    WildWeave::WildWeaveSettings* settings = nullptr;
    switch (c.cast) {
        case HitCase::Cast::Default: break;
        case HitCase::Cast::BoosterA: settings = boosterA; break;
        case HitCase::Cast::BoosterB: settings = boosterB; break;
        case HitCase::Cast::NoSettings: break;
    }
    Entity cluster = Cluster(settings);
    // With the probe unbound as well, handler and cast both hold null. The case expects no marker,
    // so two nulls must not pass for a matching booster.
    if (c.cast == HitCase::Cast::NoSettings) cluster.Add(WildWeave::MagicEffectCastComponent{});

    Hit(target, cluster);

    // Marker, begin and affected mark have to agree: SameBooster gives true, one call and true,
    // while the other four cases give false, no call and false.
    EXPECT_EQ(target.Has<ProbeComponent>(), c.marks);
    EXPECT_EQ(probe->calls.size(), c.marks ? 1u : 0u);
    EXPECT_EQ(Affected(target), c.marks);
}

// The last argument makes the case name part of the test name. GoogleTest needs such names to be
// unique and free of spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(
    Casts, HitTest,
    ::testing::Values(HitCase{"DefaultCastCarriesNoEffect", HitCase::Cast::Default, true, false},
                      HitCase{"OtherBooster", HitCase::Cast::BoosterB, true, false},
                      HitCase{"SameBooster", HitCase::Cast::BoosterA, true, true},
                      HitCase{"UnboundHandlerAndCastWithoutSettings", HitCase::Cast::NoSettings, false, false},
                      HitCase{"UnboundHandler", HitCase::Cast::BoosterA, false, false}),
    [](const auto& info) { return std::string(info.param.name); });

// The same cluster hits twice, then a second cluster with the same booster hits, so neither a
// repeated nor a fresh cast may begin the effect again. A list with one "Begin" also rules out an
// end and restart in between.
TEST_F(FrameworkTest, FurtherHitsNeitherRestartNorProlongTheEffect) {
    const Entity cluster = Cluster(boosterA);
    Hit(target, cluster);
    Hit(target, cluster);
    Hit(target, Cluster(boosterA));
    EXPECT_EQ(probe->calls, std::vector<std::string>{Begin(target)});
}

// Listeners at order 0 may rely on the effect's state being up to date. On an add they find it
// begun and the entity marked; on a removal they find it ended and the mark gone.
TEST_F(FrameworkTest, TheEffectBeginsAndEndsWithinTheChangeBeforeOrderZeroListenersSeeIt) {
    std::vector<std::string> seen;
    // Kept in a variable because the same delegate is needed again to unsubscribe.
    const auto added = Engine::Delegate<void(Verrin::Entities::Events::EntityComponentAddedEvent<ProbeComponent>&,
                                             Entity)>::FromLambda(this, [&](auto&, Entity e) {
        seen.push_back(std::string("added: ") + (probe->IsAffecting(e) ? "begun" : "not begun") +
                       (Affected(e) ? ", marked" : ", unmarked"));
    });
    const auto removed = Engine::Delegate<void(Verrin::Entities::Events::EntityComponentRemovedEvent<ProbeComponent>&,
                                               Entity)>::FromLambda(this, [&](auto&, Entity e) {
        seen.push_back(std::string("removed: ") + (probe->IsAffecting(e) ? "begun" : "ended") +
                       (Affected(e) ? ", marked" : ", unmarked"));
    });
    EntityEvents::SubscribeTo<Verrin::Entities::Events::EntityComponentAddedEvent<ProbeComponent>>(added, 0);
    EntityEvents::SubscribeTo<Verrin::Entities::Events::EntityComponentRemovedEvent<ProbeComponent>>(removed, 0);

    // The marker is added directly, without a hit, which shows that the effect follows the
    // component and not the way it got there.
    target.Add<ProbeComponent>();
    EXPECT_EQ(probe->calls, std::vector<std::string>{Begin(target)}) << "begun by the time the add returns";
    target.Remove<ProbeComponent>();

    EXPECT_EQ(probe->calls, (std::vector<std::string>{Begin(target), End(target)}));
    EXPECT_EQ(seen, (std::vector<std::string>{"added: begun, marked", "removed: ended, unmarked"}));
    // The lambdas hold a reference to the local vector, so they must not stay subscribed after
    // this test returns.
    EntityEvents::UnsubscribeFrom<Verrin::Entities::Events::EntityComponentAddedEvent<ProbeComponent>>(added);
    EntityEvents::UnsubscribeFrom<Verrin::Entities::Events::EntityComponentRemovedEvent<ProbeComponent>>(removed);
}

TEST_F(FrameworkTest, AnEntityImmuneOnArrivalKeepsAnInertMarkerThatNeverEnds) {
    // Set before the hit, so the immunity is in force when the marker arrives. The fixture passes
    // itself here and again when clearing.
    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(target, this, MagicImmunities::Physics);
    Hit(target, Cluster(boosterA));
    EXPECT_TRUE(target.Has<ProbeComponent>());
    EXPECT_FALSE(Affected(target));

    // No longer immune when the marker goes: its effect never began, so nothing ends.
    ImmuneToMagicComponentExtensions::WantToClearMagicImmunities(target, this);
    target.Remove<ProbeComponent>();
    EXPECT_TRUE(probe->calls.empty());
    EXPECT_FALSE(Affected(target));
}

TEST_F(FrameworkTest, AnEffectWhoseEntityBecameImmuneStillEndsWithItsMarker) {
    Hit(target, Cluster(boosterA));
    // Immunity counts when an effect begins, not when it ends. An effect that has begun must still
    // be undone, or its changes would stay on the entity.
    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(target, this, MagicImmunities::Everything);
    target.Remove<ProbeComponent>();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{Begin(target), End(target)}));
    EXPECT_FALSE(Affected(target)) << "the affected mark is withdrawn too";
}

TEST_F(FrameworkTest, ABeginThatFailsHalfWayIsLoggedAndStillEndsWithItsMarker) {
    // Created before the hit so that it catches the exception, which has to end up in the log and
    // not escape from Hit.
    Engine::LogCapture log;
    probe->failBegin = true;
    Hit(target, Cluster(boosterA));
    EXPECT_TRUE(log.Contains(Engine::LogType::Exception, "half-way"));
    EXPECT_TRUE(Affected(target)) << "what the begin did is marked as magic";
    target.Remove<ProbeComponent>();
    EXPECT_EQ(probe->calls, (std::vector<std::string>{Begin(target), End(target)})) << "and undone";
    EXPECT_FALSE(Affected(target));
}

TEST_F(FrameworkTest, TwoEffectsHoldTheAffectedMarkUnderTheirOwnKeys) {
    // Bound to the same booster as the probe but following another marker type, so one hit adds
    // two markers and the effects can be ended one at a time.
    auto* other = AddHandler<OtherProbe>(boosterA);
    Hit(target, Cluster(boosterA));
    ASSERT_EQ(probe->calls.size(), 1u);
    ASSERT_EQ(other->calls.size(), 1u) << "one boosted hit starts both effects";

    target.Remove<ProbeComponent>();
    EXPECT_TRUE(Affected(target)) << "the other effect still runs";
    target.Remove<OtherProbeComponent>();
    EXPECT_FALSE(Affected(target));
}

TEST_F(FrameworkTest, ADisabledHandlerLeavesItsEffectsAndSeesNoMarkerComeOrGo) {
    // This entity's effect begins while the handler is enabled; the fixture's target meets the
    // handler only after it is disabled.
    const Entity early = Entity::CreateEmpty();
    Hit(early, Cluster(boosterA));
    probe->SetEnabled(false);

    early.Remove<ProbeComponent>();
    Hit(target, Cluster(boosterA));
    EXPECT_EQ(probe->calls, std::vector<std::string>{Begin(early)});
    EXPECT_TRUE(Affected(early)) << "its end was not seen, so the effect runs on";
    EXPECT_FALSE(target.Has<ProbeComponent>()) << "a disabled handler does not hear hits";

    // Added while the handler is disabled. Enabling it does not catch up on markers already there,
    // and as no begin took place, the later removal brings no end.
    target.Add<ProbeComponent>();
    probe->SetEnabled(true);
    target.Remove<ProbeComponent>();
    EXPECT_EQ(probe->calls, std::vector<std::string>{Begin(early)}) << "a marker from before is not begun, nor ended";
}

TEST_F(FrameworkTest, DestroyingTheEntityEndsItsEffect) {
    SceneObject* o = Node("Target");
    const Entity entity = EntityOf(o);
    Hit(entity, Cluster(boosterA));
    entity.Destroy();
    // The entity value still carries its ID after the destruction, so the expected text can be
    // built here.
    EXPECT_EQ(probe->calls, (std::vector<std::string>{Begin(entity), End(entity)}));
}

// The booster pick-up switches the held magic's look, whatever entity raised it.
class GainedTest : public EffectsScene {
protected:
    void SetUp() override {
        EffectsScene::SetUp();
        defaults = MakeSettings("Default", Engine::Color::white());
        SceneObject* magic = SceneObject::Create("Held Magic");
        // Held Magic stays inactive throughout the fixture, while the holder is switched on at the
        // end, once its manager has been given the held magic to work on.
        magic->SetActive(false);
        wildWeave = magic->AddComponent<WildWeave::WildWeaveBehavior>();
        SceneObject* trailObject = SceneObject::Create("Booster Trail", &magic->transform());
        // Starts switched off, so finding it on later can only be due to the gained event.
        trailObject->SetActive(false);
        trail = trailObject->AddComponent<Engine::ParticleSystem>();
        wildWeave->SetParticleSystems(nullptr, trail);
        wildWeave->SetSettings(defaults);

        SceneObject* holder = SceneObject::Create("Magic Effects");
        holder->SetActive(false);
        manager = holder->AddComponent<WildWeave::MagicEffectManager>();
        manager->SetWildWeaveBehavior(wildWeave);
        holder->SetActive(true);
    }
    WildWeave::WildWeaveSettings* defaults = nullptr;
    WildWeave::WildWeaveBehavior* wildWeave = nullptr;
    Engine::ParticleSystem* trail = nullptr;
    WildWeave::MagicEffectManager* manager = nullptr;
};

TEST_F(GainedTest, AGainedEffectOnAnyEntityMakesItsBoosterTheLookWithTheTrail) {
    // The event is raised on a new entity unrelated to the held magic, and with a null source, so
    // neither may matter to the manager.
    Entity::CreateEmpty().Event(WildWeave::MagicEffectGainedEvent{boosterA}).From(Entity::Null).Invoke();
    EXPECT_EQ(wildWeave->GetSettings(), boosterA);
    EXPECT_TRUE(trail->sceneObject().activeSelf()) << "the booster trail is shown";
}

TEST_F(GainedTest, AGainedEffectWithoutSettingsOrHeldMagicIsLoggedAndChangesNothing) {
    Engine::LogCapture log;
    // The event is built without a booster, and the look has to stay as it was instead of becoming
    // null.
    Entity::CreateEmpty().Event(WildWeave::MagicEffectGainedEvent{}).From(Entity::Null).Invoke();
    EXPECT_EQ(wildWeave->GetSettings(), defaults);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "without booster settings"));

    // Only the manager lets go of the held magic. The fixture's own pointer still reaches it, so
    // the unchanged look can be checked after a valid booster is gained.
    manager->SetWildWeaveBehavior(nullptr);
    Entity::CreateEmpty().Event(WildWeave::MagicEffectGainedEvent{boosterA}).From(Entity::Null).Invoke();
    EXPECT_EQ(wildWeave->GetSettings(), defaults);
    EXPECT_TRUE(log.Contains(Engine::LogType::Warning, "without held magic"));
}

TEST_F(GainedTest, ADisabledManagerDoesNotListen) {
    // The event carries a valid booster, so an unchanged look can only come from the manager being
    // disabled.
    manager->SetEnabled(false);
    Entity::CreateEmpty().Event(WildWeave::MagicEffectGainedEvent{boosterA}).From(Entity::Null).Invoke();
    EXPECT_EQ(wildWeave->GetSettings(), defaults);
}

} // namespace
} // namespace EffectsTest
