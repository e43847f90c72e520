// The freeze, inflate and butterfly effects on the real physics world and frame loop: what a boosted
// hit does to a crate or a ball, how the end gives it back, and what targets without the parts an
// effect needs get.
#include <gtest/gtest.h>

#include <cmath>
#include <ostream>
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/physics/RigidBody.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/ObjectTemplate.h"
#include "game/concepts/components/IsAffectedByMagicComponent.h"
#include "game/magic/effects/ButterflyEffectHandler.h"
#include "game/magic/effects/FreezeEffectHandler.h"
#include "game/magic/effects/InflatedEffectHandler.h"
#include "game/magic/effects/LightningEffectHandler.h"
#include "game/magic/effects/MadnessEffectHandler.h"
#include "game/magic/effects/tests/EffectsScene.h"
#include "packages/common/assets/Prefab.h"
#include "packages/entities/components/ImmuneToMagicComponentExtensions.h"
#include "packages/entities/core/components/StandardComponents.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/highlighting/Highlight.h"
#include "packages/highlighting/HighlightManager.h"

namespace EffectsTest {
namespace {

using Verrin::Entities::Components::ImmuneToMagicComponentExtensions;
using Verrin::Entities::Components::MagicImmunities;
using WildWeave::FreezeEffectComponent;
using WildWeave::FreezeEffectHandler;
using WildWeave::InflatedEffectComponent;
using WildWeave::InflatedEffectHandler;

// The true asks for colliders on inactive objects too; without it the switched-off handle would be
// missed. The freeze tests take the first entry to be the crate's own collider.
std::vector<Engine::Collider*> CollidersOf(Entity entity) {
    std::vector<Engine::Collider*> colliders;
    Verrin::Entities::Components::GetGameObject(entity)->GetComponentsInChildren(colliders, true);
    return colliders;
}

class FreezeTest : public EffectsScene {
protected:
    void SetUp() override {
        EffectsScene::SetUp();
        Floor();
        freeze = AddHandler<FreezeEffectHandler>(boosterA);
        freeze->SetEmissiveParticles(Verrin::Common::Prefab(sparkles));
        freeze->SetHighlightStrength(2.0f);
        freeze->SetEffectAudio(sound);

        // A crate of rough wood, with a switched-off handle that is a collider of its own.
        rough = Engine::PhysicMaterial::Create("Rough");
        // High friction stands out clearly from the zero of a frozen crate. The bounciness of 0.3
        // shows whether a frozen material was copied from this one or made from nothing.
        rough->SetDynamicFriction(0.8f);
        rough->SetStaticFriction(0.9f);
        rough->SetBounciness(0.3f);
        // Both crates are built alike, but no test hits the second one. It serves as the measure
        // of how a crate slides under normal friction.
        frozen = Crate("Frozen", -3.0f);
        thawed = Crate("Thawed", 3.0f);
        for (Entity e : {frozen, thawed}) {
            SceneObject* crate = Verrin::Entities::Components::GetGameObject(e);
            crate->GetComponent<Engine::BoxCollider>()->SetSharedMaterial(rough);
            // The handle gets no material, unlike the crate. Freezing therefore has to cope with a
            // collider that has none, and on an inactive object at that.
            SceneObject* handle = Node("Handle", crate->transform().position() + Vector3(0, 0.7f, 0), crate);
            handle->AddComponent<Engine::BoxCollider>()->SetSize(Vector3(0.2f, 0.2f, 0.2f));
            handle->SetActive(false);
        }
        // Gives the crates time to settle on the floor before a test hits or pushes them.
        Run(0.3f);
    }
    // Gives both crates the same speed at once, so that a later difference between them comes from
    // friction alone.
    void Slide() {
        for (Entity e : {frozen, thawed}) BodyOf(e).SetVelocity(Vector3(3, 0, 0));
    }
    float X(Entity e) const { return BodyOf(e).position().x; }

