// The health and magic-booster crystals with entities: a user whose health behaviour takes the healing,
// grabs by a hand of the user and by something else, and touches by bodies on the trigger's layers.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/particles/ParticleSystem.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/Shader.h"
#include "game/concepts/physics-effects/testing/PhysicsEffectsWorld.h"
#include "game/concepts/testing/ConceptRecorder.h"
#include "game/damage/health/EntityHealthBehavior.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/crystals/HealthCrystal.h"
#include "game/dungeon/crystals/MagicBoosterCrystal.h"
#include "game/magic/MagicEffectGainedEvent.h"
#include "game/magic/WildWeaveSettings.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/hierarchy/UserComponent.h"

namespace CrystalTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsGrabbedComponent;
using Verrin::WildWeave::TESSERA::Prototypes::HealthCrystal;
using Verrin::WildWeave::TESSERA::Prototypes::MagicBoosterCrystal;
using namespace PhysicsEffectsTest;

namespace {

// The two colours differ in red, green and blue, so a comparison tells plainly which look the
// material has.
const Engine::Color Unfaded(0.2f, 1.0f, 0.4f, 1.0f);
const Engine::Color Faded(0.1f, 0.1f, 0.1f, 1.0f);

// Builds a user with a hand, a pair of tongs that belong to nobody, and a crystal that has been
// handed out once. The recorder collects the healed events, so a test can check both that healing
// was raised and between which entities.
class HealthCrystalTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        // The user (whose health behaviour applies healing) with a hand, and a pair of tongs.
        user = MakeThing("User", {0, 0, 5}, BodyKind::None);
        user.Object->AddComponent<WildWeave::EntityHealthBehavior>();
        user.Entity.Add(Verrin::Entities::Components::UserComponent{});
        user.Entity.Set(WildWeave::HealthComponent{1.0f});
        hand = MakeThing("Hand", {0.2f, 1, 5}, BodyKind::None, user.Object);
        // The grabber is the hand and not the user, so this link between the entities is what
        // makes the hand count as part of the user.
        hand.Entity.MakeChildOf(user.Entity);
        tongs = MakeThing("Tongs", {3, 0, 0}, BodyKind::None);

        Thing made = MakeThing("Crystal", {0, 0, 0}, BodyKind::Rigid);
        // Inactive while it is put together and activated further down, so that the crystal has
        // its handles and colours before it starts to listen.
        made.Object->SetActive(false);
        crystalEntity = made.Entity;
        auto* renderer = made.Object->GetComponent<Engine::MeshRenderer>();
        // Two materials are needed, because the crystal fades the second one; LookColor and
        // FlowSpeed read that same index 1.
        renderer->SetSharedMaterials({new Engine::Material(), new Engine::Material()});
        light = SceneObject::Create("Light", &made.Object->transform());
        light->SetActive(false);
        particles = SceneObject::Create("Spirits", &made.Object->transform())->AddComponent<Engine::ParticleSystem>();
        // Keeps the system from emitting by itself, so that the 100 particles counted later come
        // from the healing alone.
        particles->main().playOnAwake = false;
        crystal = made.Object->AddComponent<HealthCrystal>();
        crystal->SetUserEntity(user.Entity);
        crystal->_light = light;
        crystal->_healingParticles = particles;
        crystal->_unFadedColor = Unfaded;
        crystal->_fadedColor = Faded;
        made.Object->SetActive(true);
        // Does the pool's part: this hand-out gives the unfaded look and the hidden light that the
        // first checks rely on.
        crystal->OnSpawned(true);
    }

    // The crystal reacts to the component being added, so it is taken off at once; the next Grab
    // then adds it anew and raises the event again.
    void Grab(const Thing& by) {
        crystalEntity.Add(IsGrabbedComponent(by.Entity));
        crystalEntity.Remove<IsGrabbedComponent>();
    }
    float Health() const { return user.Entity.Get<WildWeave::HealthComponent>().Current(); }
    Engine::Color LookColor() {
        return crystal->sceneObject().GetComponent<Engine::MeshRenderer>()->materials()[1]->GetColor(Engine::ShaderPropertyId("_Color"));
    }
    float FlowSpeed() {
        return crystal->sceneObject().GetComponent<Engine::MeshRenderer>()->materials()[1]->GetFloat(Engine::ShaderPropertyId("_FlowSpeed"));
    }

    Thing user, hand, tongs;
    Entity crystalEntity;
    HealthCrystal* crystal = nullptr;
    SceneObject* light = nullptr;
    Engine::ParticleSystem* particles = nullptr;
    WildWeave::Testing::EntityEventRecorder<WildWeave::EntityHealedEvent> healed;
};

} // namespace

