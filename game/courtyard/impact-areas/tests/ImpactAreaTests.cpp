// The impact area struck by balls of known momentum, and the damage trigger with two entities in it.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "engine/math/AnimationCurve.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/RigidBody.h"
#include "engine/physics/SphereCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/courtyard/impact-areas/DamageForceInTrigger.h"
#include "game/courtyard/impact-areas/EffectOnImpactArea.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace ImpactAreaTests {

namespace {

using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Events::EntityEvents;

// The handler is a plain function without a fixture pointer, so it reports through function-local
// statics. These outlive a test, which is why SetUp empties them.
std::map<uint64_t, float>& Damage() {
    static std::map<uint64_t, float> damage;
    return damage;
}
int& Hits() {
    static int hits = 0;
    return hits;
}
// Damage adds up per target ID, while Hits counts events over all targets.
void OnDamaged(WildWeave::EntityDamagedEvent& damaged, Entity target, Entity) {
    Damage()[target.ID] += damaged.InflictedDamage.Amount();
    ++Hits();
}
using DamagedHandler = Engine::Delegate<void(WildWeave::EntityDamagedEvent&, Entity, Entity)>;

class ImpactAreaTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // Cleared before the subscription, so a test counts its own events only.
        Damage().clear();
        Hits() = 0;
        EntityEvents::SubscribeTo<WildWeave::EntityDamagedEvent>(DamagedHandler::From(&OnDamaged));
    }
    void TearDown() override {
        // Unsubscribed before the base fixture is torn down, with a delegate built from the same
        // function as in SetUp.
        EntityEvents::UnsubscribeFrom<WildWeave::EntityDamagedEvent>(DamagedHandler::From(&OnDamaged));
        SceneEntityFixture::TearDown();
    }
    // A static patch facing +z at the origin, with a material of its own.
    WildWeave::EffectOnImpactArea* Patch() {
        Engine::SceneObject* patch = Box("Patch", Vector3(0, 1, 0), Vector3(2, 2, 0.2f));
        EntityOf(patch);
        material = new Engine::Material();
        // The three channels differ, so a test can check that their ratios survive the fade.
        material->SetColor(Engine::Color(1, 0.5f, 0.25f, 1));
        patch->AddComponent<Engine::MeshRenderer>()->SetSharedMaterial(material);
        return patch->AddComponent<WildWeave::EffectOnImpactArea>();
    }
    // A ball of the mass flying at the patch at the speed, gravity off.
    Engine::RigidBody* Throw(float mass, float speed, float fromZ = 1.0f) {
        Engine::RigidBody* ball = PhysicsTest::PhysicsFixture::Ball("Ball", Vector3(0, 1, fromZ), 0.1f, mass);
        ball->SetUseGravity(false);
        ball->SetVelocity(Vector3(0, 0, -speed));
        return ball;
    }
    // Rounds up to whole physics steps, so at least the requested time passes.
    void For(float seconds) { Steps(static_cast<int>(std::ceil(seconds / Engine::Time::fixedDeltaTime()))); }
    Engine::Material* material = nullptr;
};

} // namespace

TEST_F(ImpactAreaTest, OnlyAMomentumAboveTwoTriggersTheArea) {
    // The momenta are 0.5 * 3 = 1.5, below the threshold of 2, and 0.5 * 5 = 2.5, above it.
    const struct {
        float mass, speed;
        int effects;
    } rows[] = {{0.5f, 3.0f, 0}, {0.5f, 5.0f, 1}};
    for (const auto& r : rows) {
        SCOPED_TRACE(r.speed);
        WildWeave::EffectOnImpactArea* area = Patch();
        Engine::RigidBody* ball = Throw(r.mass, r.speed);
        // Even the slower ball could cover 1.5 units in this time and starts 1 unit away, so a
        // count of 0 comes from the threshold and not from a ball still on its way.
        For(0.5f);
        EXPECT_EQ(area->EffectsCount(), r.effects);
        // Patch and ball are removed at once, so the next row does not meet leftovers at the same
        // place.
        Engine::Object::DestroyImmediate(&area->sceneObject());
        Engine::Object::DestroyImmediate(&ball->sceneObject());
    }
}

