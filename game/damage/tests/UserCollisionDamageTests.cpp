// A body part of the user (a dynamic box under the user's entity) flying into boxes, on real bodies
// in a stepped frame loop.
#include <gtest/gtest.h>

#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RigidBody.h"
#include "game/damage/UserCollisionDamage.h"
#include "game/damage/tests/DamageTestSupport.h"
#include "game/damage/types/EntityDamagedEvent.h"

namespace Verrin::WildWeave::Damage {
namespace {

using Engine::Vector3;
using ::Verrin::Entities::Entity;

class CollisionDamageTest : public Tests::DamageScene {
protected:
    // The layer a target needs to be damaged; the OtherLayer case below uses 0 instead.
    static constexpr int Layer = 12;

    // The part at the origin, the user's entity on its parent.
    void MakePart() {
        // The user's object is still inactive, so its child stays inactive too while it is fitted
        // out and injected; Wake starts them together.
        Engine::SceneObject* part = Engine::SceneObject::Create("Fist", &userObject->transform());
        part->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        body = part->AddComponent<Engine::RigidBody>();
        body->SetUseGravity(false);
        damage = part->AddComponent<UserCollisionDamage>();
        damage->SetOptionalVelocityPoint(&part->transform());
        container->Inject(*damage);
        Wake();
    }
    // The target has no rigid body, so it stays put. Both boxes are 0.2 m wide, which leaves 0.8 m
    // between their faces when the part starts at the origin.
    Engine::SceneObject* Target(int layer = Layer, bool withEntity = true) {
        Engine::SceneObject* o = Engine::SceneObject::Create("Target");
        o->SetLayer(layer);
        o->transform().SetPosition({1, 0, 0});
        if (withEntity) o->AddComponent<::Verrin::Entities::EntityBehavior>();
        o->AddComponent<Engine::BoxCollider>()->SetSize({0.2f, 0.2f, 0.2f});
        return o;
    }
    static Entity EntityOf(Engine::SceneObject* o) {
        Entity e;
        ::Verrin::Entities::TryGetEntity(*o, e);
        return e;
    }
    // Flies the part at `speed` along +x from the origin for a second (the target sits 1 m away).
    void Fly(float speed) {
        body->transform().SetPosition({0, 0, 0});
        body->SetVelocity({speed, 0, 0});
        body->SetAngularVelocity(Vector3::zero());
        Frames(50);
    }

    Engine::RigidBody* body = nullptr;
    UserCollisionDamage* damage = nullptr;
    Tests::EventRecorder<::WildWeave::EntityDamagedEvent> damaged;
};

TEST_F(CollisionDamageTest, AFastPartDamagesWhatItHitsByItsAveragedSpeed) {
    MakePart();
    damage->DamageMultiplier().SetBaseValue(3.0f);
    Engine::SceneObject* target = Target();
    Frames(30); // past the first half second
    Fly(2.0f);
    ASSERT_EQ(damaged.Count(), 1u);
    EXPECT_EQ(damaged.entries[0].target, EntityOf(target));
    // The part has no entity of its own; the source is the one on its parent.
    EXPECT_EQ(damaged.entries[0].source, userEntity);
    // Speed times multiplier: 2 m/s x 3 = 6.
    EXPECT_NEAR(damaged.entries[0].event.InflictedDamage.Amount(), 6.0f, 1e-3f);
    EXPECT_EQ(damaged.entries[0].event.InflictedDamage.Type, ::WildWeave::DamageType::Kinetic);
}

TEST_F(CollisionDamageTest, HitsThatDoNotQualifyAreIgnored) {
    enum class Case { OtherLayer, NoEntity, OwnEntityTree, ExactlyMinimumSpeed, SwitchedOff, TooSoonAfterCreation };
    for (Case c : {Case::OtherLayer, Case::NoEntity, Case::OwnEntityTree, Case::ExactlyMinimumSpeed, Case::SwitchedOff,
                   Case::TooSoonAfterCreation}) {
        SCOPED_TRACE(static_cast<int>(c));
        // Ends the scene made before, so each case starts from a fresh one. The recorder is a
        // fixture member and is not rebuilt, so its count carries over and must still be 0 after
        // every case.
        TearDown();
        SetUp();
        MakePart();
        Engine::SceneObject* target = Target(c == Case::OtherLayer ? 0 : Layer, c != Case::NoEntity);
        if (c == Case::OwnEntityTree) EntityOf(target).MakeChildOf(userEntity);
        if (c == Case::SwitchedOff) damage->SetDONotRunCode(true);
        // The minimum is set to the flight speed itself: a hit has to be faster than it, not
        // equal.
        if (c == Case::ExactlyMinimumSpeed) damage->SetMinVelocity(2.0f);
        // Crossing 0.8 m at 2 m/s takes about 0.4 s, so without these 0.6 s the hit falls inside
        // the first half second.
        if (c != Case::TooSoonAfterCreation) Frames(30);
        Fly(2.0f);
        EXPECT_EQ(damaged.Count(), 0u);
    }
}

TEST_F(CollisionDamageTest, ASecondHitWithinHalfASecondDoesNothing) {
    MakePart();
    Target();
    Frames(30);
    // 0.2 m short of the target at 4 m/s: each run hits within a few steps.
    const auto run = [this] {
        body->transform().SetPosition({0.6f, 0, 0});
        body->SetVelocity({4.0f, 0, 0});
        Frames(8);
    };
    run();
    ASSERT_EQ(damaged.Count(), 1u);
    run(); // about 0.16 s later
    EXPECT_EQ(damaged.Count(), 1u);
    // With these 0.4 s the third hit comes 36 frames or 0.72 s after the first and 28 frames or
    // 0.56 s after the ignored one, so it counts whichever of them the wait runs from.
    Frames(20);
    run();
    EXPECT_EQ(damaged.Count(), 2u);
}

TEST_F(CollisionDamageTest, WithoutAVelocityPointAnErrorIsLoggedOnceAndNothingIsDealt) {
    Engine::LogCapture log;
    MakePart();
    damage->SetOptionalVelocityPoint(nullptr);
    Target();
    // Waits out the first half second, so that the missing velocity point is what keeps the damage
    // at zero.
    Frames(30);
    Fly(2.0f);
    EXPECT_EQ(damaged.Count(), 0u);
    EXPECT_EQ(log.Count(Engine::LogType::Error), 1u);
}

} // namespace
} // namespace Verrin::WildWeave::Damage
