// The push button under a hand's finger: thresholds, cooldown, what may push it, and interaction.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/SphereCollider.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/testing/PhysicsFixture.h"
#include "game/courtyard/PushButton.h"
#include "game/entities/HandEntity.h"
#include "packages/common/types/Hand.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/HapticActionSO.h"

namespace PushButtonTests {

using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::IsInteractedComponent;
using Verrin::Input::InputSource;
using WildWeave::PushButton;

namespace {

// A cap 0.4 x 0.4 x 0.2 travelling 0.1 along z under a panel at the origin, on layer 2; fingers of
// radius 0.05 on the default layer come from +z.
constexpr float Half = 0.1f;
// Given to the button as its push distance, so an amount of 1 in Touch means the full travel.
constexpr float Travel = 0.1f;
constexpr float Radius = 0.05f;

// Fingers are placed by hand and one step is run for the button to notice them. Positions are
// along z: the cap's face rests at 0.1, and the panel at the origin makes local and world
// positions agree.
class PushButtonTest : public PhysicsTest::PhysicsFixture {
protected:
    void SetUp() override {
        PhysicsFixture::SetUp();
        panel = Node("Panel");
        SceneObject* cap = Node("Cap", Vector3::zero(), panel);
        // Its own box is on a layer its mask leaves out: the first collider found decides.
        cap->SetLayer(2);
        // The cap stays inactive until its components and fields are set, so that the button
        // starts with the mask, distance and haptic written below.
        cap->SetActive(false);
        cap->AddComponent<Verrin::Entities::EntityBehavior>();
        cap->AddComponent<Engine::BoxCollider>()->SetSize({0.4f, 0.4f, 2 * Half});
        button = cap->AddComponent<PushButton>();
        // Value 1 is the bit of layer 0, where the fingers are. The cap's own layer 2 would be bit
        // value 4.
        button->_collisionMask.value = 1;
        button->_pushDistance = Travel;
        pressHaptic = new Verrin::Input::HapticActionSO("press");
        // Long enough for the haptic still to be running when a test asks after a step.
        pressHaptic->_duration = 1.0f;
        button->_pressButtonHaptic = pressHaptic;
        cap->SetActive(true);
        Verrin::Entities::TryGetEntity(*cap, entity);
        button->PressedEvent().Add(Engine::Delegate<void(PushButton&)>::FromLambda(this, [this](PushButton&) { events.push_back("pressed"); }));
        button->ReleasedEvent().Add(Engine::Delegate<void(PushButton&)>::FromLambda(this, [this](PushButton&) { events.push_back("released"); }));
        finger = Finger("Finger", true, false);
        Away();
    }
    void TearDown() override {
        // Made with new and tied to no scene object, so it has to be destroyed here.
        Engine::Object::DestroyImmediate(pressHaptic);
        PhysicsFixture::TearDown();
    }

    // A finger object: an entity with a sphere (or a box), a hand or not.
    SceneObject* Finger(const char* name, bool hand, bool box) {
        // Starts far out at z = 5, so that making a finger does not touch the cap, and is
        // activated before its entity is looked up.
        SceneObject* o = Node(name, {0, 0, 5});
        o->SetActive(false);
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        if (box)
            o->AddComponent<Engine::BoxCollider>()->SetSize({2 * Radius, 2 * Radius, 2 * Radius});
        else
            o->AddComponent<Engine::SphereCollider>()->SetRadius(Radius);
        o->SetActive(true);
        Entity e;
        Verrin::Entities::TryGetEntity(*o, e);
        if (hand) e.Add(WildWeave::HandComponent(Verrin::Common::Hand::Left));
        return o;
    }
    // Places `who` so that it reaches `amount` of the travel into the cap at rest.
    static void Touch(SceneObject* who, float amount) { who->transform().SetPosition({0, 0, Half + Radius - amount * Travel}); }
    void Away() { finger->transform().SetPosition({0, 0, 5}); }
    // 0 at rest, -0.1 when fully pushed in.
    float CapZ() const { return button->transform().localPosition().z; }
    std::vector<std::string> Take() {
        std::vector<std::string> out;
        out.swap(events);
        return out;
    }
    // Presses by hand, then takes the finger away; the cooldown starts now.
    void PressByHand() {
        Touch(finger, 1.0f);
        Steps(1);
        // A failed assert leaves this helper and not the test that called it. The Take below drops
        // the "pressed" entry, so callers see just what follows.
        ASSERT_TRUE(button->isPressed());
        Take();
        Away();
    }

