/*
 * Checks how overriders with priorities change a copy of a collider's physic material while the
 * original keeps its values, and how the original returns once the last overrider is gone. The
 * tests register TestOverrider objects through the static calls of PhysicMaterialOverrides, or let
 * an enabled PhysicMaterialOverride component do it, and read the result from the collider's
 * shared material. The fixture puts a new rubber material with bounciness 0.1 and dynamic friction
 * 0.3 on one box collider. Teardown must destroy copies, rubber and default material while the
 * colliders can still be searched.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>

#include "engine/base/Exceptions.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/scene/SceneManager.h"
#include "engine/testing/PhysicsFixture.h"
#include "packages/common/physics/OverriderPriority.h"
#include "packages/common/physics/PhysicMaterialOverride.h"
#include "packages/common/physics/PhysicMaterialOverrider.h"
#include "packages/common/physics/PhysicMaterialOverrides.h"

namespace PhysicMaterialOverridesTests {

using namespace Engine;
using namespace PhysicsTest;
using Verrin::Common::OverriderPriority;
using Verrin::Common::PhysicMaterialOverride;
using Verrin::Common::PhysicMaterialOverrider;
using Verrin::Common::PhysicMaterialOverrides;

namespace {

// Changes values through plain callables (unset ones leave the value alone).
struct TestOverrider : PhysicMaterialOverrider {
    // Each callable gets the value by reference as the lower priorities left it, and what it
    // writes is passed on to the next overrider.
    std::function<void(float&)> dynamicFriction;
    std::function<void(float&)> bounciness;
    std::function<void(PhysicMaterialCombine&)> bounceCombine;

    // Calling an empty std::function throws std::bad_function_call, so each method tests its
    // callable first.
    void ModifyDynamicFriction(const Collider&, float& value) override {
        if (dynamicFriction) dynamicFriction(value);
    }
    void ModifyBounciness(const Collider&, float& value) override {
        if (bounciness) bounciness(value);
    }
    void OverrideBounceCombine(const Collider&, PhysicMaterialCombine& value) override {
        if (bounceCombine) bounceCombine(value);
    }
};

// The target is captured by copy, so the callable stays valid after this returns. Registration
// takes the overrider by reference and entries compare by its address, so keep the result in a
// named local and pass that same object to the removal.
TestOverrider SetsBounciness(float to) {
    TestOverrider o;
    o.bounciness = [to](float& v) { v = to; };
    return o;
}

class PhysicMaterialOverridesTest : public PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        rubber = PhysicMaterial::Create("Rubber");
        rubber->SetBounciness(0.1f);
        rubber->SetDynamicFriction(0.3f);
        rubberHandle = rubber;
        collider = Box("Crate", Vector3::zero(), Vector3::one())->GetComponent<Collider>();
        collider->SetSharedMaterial(rubber);
    }

    // Materials are assets nobody owns: give back the ones this test made or left behind.
    void TearDown() override {
        FrameLoop::Step(0.0f); // copies already destroyed are released at the end of a frame
        for (Collider* c : SceneManager::FindObjectsOfType<Collider>(true)) {
            PhysicMaterial* m = c->sharedMaterial();
            // The suffix picks out copies such as "Rubber(Clone)_Override". "Rubber" and
            // "DefaultPhysicMaterial" do not end with it, which is why they are destroyed
            // separately below.
            if (m != nullptr && m->name().ends_with(PhysicMaterialOverrides::INSTANCE_NAME_SUFFIX))
                Object::DestroyImmediate(m);
        }
        if (PhysicMaterial* r = rubberHandle.Get()) Object::DestroyImmediate(r);
        // The default is reached through a static call and not through a test's own objects, so it
        // is destroyed here to keep it from carrying over into the next test.
        Object::DestroyImmediate(PhysicMaterialOverrides::DefaultPhysicMaterial());
        // The base teardown comes last because the search above needs the test's colliders to be
        // there still.
        PhysicsFixture::TearDown();
    }

    PhysicMaterial* rubber = nullptr;
    // Tells teardown whether rubber still exists: after a destruction the raw pointer would
    // dangle, while the handle gives null.
    Handle<PhysicMaterial> rubberHandle;
    Collider* collider = nullptr;
};

TEST_F(PhysicMaterialOverridesTest, HighestPriorityHasTheLastWordAndTheOriginalComesBack) {
    TestOverrider low = SetsBounciness(0.2f);
    TestOverrider high = SetsBounciness(0.9f);
    // The higher priority is registered first on purpose. If the order of registration decided,
    // low would write last and leave 0.2 instead of 0.9.
    PhysicMaterialOverrides::AddMaterialOverrider(*collider, high, 5);
    PhysicMaterialOverrides::AddMaterialOverrider(*collider, low, 1);

    PhysicMaterial* copy = collider->sharedMaterial();
    ASSERT_NE(copy, rubber);
    EXPECT_EQ(copy->name(), "Rubber(Clone)_Override");
    EXPECT_FLOAT_EQ(copy->bounciness(), 0.9f);
    // Neither overrider has a friction callable, so the copy shows the 0.3 taken over from rubber.
    EXPECT_FLOAT_EQ(copy->dynamicFriction(), 0.3f);

    // With one overrider left the same copy stays in place and is recomputed: from the original
    // 0.1, low writes 0.2.
    PhysicMaterialOverrides::RemoveMaterialOverrider(*collider, high);
    EXPECT_EQ(collider->sharedMaterial(), copy);
    EXPECT_FLOAT_EQ(copy->bounciness(), 0.2f);

    // The last removal puts rubber back at once, but the copy is released only at the end of a
    // frame. A handle is needed to see that, since the plain pointer would not turn null.
    const Handle<PhysicMaterial> copyHandle(copy);
    PhysicMaterialOverrides::RemoveMaterialOverrider(*collider, low);
    EXPECT_EQ(collider->sharedMaterial(), rubber);
    EXPECT_FLOAT_EQ(rubber->bounciness(), 0.1f);
    Steps(1);
    EXPECT_TRUE(copyHandle.IsNull());
}

TEST_F(PhysicMaterialOverridesTest, EachOverriderStartsFromWhatTheLowerOnesLeftOverTheOriginal) {
    TestOverrider doubles;
    doubles.dynamicFriction = [](float& v) { v *= 2.0f; };
    TestOverrider adds;
    adds.dynamicFriction = [](float& v) { v += 0.1f; };
    PhysicMaterialOverrides::AddMaterialOverrider(*collider, doubles, 1);
    PhysicMaterialOverrides::AddMaterialOverrider(*collider, adds, 2);
    // Priority 1 doubles 0.3 to 0.6, then priority 2 adds 0.1, giving 0.7. The reverse order would
    // give (0.3 + 0.1) * 2 = 0.8.
    EXPECT_NEAR(collider->sharedMaterial()->dynamicFriction(), 0.7f, 1e-6f);
    // A recompute starts from the original again, not from the copy.
    doubles.ForceUpdate();
    // Had a recompute started from the copy, the first one alone would have given 0.7 * 2 + 0.1 =
    // 1.5.
    adds.ForceUpdate();
    EXPECT_NEAR(collider->sharedMaterial()->dynamicFriction(), 0.7f, 1e-6f);

    // Equal priorities keep the order of registration: the later one writes last.
    TestOverrider first = SetsBounciness(0.3f);
    TestOverrider second = SetsBounciness(0.6f);
    PhysicMaterialOverrides::AddMaterialOverrider(*collider, first, 3);
    PhysicMaterialOverrides::AddMaterialOverrider(*collider, second, 3);
    EXPECT_FLOAT_EQ(collider->sharedMaterial()->bounciness(), 0.6f);
}

TEST_F(PhysicMaterialOverridesTest, ColliderWithoutMaterialGetsACopyOfTheDefaultAndThenTheDefaultItself) {
    Collider* bare = Box("Bare", Vector3(5.0f, 0.0f, 0.0f), Vector3::one())->GetComponent<Collider>();
    ASSERT_EQ(bare->sharedMaterial(), nullptr);
    TestOverrider combine;
    combine.bounceCombine = [](PhysicMaterialCombine& v) { v = PhysicMaterialCombine::Maximum; };
    PhysicMaterialOverrides::AddMaterialOverrider(*bare, combine, 0);

    PhysicMaterial* copy = bare->sharedMaterial();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->name(), "DefaultPhysicMaterial(Clone)_Override");
    // The overrider touches only the bounce combine mode, so both frictions show the default
    // material's own 0.6.
    EXPECT_FLOAT_EQ(copy->dynamicFriction(), 0.6f);
    EXPECT_FLOAT_EQ(copy->staticFriction(), 0.6f);
    EXPECT_EQ(copy->bounceCombine(), PhysicMaterialCombine::Maximum);

    PhysicMaterialOverrides::RemoveMaterialOverrider(*bare, combine);
    // The collider had no material before, yet it ends with the default and not with null.
    EXPECT_EQ(bare->sharedMaterial(), PhysicMaterialOverrides::DefaultPhysicMaterial());
    EXPECT_EQ(PhysicMaterialOverrides::DefaultPhysicMaterial()->name(), "DefaultPhysicMaterial");
}

TEST_F(PhysicMaterialOverridesTest, RemovingWhatIsNotRegisteredChangesNothing) {
    TestOverrider registered = SetsBounciness(0.5f);
    TestOverrider stranger = SetsBounciness(0.8f);
    // Here the collider has no overriders at all; the second removal below covers a collider that
    // has one, but not this one.
    PhysicMaterialOverrides::RemoveMaterialOverrider(*collider, stranger);
    EXPECT_EQ(collider->sharedMaterial(), rubber);

    PhysicMaterialOverrides::AddMaterialOverrider(*collider, registered, 0);
    PhysicMaterial* copy = collider->sharedMaterial();
    PhysicMaterialOverrides::RemoveMaterialOverrider(*collider, stranger);
    EXPECT_EQ(collider->sharedMaterial(), copy);
    EXPECT_FLOAT_EQ(copy->bounciness(), 0.5f);

    // Twice registered, one removal takes both entries.
    PhysicMaterialOverrides::AddMaterialOverrider(*collider, registered, 7);
    // If the removal took only one of the entries with priorities 0 and 7, the copy would still be
    // on the collider.
    PhysicMaterialOverrides::RemoveMaterialOverrider(*collider, registered);
    EXPECT_EQ(collider->sharedMaterial(), rubber);
}

TEST_F(PhysicMaterialOverridesTest, FailingOverriderEndsTheRecomputeAndTheCopyKeepsItsValues) {
    TestOverrider steady = SetsBounciness(0.4f);
    PhysicMaterialOverrides::AddMaterialOverrider(*collider, steady, 0);
    TestOverrider broken;
    broken.dynamicFriction = [](float&) { throw std::runtime_error("overrider broke"); };
    // The steady overrider has the lower priority and runs first; the exception of the second one
    // then reaches the caller of the registration.
    EXPECT_THROW(PhysicMaterialOverrides::AddMaterialOverrider(*collider, broken, 1), std::runtime_error);
    EXPECT_FLOAT_EQ(collider->sharedMaterial()->bounciness(), 0.4f);
    EXPECT_FLOAT_EQ(collider->sharedMaterial()->dynamicFriction(), 0.3f);
}

TEST_F(PhysicMaterialOverridesTest, ACopyWithoutARememberedOriginalIsAMissingKey) {
    // The name's ending marks this material as a copy, but no original was recorded for it, so the
    // lookup fails. The same ending lets teardown find and destroy it.
    collider->SetSharedMaterial(PhysicMaterial::Create("Stray_Override"));
    TestOverrider overrider = SetsBounciness(0.5f);
    EXPECT_THROW(PhysicMaterialOverrides::AddMaterialOverrider(*collider, overrider, 0), KeyNotFoundException);
}

TEST_F(PhysicMaterialOverridesTest, PriorityEntriesCompareAndHashByBothFields) {
    TestOverrider a;
    TestOverrider b;
    // The extra parentheses keep the preprocessor from splitting the macro argument at the commas
    // inside the braces.
    EXPECT_TRUE((OverriderPriority{1, &a} == OverriderPriority{1, &a}));
    EXPECT_FALSE((OverriderPriority{1, &a} == OverriderPriority{2, &a}));
    EXPECT_FALSE((OverriderPriority{1, &a} == OverriderPriority{1, &b}));
    // A null overrider adds nothing to the hash, which leaves the priority's part: 3 * 397 = 1191.
    EXPECT_EQ((OverriderPriority{3, nullptr}.GetHashCode()), 3 * 397);
}

// The ready-made component -------------------------------------------------------------------------------------

TEST_F(PhysicMaterialOverridesTest, ComponentOverridesTheCollidersItFoundWhileEnabled) {
    SceneObject* holder = Node("Holder", Vector3(10.0f, 0.0f, 0.0f));
    // The holder stays inactive while it is built, so the component is enabled only after its
    // type, priority and values are set.
    holder->SetActive(false);
    Collider* own = holder->AddComponent<SphereCollider>();
    SceneObject* child = Node("Child", Vector3(10.0f, 2.0f, 0.0f), holder);
    Collider* below = child->AddComponent<SphereCollider>();
    // The two colliders cover both starting points: this one has an original to return to, the
    // holder's own has none.
    below->SetSharedMaterial(rubber);

    auto* whole = holder->AddComponent<PhysicMaterialOverride>();
    whole->SetOverrideType(PhysicMaterialOverride::OverrideType::ThisObjectAndChildren);
    whole->SetPriority(2);
    whole->overrideBounciness() = {true, 0.7f};
    // With the flag false the 0.0 beside it is not applied, so friction stays at rubber's 0.3.
    whole->overrideDynamicFriction() = {false, 0.0f};
    holder->SetActive(true);

    ASSERT_NE(own->sharedMaterial(), nullptr);
    EXPECT_FLOAT_EQ(own->sharedMaterial()->bounciness(), 0.7f);
    EXPECT_FLOAT_EQ(below->sharedMaterial()->bounciness(), 0.7f);
    EXPECT_FLOAT_EQ(below->sharedMaterial()->dynamicFriction(), 0.3f); // not overridden

    // A value changed while enabled waits for the next recompute.
    whole->overrideBounciness().Value = 0.2f;
    EXPECT_FLOAT_EQ(below->sharedMaterial()->bounciness(), 0.7f);
    whole->overrider().ForceUpdate();
    EXPECT_FLOAT_EQ(below->sharedMaterial()->bounciness(), 0.2f);

    // A lower-priority override on the child's object alone loses to it.
    child->SetActive(false);
    // The override type is left at its default, which covers the child's own collider, as the 0.95
    // further down shows.
    auto* local = child->AddComponent<PhysicMaterialOverride>();
    local->SetPriority(1);
    local->overrideBounciness() = {true, 0.95f};
    child->SetActive(true);
    EXPECT_FLOAT_EQ(below->sharedMaterial()->bounciness(), 0.2f);
    EXPECT_FLOAT_EQ(own->sharedMaterial()->bounciness(), 0.2f);

    // Disabling takes the override off both colliders. The child's falls back to the remaining
    // 0.95, while the holder's has no overrider left and gets the default material.
    whole->SetEnabled(false);
    EXPECT_FLOAT_EQ(below->sharedMaterial()->bounciness(), 0.95f);
    EXPECT_EQ(own->sharedMaterial(), PhysicMaterialOverrides::DefaultPhysicMaterial());
    local->SetEnabled(false);
    EXPECT_EQ(below->sharedMaterial(), rubber);
}

} // namespace

} // namespace PhysicMaterialOverridesTests
