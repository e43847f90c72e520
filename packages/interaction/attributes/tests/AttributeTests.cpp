/*
 * Tests the attribute components and their look-ups on a grabbable in a small scene. The fixture
 * builds one cup and two hands; each test adds the attributes it needs, wakes the cup and then
 * asks through AttributeUtil, the look-up functions or the component itself. Most checks toggle an
 * attribute's enabled state, because look-ups read it at the moment of the call and not when the
 * attribute is added.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/core/Log.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/interaction/attributes/AttachedAttribute.h"
#include "packages/interaction/attributes/AttributeUtil.h"
#include "packages/interaction/attributes/AttributesExtensions.h"
#include "packages/interaction/attributes/GrabInteractAttribute.h"
#include "packages/interaction/attributes/GrabOffsetAttribute.h"
#include "packages/interaction/attributes/GrabOffsetAttributeExtensions.h"
#include "packages/interaction/attributes/GrabPriorityAttribute.h"
#include "packages/interaction/attributes/HandTrackingGrabOffsetAttribute.h"
#include "packages/interaction/attributes/LerpedGrabOffsetAttribute.h"
#include "packages/interaction/attributes/StickyAttribute.h"
#include "packages/interaction/interactables/Touchable.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace AttributeTests {

using namespace Engine;
using namespace InteractionTests;
using namespace Verrin::Interaction::Attributes;
using Verrin::Interaction::GrabOffset::GrabOffsetSO;
using Verrin::Interaction::Interactables::Grabbable;

namespace {

// Refuses one handler.
class Veto : public BaseAttributeComponent<IIsGrabbableAttribute, Verrin::Interaction::Interactables::IGrabbable> {
public:
    IIsGrabbableAttribute& Attribute() override { return *this; }
    bool IsGrabbable(Verrin::Interaction::Handlers::IGrabHandler& handler) const override {
        // Counts refusals as well as approvals, so a test can tell whether this veto was reached
        // at all. The counter is mutable because the question is const.
        ++asked;
        return &handler != refused;
    }
    // Null refuses nobody, since the address of a handler is never null.
    const Verrin::Interaction::Handlers::IGrabHandler* refused = nullptr;
    mutable int asked = 0;
};

// One grabbable cup at 0.2 along z and two hands at the origin. Tests may add attributes before or
// after Wake, and both orders are used below.
class AttributeTest : public InteractionScene {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        hand = Hand("Hand", Vector3::zero());
        other = Hand("Other", Vector3::zero());
        object = Prepared("Cup", Vector3(0, 0, 0.2f));
        object->AddComponent<SphereCollider>();
        // Without gravity the cup is not pulled away from its place when the scene steps.
        object->AddComponent<RigidBody>()->SetUseGravity(false);
        grabbable = object->AddComponent<Grabbable>();
    }
    // SetUp has already put the grabbable on the object, which an attribute such as the sticky one
    // needs there: without it the attribute logs an error and removes itself.
    template <class A>
    A* Add() {
        return object->AddComponent<A>();
    }
    void Wake() { object->SetActive(true); }

    TestGrabHandler* hand = nullptr;
    TestGrabHandler* other = nullptr;
    SceneObject* object = nullptr;
    Grabbable* grabbable = nullptr;
};

TEST_F(AttributeTest, PriorityIsTheFirstEnabledAttributeMinusTenThousandWhileHeld) {
    Wake();
    EXPECT_EQ(AttributeUtil::GetGrabPriority(*grabbable), 0);
    ASSERT_TRUE(hand->Grab(*grabbable));
    EXPECT_EQ(AttributeUtil::GetGrabPriority(*grabbable), -10000);
    // Let go before adding priorities, so that the next reading is free of the held penalty.
    hand->Release();

    auto* five = Add<GrabPriorityAttribute>();
    five->SetPriority(5);
    auto* seven = Add<GrabPriorityAttribute>();
    seven->SetPriority(7);
    // The first attribute added decides and the two are not summed: the result is 5, not 12.
    EXPECT_EQ(AttributeUtil::GetGrabPriority(*grabbable), 5);
    ASSERT_TRUE(hand->Grab(*grabbable));
    // The penalty is added to the attribute's own priority: 5 - 10000 = -9995.
    EXPECT_EQ(AttributeUtil::GetGrabPriority(*grabbable), -9995);
    hand->Release();
    five->SetIsEnabled(false);
    // With the first disabled, the look-up moves on to the next enabled one.
    EXPECT_EQ(AttributeUtil::GetGrabPriority(*grabbable), 7);
}

TEST_F(AttributeTest, EveryEnabledVetoMustAgree) {
    auto* first = Add<Veto>();
    auto* second = Add<Veto>();
    Wake();
    EXPECT_TRUE(AttributeUtil::IsGrabbable(*grabbable, *hand));
    second->refused = hand;
    // The first veto still agrees here, so the second one's refusal alone is enough. It names one
    // hand, and the other may still grab.
    EXPECT_FALSE(AttributeUtil::IsGrabbable(*grabbable, *hand));
    EXPECT_TRUE(AttributeUtil::IsGrabbable(*grabbable, *other));
    first->refused = hand;
    // Both counters are cleared so that they cover only the calls that follow.
    first->asked = second->asked = 0;
    EXPECT_FALSE(AttributeUtil::IsGrabbable(*grabbable, *hand));
    EXPECT_EQ(second->asked, 0) << "the first refusal ends the walk";
    first->SetIsEnabled(false);
    second->SetIsEnabled(false);
    EXPECT_TRUE(AttributeUtil::IsGrabbable(*grabbable, *hand));
    // Still 1 from the walk before: a disabled veto is not asked, and with none enabled the grab
    // is allowed.
    EXPECT_EQ(first->asked, 1);

    // Only the second veto is enabled now, and it still refuses the first hand.
    second->SetIsEnabled(true);
    EXPECT_FALSE(hand->Grab(*grabbable)) << "the grabbable asks its vetoes";
    EXPECT_TRUE(other->Grab(*grabbable));
}

TEST_F(AttributeTest, LookUpsGoByKindAndSkipDisabledAttributes) {
    auto* sticky = Add<StickyAttribute>();
    Wake();
    EXPECT_TRUE(AttributeUtil::IsSticky(*grabbable));
    sticky->SetIsEnabled(false);
    EXPECT_FALSE(HasAttribute<IStickyAttribute>(*grabbable));
    // Disabling hides the attribute from ordinary look-ups but does not unregister it.
    EXPECT_EQ(GetAttributeCount<IStickyAttribute>(*grabbable, true), 1);

    Add<GrabOffsetAttribute>();
    // No asset was set, so the scale falls back to 1.
    EXPECT_EQ(GetAttribute<IGrabOffsetAttribute>(*grabbable)->Scale(), 1.0f);
    // Attributes are filed under the exact kind they were added with, so asking for the common
    // base finds nothing, even with disabled ones included.
    EXPECT_EQ(GetAttribute<IAttribute<>>(*grabbable, true), nullptr);
    // A kind that was never added yields a null sequence, which differs from an empty one.
    EXPECT_TRUE(GetAttributes<IAttachedAttribute>(*grabbable).IsNull());

    // An attribute on an inactive object still reports enabled.
    object->SetActive(false);
    EXPECT_TRUE(GetAttribute<IGrabOffsetAttribute>(*grabbable)->IsEnabled());
}

TEST_F(AttributeTest, ComponentsRegisterWhenCreatedAndLeaveWhenDestroyed) {
    auto* priority = Add<GrabPriorityAttribute>();
    auto* attached = Add<AttachedAttribute>();
    Wake();
    EXPECT_EQ(priority->Interactable(), grabbable);
    // The attached attribute accepts any interactable and so holds the base type; the cast lets
    // the two pointers be compared.
    EXPECT_EQ(attached->Interactable(), static_cast<Verrin::Interaction::Interactables::IInteractable<>*>(grabbable));
    EXPECT_TRUE(HasAttribute<IAttachedAttribute>(*grabbable));
    int key = 0;
    std::vector<bool> changes;
    priority->SubscribeIsEnabledChangedEvent(IsEnabledChangedHandler::FromLambda(&key, [&](bool e) { changes.push_back(e); }));
    priority->SetIsEnabled(false);
    priority->SetIsEnabled(true);
    // The component starts enabled, so each of the two calls is a real change and raises one
    // event.
    EXPECT_EQ(changes, (std::vector<bool>{false, true}));
    Object::DestroyImmediate(priority);
    // Disabled attributes are included, so a count of 0 shows that the attribute is gone and not
    // merely skipped.
    EXPECT_EQ(GetAttributeCount<IGrabPriorityAttribute>(*grabbable, true), 0);
}

TEST_F(AttributeTest, AttributeWithoutItsInteractableLogsAndRemovesItself) {
    LogCapture log;
    SceneObject* bare = Node("Bare");
    bare->AddComponent<Verrin::Interaction::Interactables::Touchable>();
    bare->AddComponent<StickyAttribute>(); // needs a grabbable, a touchable is not one
    bare->AddComponent<AttachedAttribute>(); // any interactable will do
    // One error for two attributes: the sticky one fails, the attached one accepts the touchable.
    EXPECT_EQ(log.Count(LogType::Error), 1u);
    EXPECT_TRUE(log.Contains(LogType::Error,
                             "A BaseComponentAttribute was found on an object without an interactable component!"));
    // The removal is checked after a step, not straight after the component was added.
    Steps(1);
    EXPECT_EQ(bare->GetComponent<StickyAttribute>(), nullptr);
    EXPECT_NE(bare->GetComponent<AttachedAttribute>(), nullptr);
}

TEST_F(AttributeTest, GrabInteractStartsOnlyWhileEnabled) {
    auto* interact = Add<GrabInteractAttribute>();
    Wake();
    int starts = 0;
    int stops = 0;
    int key = 0;
    interact->SubscribeStartInteractEvent(GrabInteractEventHandler::FromLambda(&key, [&](auto&) { ++starts; }));
    interact->SubscribeStopInteractEvent(GrabInteractEventHandler::FromLambda(&key, [&](auto&) { ++stops; }));
    // Stopping when nothing was started raises no event.
    interact->StopInteract();
    EXPECT_EQ(stops, 0);
    interact->SetIsEnabled(false);
    EXPECT_FALSE(interact->TryStartInteract());
    EXPECT_EQ(starts, 0);
    interact->SetIsEnabled(true);
    EXPECT_TRUE(interact->TryStartInteract());
    // A second start during an interaction also succeeds and raises the event again, hence 2
    // starts.
    EXPECT_TRUE(interact->TryStartInteract());
    EXPECT_EQ(starts, 2);
    interact->SetIsEnabled(false);
    EXPECT_TRUE(interact->IsInteracting()) << "disabling does not stop an interaction";
    interact->StopInteract();
    // One stop ends the interaction, however many starts came before it, and it works while the
    // attribute is disabled.
    EXPECT_EQ(stops, 1);
}

TEST_F(AttributeTest, LerpedOffsetClampsTheRatio) {
    // The start asset keeps its defaults, identity pose and scale 1, which the case with ratio -1
    // expects back.
    auto start = std::make_unique<GrabOffsetSO>("Start");
    auto end = std::make_unique<GrabOffsetSO>("End");
    end->SetPosition(Vector3(0, 0, 1));
    end->SetRotation(Quaternion::Euler(0, 90, 0));
    end->SetScale(3.0f);
    auto* lerped = Add<LerpedGrabOffsetAttribute>();
    lerped->SetGrabOffsets(start.get(), end.get());
    Wake();
    struct Case {
        float ratio;
        Vector3 position;
        Quaternion rotation;
        float scale;
    };
    // Ratio 1.5 clamps to 1 and gives the end asset; -1 clamps to 0 and gives the start. At 0.5
    // the position is halfway at z 0.5, the turn is 45 of 90 degrees and the scale is 1 + (3 - 1)
    // * 0.5 = 2.
    for (Case c : {Case{1.5f, Vector3(0, 0, 1), Quaternion::Euler(0, 90, 0), 3.0f},
                   Case{-1.0f, Vector3::zero(), Quaternion::identity(), 1.0f},
                   Case{0.5f, Vector3(0, 0, 0.5f), Quaternion::Euler(0, 45, 0), 2.0f}}) {
        SCOPED_TRACE(c.ratio);
        lerped->SetInterpolationRatio(c.ratio);
        // The getter returns the ratio as given, even outside 0..1, since clamping happens only on
        // use.
        EXPECT_EQ(lerped->InterpolationRatio(), c.ratio);
        EXPECT_TRUE(lerped->GrabOffset().position() == c.position);
        EXPECT_TRUE(lerped->GrabOffset().rotation() == c.rotation);
        EXPECT_FLOAT_EQ(lerped->Scale(), c.scale);
        EXPECT_FLOAT_EQ(lerped->GrabOffset().localScale().y, c.scale);
    }
    // One missing asset is enough to throw, although the start is still set.
    lerped->SetGrabOffsets(start.get(), nullptr);
    EXPECT_THROW(lerped->GrabOffset(), NullReferenceException);
}

TEST_F(AttributeTest, HandTrackingOffsetCountsOnlyWhileTheLeftHandIsTracked) {
    auto tracking = std::make_shared<Verrin::Input::Tests::ScriptedHandTracking>();
    auto* attribute = Add<HandTrackingGrabOffsetAttribute>();
    // Handed over directly here; without an input the attribute would report disabled.
    attribute->SetHandTrackingInput(tracking);
    Wake();
    // Even a high level on the right hand does not enable the offset.
    tracking->levels[Verrin::Input::InputSource::RightHand] = Verrin::Input::HandTrackingLevel::High;
    EXPECT_FALSE(HasAttribute<IGrabOffsetAttribute>(*grabbable));
    // Lost ranks above None, so a left hand at that level still counts as tracked.
    tracking->levels[Verrin::Input::InputSource::LeftHand] = Verrin::Input::HandTrackingLevel::Lost;
    EXPECT_TRUE(HasAttribute<IGrabOffsetAttribute>(*grabbable));
    attribute->SetIsEnabled(false);
    // The left hand's level is unchanged, so this result comes from the component's own switch.
    EXPECT_FALSE(attribute->IsEnabled());
}

TEST_F(AttributeTest, MirroredOffsetTurnsTheRotationOnly) {
    auto asset = std::make_unique<GrabOffsetSO>("Grip");
    asset->SetPosition(Vector3(0.1f, 0.2f, 0.3f));
    asset->SetRotation(Quaternion(0.1f, 0.2f, 0.3f, 0.927f));
    auto* attribute = Add<GrabOffsetAttribute>();
    attribute->SetGrabOffsetSO(asset.get());
    Wake();
    hand->mirrored = true;
    const auto mirrored = GetMirroredGrabOffset(*attribute, *hand);
    // Exact comparison is possible because mirroring copies the position untouched and only flips
    // signs in the rotation: (0.1, 0.2, 0.3, 0.927) becomes (-0.1, 0.2, 0.3, -0.927).
    EXPECT_TRUE(mirrored.position().ExactlyEquals(Vector3(0.1f, 0.2f, 0.3f)));
    EXPECT_EQ(mirrored.rotation().x, -0.1f);
    EXPECT_EQ(mirrored.rotation().y, 0.2f);
    EXPECT_EQ(mirrored.rotation().w, -0.927f);
}

} // namespace

} // namespace AttributeTests