    SceneObject* panel = nullptr;
    PushButton* button = nullptr;
    SceneObject* finger = nullptr;
    Entity entity;
    Verrin::Input::HapticActionSO* pressHaptic = nullptr;
    std::vector<std::string> events;
};

struct DepthCase {
    const char* name;
    float amount;
    bool presses;
};

class PushButtonPressDepthTest : public PushButtonTest, public ::testing::WithParamInterface<DepthCase> {};

TEST_P(PushButtonPressDepthTest, OnlyAPushBeyondThePressThresholdPressesAndTheCapFollowsTheFinger) {
    const DepthCase& c = GetParam();
    // For an amount of 0.5 the finger's centre goes to 0.1 + 0.05 - 0.05 = 0.1. Its tip is then at
    // 0.05, half the travel behind the resting face.
    Touch(finger, c.amount);
    Steps(1);
    EXPECT_NEAR(button->pushAmount(), std::min(c.amount, 1.0f), 0.02f);
    EXPECT_NEAR(CapZ(), -std::min(c.amount, 1.0f) * Travel, 0.002f);
    EXPECT_EQ(button->isPressed(), c.presses);
    EXPECT_EQ(Take(), c.presses ? std::vector<std::string>{"pressed"} : std::vector<std::string>{});
    // The fingers carry the left hand, so the haptic has to play there, and just when the button
    // pressed.
    EXPECT_EQ(pressHaptic->IsExecuting(InputSource::LeftHand), c.presses);
}

INSTANTIATE_TEST_SUITE_P(Depths, PushButtonPressDepthTest,
                         ::testing::Values(DepthCase{"Half", 0.5f, false}, DepthCase{"JustBelow", 0.85f, false},
                                           DepthCase{"Beyond", 0.95f, true}, DepthCase{"PastTheTravel", 1.2f, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct ReleaseCase {
    const char* name;
    float amount;
    bool releases;
};

class PushButtonReleaseDepthTest : public PushButtonTest, public ::testing::WithParamInterface<ReleaseCase> {};

// The release threshold lies between 0.45 and 0.6, well below the one for pressing. A button that
// has sprung back stays pressed until it is touched again, so it is the new light touch that
// releases it, not the missing contact.
TEST_P(PushButtonReleaseDepthTest, APressedButtonReleasesAtTheReleaseThresholdOrBelowAfterTheCooldown) {
    const ReleaseCase& c = GetParam();
    PressByHand();
    Steps(30); // 0.6 s without contact: the cap is back at rest, still pressed
    EXPECT_TRUE(button->isPressed());
    EXPECT_FLOAT_EQ(CapZ(), 0.0f);
    Touch(finger, c.amount);
    Steps(1);
    EXPECT_EQ(button->isPressed(), !c.releases);
    EXPECT_EQ(Take(), c.releases ? std::vector<std::string>{"released"} : std::vector<std::string>{});
}

INSTANTIATE_TEST_SUITE_P(Depths, PushButtonReleaseDepthTest,
                         ::testing::Values(ReleaseCase{"Light", 0.1f, true}, ReleaseCase{"BelowHalf", 0.45f, true},
                                           ReleaseCase{"AboveHalf", 0.6f, false}),
                         [](const auto& info) { return std::string(info.param.name); });

// The first light touch comes about 0.1 s after the press, inside the cooldown, and the second
// after more than 0.6 s. Both push equally far, so the time alone decides.
TEST_F(PushButtonTest, AQuickPokeLeavesTheButtonPressedUntilALaterTouchAfterTheCooldown) {
    PressByHand();
    // Within the cooldown a light touch does not release.
    Steps(5);
    Touch(finger, 0.2f);
    Steps(1);
    EXPECT_TRUE(button->isPressed());
    Away();
    Steps(30);
    EXPECT_TRUE(Take().empty()) << "no release without a touch";
    Touch(finger, 0.2f);
    Steps(1);
    EXPECT_EQ(Take(), std::vector<std::string>{"released"});
}

struct IgnoredCase {
    const char* name;
    bool hand;
    bool box;
    bool handDisabled;
};

class PushButtonIgnoredColliderTest : public PushButtonTest, public ::testing::WithParamInterface<IgnoredCase> {};

// Each case breaks one condition and meets the others: a sphere that is no hand, a hand with a
// box, a hand whose component is disabled. The touch of 1.0 would press if it counted.
TEST_P(PushButtonIgnoredColliderTest, OnlyAnEnabledHandsColliderThatIsNotABoxMovesTheCap) {
    const IgnoredCase& c = GetParam();
    // The cap was pushed halfway by the hand before, and stays there.
    Touch(finger, 0.5f);
    Steps(1);
    const float before = CapZ();
    // Makes sure the cap really stands near -0.05, since comparing with a cap at rest could not
    // show that it was left in place.
    ASSERT_LT(before, -0.04f);
    Away();
    // No step runs between taking the hand away and placing this finger, so the cap has no step
    // without contact in which to go back.
    SceneObject* other = Finger("Other", c.hand, c.box);
    if (c.handDisabled) {
        Entity e;
        Verrin::Entities::TryGetEntity(*other, e);
        e.SetEnabled<WildWeave::HandComponent>(false);
    }
    Touch(other, 1.0f);
    Steps(3);
    EXPECT_FLOAT_EQ(CapZ(), before);
    EXPECT_FALSE(button->isPressed());
}

INSTANTIATE_TEST_SUITE_P(Colliders, PushButtonIgnoredColliderTest,
                         ::testing::Values(IgnoredCase{"NotAHand", false, false, false}, IgnoredCase{"HandsBox", true, true, false},
                                           IgnoredCase{"DisabledHand", true, false, true}),
                         [](const auto& info) { return std::string(info.param.name); });

// Press and release are raised inside Add and Remove, without a step; the cap itself moves on the
// next step. No hand is involved, so the haptic plays on Any. The touch of 0.2 lasts 0.6 s, past
// the cooldown, and would release a button pressed by hand.
TEST_F(PushButtonTest, AnInteractionHoldsTheCapFullyPushedWhateverTheHandsDo) {
    entity.Add(IsInteractedComponent());
    EXPECT_EQ(Take(), std::vector<std::string>{"pressed"});
    EXPECT_TRUE(pressHaptic->IsExecuting(InputSource::Any));
    Steps(1);
    EXPECT_NEAR(CapZ(), -Travel, 1e-6f);
    Touch(finger, 0.2f);
    Steps(30);
    EXPECT_NEAR(CapZ(), -Travel, 1e-6f);
    EXPECT_TRUE(Take().empty());
    // Its end releases at once, cooldown or not.
    entity.Remove<IsInteractedComponent>();
    EXPECT_EQ(Take(), std::vector<std::string>{"released"});
    // The finger still reaches 0.2 of the travel and would keep the cap off its rest position.
    Away();
    Steps(1);
    EXPECT_FLOAT_EQ(CapZ(), 0.0f);
}

// Dividing a push by a travel of 0 has no usable result, so the amount has to stay 0. Touch still
// uses the constant Travel, so the finger does reach into the cap. Axis 2 is z.
TEST_F(PushButtonTest, WithoutTravelTheButtonNeverPressesByHand) {
    button->_pushDistance = 0.0f;
    Touch(finger, 1.0f);
    Steps(5);
    EXPECT_FLOAT_EQ(button->pushAmount(), 0.0f);
    EXPECT_FALSE(button->isPressed());
    EXPECT_EQ(button->Axis(), 2);
}

} // namespace
} // namespace PushButtonTests