// Follows one crystal through four cases in order, with the health of each step carried into the
// next: 1.0 is above the 0.9999 limit and leaves the crystal unused, 0.5 is healed by the default
// 0.2 to 0.7, a repeated grab keeps 0.7, and a new hand-out allows 0.7 to become 0.9.
TEST_F(HealthCrystalTest, AWholeUserGrabsItForNothingAWoundedOneIsHealedOnceAndAPoolHandOutMakesItFresh) {
    EXPECT_EQ(LookColor(), Unfaded);
    EXPECT_FLOAT_EQ(FlowSpeed(), 1.0f);

    Grab(hand);
    EXPECT_FALSE(crystal->HasBeenUsed()) << "at full health it is not used";
    EXPECT_EQ(healed.Count(), 0u);

    user.Entity.Set(WildWeave::HealthComponent{0.5f});
    // The user is wounded by now, so health no longer stands in the way and the refusal can only
    // come from who is grabbing.
    Grab(tongs);
    EXPECT_FALSE(crystal->HasBeenUsed()) << "the tongs are not the user";
    EXPECT_FLOAT_EQ(Health(), 0.5f);

    Grab(hand);
    EXPECT_TRUE(crystal->HasBeenUsed());
    EXPECT_NEAR(Health(), 0.7f, 1e-5f);
    ASSERT_EQ(healed.Count(), 1u);
    EXPECT_EQ(healed.Entries[0].Target, user.Entity);
    EXPECT_EQ(healed.Entries[0].Source, crystalEntity);
    EXPECT_TRUE(light->activeSelf());
    EXPECT_EQ(particles->particleCount(), 100);
    EXPECT_EQ(LookColor(), Faded);
    EXPECT_FLOAT_EQ(FlowSpeed(), 0.0f);

    // At 0.7 the user could still be healed, so it is the used flag that has to stop this grab.
    Grab(hand);
    EXPECT_NEAR(Health(), 0.7f, 1e-5f) << "once per spawn";

    // False marks a later hand-out, not the first; the crystal has to become fresh in that case as
    // well.
    crystal->OnSpawned(false);
    EXPECT_FALSE(crystal->HasBeenUsed());
    EXPECT_FALSE(light->activeSelf());
    EXPECT_EQ(LookColor(), Unfaded);
    Grab(hand);
    EXPECT_NEAR(Health(), 0.9f, 1e-5f) << "fresh from the pool";
}

// A missing health component must not use the crystal up, or the user would lose it without having
// gained anything.
TEST_F(HealthCrystalTest, AUserWithoutHealthIsNotHealedAndTheCrystalStaysUsable) {
    user.Entity.Remove<WildWeave::HealthComponent>();
    Grab(hand);
    EXPECT_FALSE(crystal->HasBeenUsed());
    EXPECT_EQ(healed.Count(), 0u);
}

namespace {

// Only the first of these is in the crystal's mask; the other serves for touches that have to be
// ignored.
constexpr int HandLayer = 3;
constexpr int OtherLayer = 5;

// Offers a crystal in either form, predefined or spawned, and bodies that fly through it. The
// settings object is made here and destroyed in TearDown, so a test must not keep it.
class BoosterCrystalTest : public PhysicsEffectsWorld {
protected:
    void SetUp() override {
        PhysicsEffectsWorld::SetUp();
        settings = new WildWeave::WildWeaveSettings("Booster");
        // Filled through the JSON reader. The colour is unlike plain white, so finding it on the
        // particles shows that arming has copied it there.
        from_json(nlohmann::json{{"_particleDefaultColor", {{"r", 2.0}, {"g", 0.5}, {"b", 0.1}, {"a", 1.0}}},
                                 {"_castParticlesAmountOnSingleThrow", 30}},
                  *settings);
    }
    void TearDown() override {
        Engine::Object::Destroy(settings);
        PhysicsEffectsWorld::TearDown();
    }

    MagicBoosterCrystal* MakeCrystal(Vector3 at, bool predefined) {
        Thing made = MakeThing("Booster", at, BodyKind::None);
        made.Object->SetActive(false);
        made.Object->GetComponent<Engine::BoxCollider>()->SetIsTrigger(true);
        gravity = SceneObject::Create("Gravity", &made.Object->transform());
        crystalParticles = SceneObject::Create("Sparkles", &made.Object->transform())->AddComponent<Engine::ParticleSystem>();
        // A rate other than 0, so that the stop on use and the return on re-arming can both be
        // seen.
        crystalParticles->emission().rateOverTime = 12.0f;
        auto* crystal = made.Object->AddComponent<MagicBoosterCrystal>();
        crystal->_Gravity = gravity;
        crystal->_particleSystem = crystalParticles;
        // The mask holds one bit per layer: 1 << 3 is 8, which contains layer 3 and not layer 5.
        crystal->_layerMaskToTrigger = Engine::LayerMask(1 << HandLayer);
        crystal->_isPredefined = predefined;
        // A spawned crystal is left without settings, so that a test can touch it before it is
        // armed.
        if (predefined) crystal->boosterEffectWildWeaveSettings = settings;
        made.Object->SetActive(true);
        crystalEntity = made.Entity;
        return crystal;
    }
    // A small body on `layer` that passes through the crystal and out again.
    void Touch(Vector3 crystalAt, int layer) {
        // Starts one unit to the side at 10 units a second. With a fixed step of 0.02 s, the 15
        // steps carry it 3 units, in at one side and out at the other, so the trigger is entered
        // once per call.
        Engine::RigidBody* finger = PhysicsTest::PhysicsFixture::Ball("Finger", crystalAt + Vector3(-1, 0, 0), 0.05f);
        finger->sceneObject().SetLayer(layer);
        finger->SetUseGravity(false);
        finger->SetVelocity({10, 0, 0});
        Steps(15);
        Engine::Object::Destroy(&finger->sceneObject());
        // One more step lets the world run on without the body before the next touch begins.
        Steps(1);
    }
    // Adding 0.5 rounds to the nearest step: a quotient of 74.9999 would otherwise be cut down to
    // 74 instead of 75.
    static void For(float seconds) { Steps(static_cast<int>(seconds / Engine::Time::fixedDeltaTime() + 0.5f)); }