    FreezeEffectHandler* freeze = nullptr;
    Engine::PhysicMaterial* rough = nullptr;
    Entity frozen, thawed;
};

TEST_F(FreezeTest, AFrozenCrateSlidesWithoutFrictionOnEveryColliderAndThawsBack) {
    Hit(frozen, Cluster(boosterA));

    // Covers both the crate and its inactive handle. The handle had no material, so the freeze
    // must supply one, and its expected bounciness is 0 where the crate keeps 0.3.
    for (Engine::Collider* collider : CollidersOf(frozen)) {
        const Engine::PhysicMaterial* material = collider->sharedMaterial();
        ASSERT_NE(material, nullptr);
        EXPECT_EQ(material->dynamicFriction(), 0.0f) << collider->sceneObject().name();
        EXPECT_EQ(material->staticFriction(), 0.0f) << collider->sceneObject().name();
        // Minimum takes the lower friction of the two touching surfaces, so zero wins on any
        // floor. With an average, a floor of 0.6 would still leave 0.3.
        EXPECT_EQ(material->frictionCombine(), Engine::PhysicMaterialCombine::Minimum);
        EXPECT_FLOAT_EQ(material->bounciness(), collider->sceneObject().name() == "Frozen" ? 0.3f : 0.0f)
            << "bounciness is left alone";
    }
    // Read before the push, so that the distances compared below hold the slide and nothing
    // earlier.
    const float startFrozen = X(frozen), startThawed = X(thawed);
    Slide();
    Run(1.0f);
    EXPECT_GT(BodyOf(frozen).velocity().x, 2.9f) << "nothing slows the frozen crate";
    EXPECT_LT(BodyOf(thawed).velocity().x, 0.5f);
    // At about 3 units a second the frozen crate covers close to 3 units, so the other one must
    // come less than about 1.5 units far.
    EXPECT_GT(X(frozen) - startFrozen, 2.0f * (X(thawed) - startThawed));

    frozen.Remove<FreezeEffectComponent>();
    std::vector<Engine::Collider*> colliders = CollidersOf(frozen);
    // Compares pointers: the shared material itself must return, as a copy with equal values would
    // leave the crate cut off from later changes to it.
    EXPECT_EQ(colliders[0]->sharedMaterial(), rough) << "the crate's own material is back";
    for (Engine::Collider* collider : colliders) {
        const Engine::PhysicMaterial* material = collider->sharedMaterial();
        // The handle had no material before the freeze, so having none afterwards is right for it.
        if (material == nullptr) continue;
        EXPECT_EQ(material->name().find("_Override"), std::string::npos) << "no override copy is left";
        EXPECT_GT(material->dynamicFriction(), 0.5f);
    }
    // The same push again shows that the physics world uses the restored friction, which the
    // material pointers alone would not prove.
    Slide();
    Run(1.0f);
    EXPECT_LT(BodyOf(frozen).velocity().x, 0.5f) << "friction holds it again";
}

TEST_F(FreezeTest, AFrozenCrateIsOutlinedGlowsAndChimesUntilItThaws) {
    SceneObject* crate = Verrin::Entities::Components::GetGameObject(frozen);
    Hit(frozen, Cluster(boosterA));

    const Engine::Handle<::Highlight> shown = ::HighlightManager::GetActiveHighlight(*crate);
    ASSERT_TRUE(shown && shown->IsEnabled());
    // SetUp gives a strength of 2, so these values stand for a booster colour of 0.2, 0.6 and 1.0.
    // Results above 1 are not cut off, and alpha stays at 1.
    EXPECT_EQ(shown->Color(), Engine::Color(0.4f, 1.2f, 2.0f, 1.0f)) << "the booster's colour times the strength";
    EXPECT_EQ(shown->visionMask(), ::HighlightManager::VisionMask::All);

    // A handle and not a plain pointer, because it is asked again after the object is destroyed
    // and must then give null.
    const Engine::Handle<SceneObject> particles = freeze->EffectOf(frozen);
    ASSERT_NE(particles.Get(), nullptr);
    EXPECT_EQ(particles.Get()->transform().parent(), &crate->transform());
    // The particles take their shape from the crate's own renderer, so they come from its surface
    // whatever the prefab was set to.
    EXPECT_EQ(particles.Get()->GetComponent<Engine::ParticleSystem>()->shape().meshRenderer.Get(),
              crate->GetComponent<Engine::MeshRenderer>());

    const std::vector<Sound> sounds = SoundsBy(frozen);
    ASSERT_EQ(sounds.size(), 1u);
    // The sound belongs at the body's centre of mass, which need not be the object's origin; the
    // small tolerance allows for rounding.
    EXPECT_LT(Vector3::Distance(sounds[0].position, BodyOf(frozen).worldCenterOfMass()), 1e-4f);

    frozen.Remove<FreezeEffectComponent>();
    // The highlight is switched off, not destroyed, so it can still be read through the handle
    // here.
    EXPECT_FALSE(shown->IsEnabled()) << "switched off with the thaw";
    EXPECT_FALSE(frozen.Has<FreezeEffectHandler::HighlightComponent>());
    EXPECT_EQ(freeze->EffectOf(frozen), nullptr);
    // The handler forgets the particles at once, but the object itself goes only when a frame has
    // run, hence the check on either side of this step.
    Run(Step);
    EXPECT_EQ(particles.Get(), nullptr) << "the particles are destroyed";
}

TEST_F(FreezeTest, AnEntityStillOutlinedFromAnEarlierFreezeGetsNothingNew) {
    SceneObject* crate = Verrin::Entities::Components::GetGameObject(frozen);
    const Engine::Handle<::Highlight> earlier =
        ::HighlightManager::StartHighlight(*crate, Engine::Color::red(), ::HighlightManager::VisionMask::All);
    // Added by hand to stand for what an earlier freeze left behind. Its presence alone must keep
    // a new freeze from starting, so material, particles and sound are all checked below.
    frozen.Add(FreezeEffectHandler::HighlightComponent{earlier});

    Hit(frozen, Cluster(boosterA));

    EXPECT_TRUE(earlier && earlier->IsEnabled()) << "the earlier highlight is not replaced";
    EXPECT_EQ(freeze->EffectOf(frozen), nullptr);
    EXPECT_EQ(CollidersOf(frozen)[0]->sharedMaterial(), rough);
    EXPECT_TRUE(SoundsBy(frozen).empty());
}

// The end runs for an effect that began, even when the entity became immune meanwhile: nothing it
// changed stays changed for good.
TEST_F(FreezeTest, ACrateThatBecameImmuneWhileFrozenThawsWhenTheMarkerGoes) {
    Hit(frozen, Cluster(boosterA));
    // The same immunity as in the next test, which sets it before the hit and so keeps the freeze
    // from beginning. Set after the hit, it must not hold up the thaw.
    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(frozen, this, MagicImmunities::PhysicsModification);
    frozen.Remove<FreezeEffectComponent>();
    EXPECT_EQ(CollidersOf(frozen)[0]->sharedMaterial(), rough);
    const Engine::Handle<::Highlight> shown =
        ::HighlightManager::GetActiveHighlight(*Verrin::Entities::Components::GetGameObject(frozen));
    // Accepts either no active highlight or one that is switched off, since both mean that no
    // outline is shown.
    EXPECT_FALSE(shown && shown->IsEnabled());
    EXPECT_FALSE(frozen.Has<WildWeave::IsAffectedByMagicComponent>());
}

TEST_F(FreezeTest, ACrateImmuneToPhysicsMagicIsNeitherFrozenNorThawed) {
    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(frozen, this, MagicImmunities::PhysicsModification);
    Hit(frozen, Cluster(boosterA));
    EXPECT_TRUE(frozen.Has<FreezeEffectComponent>()) << "an inert marker";
    // The same pointer as before the hit, so not even an override copy with equal values was put
    // in place.
    EXPECT_EQ(CollidersOf(frozen)[0]->sharedMaterial(), rough);
    EXPECT_FALSE(frozen.Has<WildWeave::IsAffectedByMagicComponent>());
}

TEST_F(FreezeTest, DestroyingAFrozenCrateEndsTheFreezeWithoutError) {
    Engine::LogCapture log;
    Hit(frozen, Cluster(boosterA));
    // Taken while the entity still exists, so that the destruction of its scene object can be
    // followed afterwards.
    const Engine::Handle<SceneObject> crate = Verrin::Entities::Components::GetGameObject(frozen);
    frozen.Destroy();
    // Destruction is completed by running a frame. An error raised while the freeze is undone on a
    // dying crate would be in the log by then.
    Run(Step);
    EXPECT_EQ(crate.Get(), nullptr);
    EXPECT_EQ(freeze->EffectOf(frozen), nullptr);
    EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0u);
}

class InflateTest : public EffectsScene {
protected:
    // No floor is built here, so the ball moves freely and nothing stops its fall once the effect
    // has ended.
    void SetUp() override {
        EffectsScene::SetUp();
        inflate = AddHandler<InflatedEffectHandler>(boosterA);
        inflate->SetEmissiveParticles(Verrin::Common::Prefab(sparkles));
        inflate->SetEffectAudio(sound);
    }
    InflatedEffectHandler* inflate = nullptr;
};

TEST_F(InflateTest, AnInflatedBallFloatsUpAndFallsAgainWhenTheEffectEnds) {
    // A force of 3 on 1 kg gives a speed of 3 after one second and a rise of about 1.5, from 5 to
    // 6.5. The limits of 6 and 2.5 below leave room for the stepping.
    inflate->SetUpwardsForce(3.0f);
    const Entity ball = Ball("Ball", Vector3(0, 5, 0));
    Hit(ball, Cluster(boosterA));
    EXPECT_FALSE(BodyOf(ball).useGravity());
    ASSERT_NE(inflate->EffectOf(ball), nullptr);
    EXPECT_EQ(inflate->EffectOf(ball)->transform().parent(), &BodyOf(ball).transform());
    EXPECT_EQ(SoundsBy(ball).size(), 1u);

    Run(1.0f);
    EXPECT_GT(BodyOf(ball).position().y, 6.0f);
    EXPECT_GT(BodyOf(ball).velocity().y, 2.5f);

    ball.Remove<InflatedEffectComponent>();
    EXPECT_TRUE(BodyOf(ball).useGravity());
    // The handler must also drop the ball from its own record, or it would go on pushing after
    // gravity is back.
    EXPECT_FALSE(inflate->IsFloating(ball));
    Run(1.0f);
    // Starting from an upward speed of about 3, a second under the usual gravity of about 9.8
    // gives roughly -6.8, well past the limit.
    EXPECT_LT(BodyOf(ball).velocity().y, -5.0f) << "no push, gravity back";
}

TEST_F(InflateTest, ABallThatBecameImmuneWhileInflatedGetsItsGravityBack) {
    const Entity ball = Ball("Ball", Vector3(0, 5, 0));
    Hit(ball, Cluster(boosterA));
    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(ball, this, MagicImmunities::Everything);
    ball.Remove<InflatedEffectComponent>();
    EXPECT_TRUE(BodyOf(ball).useGravity());
    // The switch on the body and the zero-gravity component both have to be undone; one left
    // behind would contradict the other.
    EXPECT_FALSE(ball.Has<Verrin::Entities::Components::ZeroGravityComponent>());
    EXPECT_FALSE(inflate->IsFloating(ball));
}

// The lift is a force given once per physics step, so one second of game time lifts a ball alike at
// any frame rate.
struct FrameRateCase {
    const char* name;
    float frameDelta;
    friend void PrintTo(const FrameRateCase& c, std::ostream* os) { *os << c.name; }
};

// The cases differ in frame length only. Steps of 0.02 seconds mean one or two steps in a frame of
// 1/30 second, and none or one in a frame of 1/120 second.
class InflateFrameRateTest : public InflateTest, public ::testing::WithParamInterface<FrameRateCase> {};

TEST_P(InflateFrameRateTest, OneSecondOfLiftGivesTheSameSpeedAtAnyFrameRate) {
    const Entity ball = Ball("Ball", Vector3(0, 5, 0));
    Hit(ball, Cluster(boosterA));
    // Physics time is measured because the frames of one second may hold a step more or less. The
    // tolerance of 0.021 below is one step of 0.02 and a little for rounding.
    const double before = Engine::Time::fixedTimeAsDouble();
    Run(1.0f, GetParam().frameDelta);
    const double lifted = Engine::Time::fixedTimeAsDouble() - before;
    ASSERT_NEAR(lifted, 1.0, 0.021) << "one second of physics steps";
    // Force 1 on 1 kg for every step.
    EXPECT_NEAR(BodyOf(ball).velocity().y, lifted, 1e-3);
}

INSTANTIATE_TEST_SUITE_P(Rates, InflateFrameRateTest,
                         ::testing::Values(FrameRateCase{"ThirtyFramesASecond", 1.0f / 30.0f},
                                           FrameRateCase{"OneFramePerStep", 0.02f},
                                           FrameRateCase{"HundredTwentyFramesASecond", 1.0f / 120.0f}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(EffectsScene, AButterflyHitSwitchesTheEntityOffAndLeavesButterfliesWhereItStood) {
    Engine::ObjectTemplate* butterflies = Engine::ObjectTemplate::Create("Butterflies");
    // Gives the spawned copy an entity of its own, through which the test finds it again.
    butterflies->root().AddComponent<Verrin::Entities::EntityBehavior>();
    auto* handler = AddHandler<WildWeave::ButterflyEffectHandler>(boosterA);
    handler->SetButterflyEffect(Verrin::Common::Prefab(butterflies));
    Floor();
    const Entity crate = Crate("Crate", 2.0f);
    // Turning into butterflies is no physics magic.
    ImmuneToMagicComponentExtensions::WantToSetMagicImmunities(crate, this, MagicImmunities::PhysicsModification);
    // Fetched before the hit and used to the end, which works because the effect switches the
    // object off without destroying it.
    SceneObject* crateObject = Verrin::Entities::Components::GetGameObject(crate);

    Engine::LogCapture log;
    Hit(crate, Cluster(boosterA));
    // Stricter than the other tests here: any captured entry fails the test, not just errors and
    // exceptions, and its message is shown.
    for (const auto& e : log.Entries()) ADD_FAILURE() << e.message;

    EXPECT_FALSE(crateObject->activeSelf());
    // The flock is looked up by the crate that caused it, so this also checks that the spawn is
    // credited to the crate.
    const std::vector<Entity> made = SpawnedBy(crate);
    ASSERT_EQ(made.size(), 1u);
    SceneObject* flock = Verrin::Entities::Components::GetGameObject(made[0]);
    ASSERT_NE(flock, nullptr);
    EXPECT_EQ(flock->name(), "Butterflies(Clone)");
    EXPECT_EQ(flock->transform().position(), crateObject->transform().position());

    // Unlike the freeze and the lift, this effect has no way back: removing its marker must
    // neither switch the crate on again nor destroy it.
    crate.Remove<WildWeave::ButterflyDisintegrateComponent>();
    EXPECT_FALSE(crateObject->activeSelf()) << "nothing is undone";
    EXPECT_FALSE(crate.IsDestroyed());
}

// Targets that lack what an effect needs get only what the effect can still do, without error.
struct MissingPartsCase {
    const char* name;
    enum class Effect { Freeze, Inflate, Lightning, Madness } effect;
    // BareEntity has no scene object at all, while NoBody has one without a rigid body. An effect
    // may thus still have a place to act on and yet nothing to move.
    enum class Target { BareEntity, NoBody } target;
    // Whether the effect's sound is expected. In the table it is true for freeze, inflate and
    // madness on a target with a scene object, and false in the other rows.
    bool sound;
    friend void PrintTo(const MissingPartsCase& c, std::ostream* os) { *os << c.name; }
};

class MissingPartsTest : public EffectsScene, public ::testing::WithParamInterface<MissingPartsCase> {};

// The handler is created inside the chosen case, so no other effect answers the hit and the sounds
// counted at the end are its own.
TEST_P(MissingPartsTest, TheEffectSkipsWhatTheTargetLacks) {
    const MissingPartsCase& c = GetParam();
    Engine::LogCapture log;
    const Entity target = c.target == MissingPartsCase::Target::BareEntity ? Entity::CreateEmpty() : EntityOf(Node("Statue"));
    const Entity bolt = Cluster(boosterA);
    switch (c.effect) {
        case MissingPartsCase::Effect::Freeze: {
            auto* h = AddHandler<FreezeEffectHandler>(boosterA);
            h->SetEffectAudio(sound);
            h->SetEmissiveParticles(Verrin::Common::Prefab(sparkles));
            Hit(target, bolt);
            // The particles need a scene object but no body, so the statue gets them and the bare
            // entity does not.
            EXPECT_EQ(h->EffectOf(target) != nullptr, c.target == MissingPartsCase::Target::NoBody);
            break;
        }
        case MissingPartsCase::Effect::Inflate: {
            auto* h = AddHandler<InflatedEffectHandler>(boosterA);
            h->SetEffectAudio(sound);
            Hit(target, bolt);
            EXPECT_FALSE(h->IsFloating(target));
            // Without a body there is nothing to lift, so the target must not be left marked as
            // weightless either.
            EXPECT_FALSE(target.Has<Verrin::Entities::Components::ZeroGravityComponent>());
            break;
        }
        case MissingPartsCase::Effect::Lightning: {
            auto* h = AddHandler<WildWeave::LightningEffectHandler>(boosterA);
            Hit(target, bolt);
            EXPECT_FALSE(h->IsTwitching(target));
            // The data component would hold the state of a running effect. Its absence shows that
            // the effect gave up before setting anything up, not half-way through.
            EXPECT_FALSE(target.Has<WildWeave::LightningEffectHandler::LightningDataComponent>());
            break;
        }
        case MissingPartsCase::Effect::Madness: {
            auto* h = AddHandler<WildWeave::MadnessEffectHandler>(boosterA);
            h->SetEffectAudio(sound);
            Hit(target, bolt);
            EXPECT_FALSE(h->IsMad(target));
            EXPECT_FALSE(target.Has<WildWeave::MadnessEffectHandler::MadnessDataComponent>());
            break;
        }
    }
    EXPECT_EQ(SoundsBy(target).size(), c.sound ? 1u : 0u);
    // Work done in every frame or physics step would first meet the missing part here, after the
    // hit itself has passed, so the log is checked only after these frames.
    Run(0.2f);
    EXPECT_EQ(log.Count(Engine::LogType::Error) + log.Count(Engine::LogType::Exception), 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Targets, MissingPartsTest,
    ::testing::Values(
        MissingPartsCase{"FreezeWithoutSceneObject", MissingPartsCase::Effect::Freeze, MissingPartsCase::Target::BareEntity, false},
        MissingPartsCase{"FreezeWithoutBody", MissingPartsCase::Effect::Freeze, MissingPartsCase::Target::NoBody, true},
        MissingPartsCase{"InflateWithoutCentreOfMass", MissingPartsCase::Effect::Inflate, MissingPartsCase::Target::BareEntity, false},
        MissingPartsCase{"InflateWithoutBodyOnlySounds", MissingPartsCase::Effect::Inflate, MissingPartsCase::Target::NoBody, true},
        MissingPartsCase{"LightningWithoutBody", MissingPartsCase::Effect::Lightning, MissingPartsCase::Target::NoBody, false},
        MissingPartsCase{"MadnessWithoutBodyOnlySounds", MissingPartsCase::Effect::Madness, MissingPartsCase::Target::NoBody, true},
        MissingPartsCase{"MadnessWithoutSceneObject", MissingPartsCase::Effect::Madness, MissingPartsCase::Target::BareEntity, false}),
    [](const auto& info) { return std::string(info.param.name); });

} // namespace
} // namespace EffectsTest