TEST_F(ImpactAreaTest, TheFirstImpactDarkensTheMaterialOverFiveSecondsAndASecondDoesNothing) {
    WildWeave::EffectOnImpactArea* area = Patch();
    Engine::MeshRenderer* renderer = area->sceneObject().GetComponent<Engine::MeshRenderer>();
    Throw(1.0f, 5.0f);
    For(0.5f);
    ASSERT_EQ(area->EffectsCount(), 1);
    // material() gives the renderer's own instance, the one that Fade darkens; the shared material
    // set in Patch() is a different object.
    Engine::Material* own = renderer->material();
    ASSERT_NE(own, material) << "it darkens its own copy";
    For(1.0f);
    const Engine::Color midway = own->color();
    // The ball needs at most 0.2 s to arrive, so the fade has run for about 1.3 s and red is near
    // 0.27.
    EXPECT_LT(midway.r, 0.6f);
    // Green starts at 0.5 and red at 1. Both shrink by the same factor in each frame, so the ratio
    // stays 0.5.
    EXPECT_NEAR(midway.g / midway.r, 0.5f, 1e-3f) << "each channel by itself";
    EXPECT_EQ(midway.a, 1.0f);
    For(4.0f);
    // About 5.3 s have passed since the hit, so the fade is already over and this colour must
    // stay.
    const Engine::Color done = own->color();
    EXPECT_LT(done.r, midway.r);
    For(2.0f);
    EXPECT_EQ(own->color().r, done.r) << "the fade ends after 5 s";

    // The momentum is 8, so the threshold is not what keeps the count at 1.
    Throw(1.0f, 8.0f);
    For(0.5f);
    EXPECT_EQ(area->EffectsCount(), 1);
}

TEST_F(ImpactAreaTest, TheTriggerHitsOneOfTwoEntitiesPerIntervalByTheCurve) {
    Engine::SceneObject* blast = Node("Blast", Vector3(0, 1, 0));
    // The object stays inactive until the collider, the entity and the fields are in place, so the
    // trigger does not run with half of its setup.
    blast->SetActive(false);
    auto* volume = blast->AddComponent<Engine::BoxCollider>();
    volume->SetSize(Vector3(4, 2, 4));
    volume->SetIsTrigger(true);
    EntityOf(blast);
    auto* trigger = blast->AddComponent<WildWeave::DamageForceInTrigger>();
    // Falls from 1 to 0 over the normalized lifetime, here 4 s.
    trigger->_lifeTimeCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.0f);
    trigger->_lifeTimeDuration = 4.0f;
    blast->SetActive(true);
    Entity standing[2];
    for (int i = 0; i < 2; ++i) {
        // The volume is 4 wide and reaches from x = -2 to 2, so both bodies at -1 and 1 stand
        // inside.
        Engine::RigidBody* body = Ball(i == 0 ? "First" : "Second", Vector3(i == 0 ? -1.0f : 1.0f, 1, 0));
        // A kinematic body is not moved by gravity or by the trigger's impulses, so both stay in
        // the volume.
        body->SetIsKinematic(true);
        standing[i] = EntityOf(body);
    }
    For(2.0f);
    // Four intervals of 0.5 s have run out in 2 s, each hitting one of the two.
    EXPECT_GE(Hits(), 3);
    // The timer must exceed 0.5 and restarts from zero, so a hit can come a little late and the
    // fourth may fall outside the 2 s.
    EXPECT_LE(Hits(), 4);
    const float total = Damage()[standing[0].ID] + Damage()[standing[1].ID];
    EXPECT_GT(total, 0.0f);
    EXPECT_LT(total, Hits() * 5.0f) << "damage falls with the curve";
    // At 2 s the curve stands at 0.5, so about 2.5 of the 5 damage is left.
    EXPECT_NEAR(trigger->FinalDamage(), 5.0f * (1.0f - Engine::Time::time() / 4.0f), 0.2f);
    // The default strength of 10 is twice the default damage of 5, and both use the same curve
    // value.
    EXPECT_NEAR(trigger->FinalStrength(), 2.0f * trigger->FinalDamage(), 1e-4f);
}

TEST_F(ImpactAreaTest, ATriggerWithoutALifetimeStandsAtItsCurvesEnd) {
    Engine::SceneObject* blast = Node("Blast", Vector3(0, 1, 0));
    auto* trigger = blast->AddComponent<WildWeave::DamageForceInTrigger>();
    // The curve ends at 0.5 rather than 0, so standing at its end differs from having no output: 5
    // * 0.5 = 2.5 damage and 10 * 0.5 = 5 strength.
    trigger->_lifeTimeCurve = Engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 0.5f);
    trigger->_lifeTimeDuration = 0.0f;
    Steps(2);
    EXPECT_FLOAT_EQ(trigger->FinalDamage(), 2.5f);
    EXPECT_FLOAT_EQ(trigger->FinalStrength(), 5.0f);
}

} // namespace ImpactAreaTests
