// Severable limbs on real entities: the wrench test's two conditions and their memories, severing on a
// kill, what a cut does to the limb (out of the creature, health gone, handed to the despawner), and the
// template's calls on a cut.
#include <gtest/gtest.h>

#include <memory>

#include "engine/di/DiContainer.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/SceneObject.h"
#include "game/agents/sever/SeverFieldTables.h"
#include "game/agents/sever/SeverableArticulation.h"
#include "game/damage/types/HealthComponent.h"
#include "game/dungeon/despawn/DungeonObjectDespawner.h"
#include "packages/entities/core/components/ChildEntityComponent.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace SeverableArticulationTests {

using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::Sever::SeverableArticulation;
using Verrin::WildWeave::Agents::Sever::SeverEffect;
using Verrin::WildWeave::TESSERA::DungeonObjectDespawner;

namespace {

// Builds a level holding a creature, with a reference node and a hand below it. The hand has a
// body, one point of health and an entity of its own that is a child of the creature's. Both
// severing flags start off, and each test turns on the ones it needs.
class SeverTest : public SceneEntityTest::SceneEntityFixture {
protected:
    void SetUp() override {
        SceneEntityFixture::SetUp();
        // Gives the creature a parent, so that the place a cut limb moves to can be told from
        // having no parent at all.
        Engine::SceneObject* holder = Node("Level");
        creature = Node("Golem", {0, 1, 0}, holder);
        creatureEntity = EntityOf(creature);
        reference = &Node("Reference", {0, 1, 0}, creature)->transform();
        limbObject = Node("Hand", {0.5f, 1, 0}, creature);
        limbObject->AddComponent<Engine::BoxCollider>();
        body = limbObject->AddComponent<Engine::ArticulationBody>();
        // Gravity would pull the hand down during the stepped frames; without it the tests alone
        // set its motion.
        body->SetUseGravity(false);
        limbEntity = EntityOf(limbObject);
        limbEntity.MakeChildOf(creatureEntity);
        limbEntity.Set(::WildWeave::HealthComponent(1.0f));
        // The object is inactive while the component is added, configured and injected, so that it
        // is enabled with its reference and despawner already in place.
        limbObject->SetActive(false);
        limb = limbObject->AddComponent<SeverableArticulation>();
        limb->_severOnAngleSettings._referenceAngle = reference;
        limb->_severOnAngleSettings._axisOffset = {0, 0, 1};
        // The limit lies between the two poses that Bend produces, 0 and 90 degrees from the
        // reference.
        limb->_severOnAngleSettings._angleToSeverOn = 30.0f;
        auto container = Engine::DI::DiContainer::Create();
        container->Bind<DungeonObjectDespawner>().FromInstance(&despawner);
        container->Inject(*limb);
        limbObject->SetActive(true);
        // Counts cuts through the code callbacks, which lets the tests tell one cut from two where
        // HasBeenSevered could not.
        limb->OnSever().Add(Engine::Action::FromLambda(this, [this] { ++severs; }));
        Steps(1);
    }
    // Turns the limb away from (false) or into (true) the reference's direction.
    void Bend(bool intoReference) {
        limbObject->transform().SetRotation(Engine::Quaternion::Euler(0, intoReference ? 0.0f : 90.0f, 0));
    }
    // The tests spin at 30 rad/s, above the default requirement of 10 that the setup leaves
    // unchanged.
    void Spin(float radiansPerSecond) { body->SetAngularVelocity({0, radiansPerSecond, 0}); }
    void Seconds(float s) {
        // Adding 0.5 before the cast rounds to the nearest step count: 0.2 s gives 10 steps even
        // if the float quotient falls just under 10.
        for (int i = 0, n = static_cast<int>(s / 0.02f + 0.5f); i < n; ++i) Engine::FrameLoop::Step(0.02f);
    }

    Engine::SceneObject* creature = nullptr;
    Entity creatureEntity;
    Engine::Transform* reference = nullptr;
    Engine::SceneObject* limbObject = nullptr;
    Engine::ArticulationBody* body = nullptr;
    Entity limbEntity;
    SeverableArticulation* limb = nullptr;
    DungeonObjectDespawner despawner;
    int severs = 0;
};

} // namespace