    WildWeave::WildWeaveSettings* settings = nullptr;
    SceneObject* gravity = nullptr;
    Engine::ParticleSystem* crystalParticles = nullptr;
    Entity crystalEntity;
    WildWeave::Testing::EntityEventRecorder<WildWeave::MagicEffectGainedEvent> gained;
};

} // namespace

TEST_F(BoosterCrystalTest, APlacedCrystalArmsItselfGrantsItsEffectOnATouchOfItsLayersAndReArmsAfterTwelveSeconds) {
    const Vector3 at(0, 1, 0);
    MagicBoosterCrystal* crystal = MakeCrystal(at, true);
    // The crystal arms itself in Start, so a step has to pass before its particles are looked at.
    Steps(1);
    EXPECT_EQ(crystalParticles->main().startColor.color(), settings->ParticleDefaultColor()) << "armed on its first frame";
    EXPECT_FLOAT_EQ(crystal->InitialEmissionRate(), 12.0f);

    Touch(at, OtherLayer);
    EXPECT_EQ(gained.Count(), 0u) << "a collider outside the trigger's layers does nothing";
    EXPECT_FALSE(crystal->HasBeenUsed());

    Touch(at, HandLayer);
    ASSERT_EQ(gained.Count(), 1u);
    EXPECT_EQ(gained.Entries[0].Event.WildWeaveSettings.Get(), settings);
    EXPECT_EQ(gained.Entries[0].Target, crystalEntity);
    EXPECT_EQ(gained.Entries[0].Source, crystalEntity);
    EXPECT_TRUE(crystal->HasBeenUsed());
    EXPECT_FLOAT_EQ(crystalParticles->emission().rateOverTime.constant(), 0.0f);
    EXPECT_FALSE(gravity->activeSelf());
    Touch(at, HandLayer);
    EXPECT_EQ(gained.Count(), 1u) << "used until it re-arms";

    // The timer started during the first touch on the hand layer, so the time of both touches
    // counts too. At 0.02 s a step that is at most 32 steps or 0.64 s, which makes about 11.6 s
    // here, before the 12 s are up, and 13.1 s after the next wait.
    For(MagicBoosterCrystal::ReactivateDelay - 1.0f);
    EXPECT_TRUE(crystal->HasBeenUsed());
    For(1.5f);
    EXPECT_FALSE(crystal->HasBeenUsed());
    EXPECT_TRUE(gravity->activeSelf());
    EXPECT_FLOAT_EQ(crystalParticles->emission().rateOverTime.constant(), 12.0f);
    Touch(at, HandLayer);
    EXPECT_EQ(gained.Count(), 2u) << "and it can be used again";
}

TEST_F(BoosterCrystalTest, ASpawnedCrystalIsArmedByItsSpawnerAndUsedOnlyOnce) {
    const Vector3 at(0, 1, 0);
    MagicBoosterCrystal* crystal = MakeCrystal(at, false);
    Steps(1);
    Touch(at, HandLayer);
    // The touch must not mark the crystal used either, or the touch after arming would grant
    // nothing.
    EXPECT_EQ(gained.Count(), 0u) << "not armed: no effect to grant";

    crystal->OnSpawned(settings);
    EXPECT_EQ(crystalParticles->main().startColor.color(), settings->ParticleDefaultColor());
    Touch(at, HandLayer);
    EXPECT_EQ(gained.Count(), 1u);
    // Waits a second longer than the re-arm delay, to show that no timer runs for a crystal that
    // is not predefined.
    For(MagicBoosterCrystal::ReactivateDelay + 1.0f);
    EXPECT_TRUE(crystal->HasBeenUsed());
    Touch(at, HandLayer);
    EXPECT_EQ(gained.Count(), 1u);
}

} // namespace CrystalTests
