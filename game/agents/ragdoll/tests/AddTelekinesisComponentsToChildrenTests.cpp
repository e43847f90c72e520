// Handing telekinesis settings down a creature's entity tree: replacing or keeping what an entity
// already has, and reaching the grandchildren either way.
#include <gtest/gtest.h>

#include "engine/di/DiContainer.h"
#include "game/agents/ragdoll/AddTelekinesisComponentsToChildren.h"
#include "packages/entities/proxies/testing/SceneEntityFixture.h"

namespace AddTelekinesisComponentsToChildrenTests {

using Verrin::Entities::Entity;
using Verrin::WildWeave::Agents::AddTelekinesisComponentsToChildren;
using ::WildWeave::TelekinesisHoverDurationComponent;
using ::WildWeave::TelekinesisSettingsComponent;

namespace {

// Adds nothing to the base fixture; it gives these tests a suite name of their own together with
// the Node, EntityOf and Steps helpers.
class TelekinesisTreeTest : public SceneEntityTest::SceneEntityFixture {};

} // namespace

TEST_F(TelekinesisTreeTest, TheWholeTreeReceivesTheSettingsAndExistingOnesAreReplacedOnlyWhenAsked) {
    // One row per mode, with the values expected on the arm, the one entity that has components
    // beforehand. With replace the arm ends at the adder's 3 and 7, without it the arm keeps its
    // own 0.25 and 9.
    struct Case {
        bool replace;
        float childForce;
        float childDischarge;
    };
    // These differ from the adder's values in every field, so the arm's final state shows which
    // side won.
    const TelekinesisSettingsComponent own{0.25f, false};
    const TelekinesisHoverDurationComponent ownDuration{9.0f, 1.0f, false, true};
    for (const Case c : {Case{true, 3.0f, 7.0f}, Case{false, 0.25f, 9.0f}}) {
        Engine::SceneObject* root = Node("Creature");
        Engine::SceneObject* armObject = Node("Arm", {}, root);
        Engine::SceneObject* handObject = Node("Hand", {}, armObject);
        const Entity creature = EntityOf(root);
        const Entity arm = EntityOf(armObject);
        const Entity hand = EntityOf(handObject);
        // The entity links are made explicitly, besides the scene parenting above. The hand hangs
        // below the arm, so in the keeping case it is reached only if the walk goes on past an
        // entity that keeps its own components.
        arm.MakeChildOf(creature);
        hand.MakeChildOf(arm);
        arm.Add(own);
        arm.Add(ownDuration);

        // Inactive while the component is added, so that its start-up waits until the fields are
        // set and the creature's entity is injected. SetActive(true) below then triggers the
        // hand-out, and the checks follow without a step because it is finished within that call.
        root->SetActive(false);
        auto* adder = root->AddComponent<AddTelekinesisComponentsToChildren>();
        adder->_replaceIfAlreadyAdded = c.replace;
        adder->_settingsComponent = {3.0f, true};
        adder->_durationComponent = {7.0f, 2.0f, true, false};
        auto container = Engine::DI::DiContainer::Create();
        container->Bind<Entity>().FromInstance(creature);
        container->Inject(*adder);
        root->SetActive(true);

        const char* name = c.replace ? "replacing" : "keeping";
        // Neither of these had components of its own, so both modes must give them the adder's
        // values.
        for (const Entity e : {creature, hand}) {
            TelekinesisSettingsComponent settings;
            TelekinesisHoverDurationComponent duration;
            ASSERT_TRUE(e.TryGet(settings)) << name;
            ASSERT_TRUE(e.TryGet(duration)) << name;
            EXPECT_EQ(settings.ForceMultiplier, 3.0f) << name;
            EXPECT_EQ(duration.DischargeDuration, 7.0f) << name;
        }
        TelekinesisSettingsComponent settings;
        TelekinesisHoverDurationComponent duration;
        ASSERT_TRUE(arm.TryGet(settings));
        ASSERT_TRUE(arm.TryGet(duration));
        EXPECT_EQ(settings.ForceMultiplier, c.childForce) << name;
        EXPECT_EQ(duration.DischargeDuration, c.childDischarge) << name;
        Engine::SceneObject::Destroy(root);
        Steps(1);
    }
}

TEST_F(TelekinesisTreeTest, ChildrenJoiningLaterGetNothing) {
    Engine::SceneObject* root = Node("Creature");
    const Entity creature = EntityOf(root);
    root->SetActive(false);
    auto* adder = root->AddComponent<AddTelekinesisComponentsToChildren>();
    auto container = Engine::DI::DiContainer::Create();
    container->Bind<Entity>().FromInstance(creature);
    container->Inject(*adder);
    root->SetActive(true);
    // Shows that the hand-out has already happened; without this the missing component on the late
    // child would prove nothing.
    EXPECT_TRUE(creature.Has<TelekinesisSettingsComponent>());

    const Entity late = EntityOf(Node("Late", {}, root));
    late.MakeChildOf(creature);
    // The step gives a hand-out that ran per frame the chance to show itself.
    Steps(1);
    EXPECT_FALSE(late.Has<TelekinesisSettingsComponent>());
}

} // namespace AddTelekinesisComponentsToChildrenTests