// Gives the limb a bend, a spin and zero health; neither Update nor OnKilled may cut while its
// flag is false. The second direct call shows that the count stays at 1.
TEST_F(SeverTest, WithBothFlagsOffOnlyADirectCutSevers) {
    Bend(true);
    Spin(30.0f);
    Seconds(0.2f);
    ::WildWeave::HealthComponentExtensions::SetHealth(limbEntity, 0.0f);
    EXPECT_FALSE(limb->HasBeenSevered());
    limb->Sever();
    limb->Sever();
    EXPECT_TRUE(limb->HasBeenSevered());
    EXPECT_EQ(severs, 1);
}

TEST_F(SeverTest, ACutRunsTheStoredCallsOnceAfterTheCodeCallbacks) {
    // The stored call added below names its method as text, and this registration is what
    // publishes that name for SeverEffect.
    Verrin::WildWeave::Agents::Sever::RegisterSeverFieldTables();
    auto* effect = limbObject->AddComponent<SeverEffect>();
    // Starts at -1 so that a callback that never ran can be told from one that ran before the
    // effect (0) or after it (1).
    int seenBefore = -1;
    limb->OnSever().Add(Engine::Action::FromLambda(this, [&] { seenBefore = effect->HasSevered() ? 1 : 0; }));
    limb->_onSeverCalls.Add(*effect, "StartSeverEffect");
    limb->Sever();
    limb->Sever();
    EXPECT_EQ(seenBefore, 0);
    EXPECT_TRUE(effect->HasSevered());
    EXPECT_EQ(severs, 1);
}

TEST_F(SeverTest, ASpinAndABendWithinTheSpinsMemorySever) {
    limb->_severOnExtremeAngle = true;
    struct Case {
        float bendAfter;
        bool severed;
    };
    // The two delays lie on either side of the 1.5 s that a spin is remembered. The case that must
    // not cut comes first, because both use the same limb and a cut cannot be undone.
    for (const Case c : {Case{1.6f, false}, Case{1.4f, true}}) {
        Bend(false);
        Spin(30.0f);
        Seconds(0.04f);
        Spin(0.0f);
        // The 0.04 s already spent spinning is taken off, so the delay counts from the start of
        // the spin: 1.6 s leaves 1.56 s, or 78 steps.
        Seconds(c.bendAfter - 0.04f);
        Bend(true);
        Seconds(0.04f);
        EXPECT_EQ(limb->HasBeenSevered(), c.severed) << "bent " << c.bendAfter << " s after the spin";
    }
    EXPECT_EQ(severs, 1);
}

TEST_F(SeverTest, AWrenchWithSeverOnHealthCutsThroughTheKilledEventOnce) {
    limb->_severOnExtremeAngle = true;
    limb->_severOnHealth = true;
    Bend(true);
    Seconds(0.04f);  // a moved body starts still: bend first, then spin
    // The bend still holds here, so the first update that measures the spin finds both conditions
    // met.
    Spin(30.0f);
    Seconds(0.04f);
    EXPECT_TRUE(limb->HasBeenSevered());
    EXPECT_EQ(severs, 1) << "the killed event's handler cut it; the direct cut after did nothing";
}

TEST_F(SeverTest, ACutLimbLeavesTheCreatureLosesItsHealthAndIsHandedToTheDespawner) {
    limb->Sever();
    EXPECT_EQ(limbObject->transform().parent(), creature->transform().parent()) << "a sibling of the whole creature";
    EXPECT_FALSE(limbEntity.Has<Verrin::Entities::Components::ChildEntityComponent>());
    ::WildWeave::HealthComponent health;
    // An assertion, since the value read next means nothing if the component was not found. It
    // also shows that a cut empties the health component without removing it.
    ASSERT_TRUE(limbEntity.TryGet(health));
    EXPECT_FLOAT_EQ(health.Current(), 0.0f);
    EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(limbObject));

    // Without health the limb is still cut and handed over.
    Engine::SceneObject* other = Node("Other Hand", {-0.5f, 1, 0}, creature);
    EntityOf(other).MakeChildOf(creatureEntity);
    auto* bare = other->AddComponent<SeverableArticulation>();
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<DungeonObjectDespawner>().FromInstance(&despawner);
    // This limb is injected without being deactivated first. That is enough because the despawner
    // is not used until the cut.
    container->Inject(*bare);
    bare->Sever();
    EXPECT_EQ(other->transform().parent(), creature->transform().parent());
    EXPECT_TRUE(DungeonObjectDespawner::IsObjectMarked(other));
}

} // namespace SeverableArticulationTests
