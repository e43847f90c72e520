// The volume knob twisted by a hand: the pull toward off or on near the switch, and the haptics of the
// switch and of each step of travel on the grabbing hand.
#include <gtest/gtest.h>

#include <vector>

#include "engine/base/Delegate.h"
#include "engine/math/Quaternion.h"
#include "game/courtyard/VolumeKnob.h"
#include "packages/common/math/Range.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/proxies/EntityBehavior.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/interaction/articulation/TwistGrabProcessor.h"
#include "packages/interaction/interactables/testing/InteractionTestScene.h"

namespace VolumeKnobTwistTests {

using Engine::Quaternion;
using Engine::SceneObject;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Input::InputSource;
using WildWeave::VolumeKnob;

namespace {

// A knob of 0..100 degrees (one degree is 0.01 of value) starting at 0, power value 0.1: the switch
// sits at 5 degrees. The right hand holds it.
class VolumeKnobTwistTest : public InteractionTests::InteractionScene {
protected:
    void SetUp() override {
        InteractionScene::SetUp();
        hand = Hand("Hand", Vector3(0, 0, -0.1f));
        hand->raiseEvents = false;
        onOff = new Verrin::Input::HapticActionSO("on-off");
        onOff->_duration = 10.0f;
        step = new Verrin::Input::HapticActionSO("step");
        step->_duration = 10.0f;
        handEntity = Entity::CreateEmpty();
        handEntity.TryAddValue(InputSource::RightHand);
    }
    void TearDown() override {
        Engine::Object::DestroyImmediate(onOff);
        Engine::Object::DestroyImmediate(step);
        InteractionScene::TearDown();
    }
    void Make(float affectRange, float force) {
        SceneObject* o = Prepared("Volume Knob");
        o->AddComponent<Verrin::Entities::EntityBehavior>();
        o->AddComponent<Verrin::Interaction::Processors::TwistGrabProcessor>();
        knob = o->AddComponent<VolumeKnob>();
        knob->SetTwistLimit(Verrin::Common::Range{0.0f, 100.0f});
        knob->SetStartValue(0.0f);
        knob->_powerAffectRange = affectRange;
        knob->_powerForce = force;
        knob->_onOffHaptic = onOff;
        knob->_stepHaptic = step;
        grabbable = o->AddComponent<Verrin::Interaction::Interactables::Grabbable>();
        o->SetActive(true);
        knob->PowerChangedEvent().Add(Engine::Delegate<void(bool)>::FromLambda(this, [this](bool on) { switched.push_back(on); }));
        Verrin::Entities::TryGetEntity(*o, entity);
        entity.Add(Verrin::Entities::Components::Interaction::IsGrabbedComponent(handEntity));
        hand->transform().SetRotation(Quaternion::identity());
        ASSERT_TRUE(hand->Grab(*grabbable));
    }
    // The hand turns the knob to `degrees` (a negative yaw turns the knob toward its max).
    void TurnTo(float degrees) {
        hand->transform().SetRotation(Quaternion::AngleAxis(degrees, Vector3::up()));
        hand->RaiseUpdate();
    }
    // Whether each haptic played since the last look.
    std::pair<bool, bool> Played() {
        const std::pair<bool, bool> played{onOff->IsExecuting(InputSource::RightHand), step->IsExecuting(InputSource::RightHand)};
        onOff->Stop(InputSource::RightHand);
        step->Stop(InputSource::RightHand);
        return played;
    }

    InteractionTests::TestGrabHandler* hand = nullptr;
    Verrin::Interaction::Interactables::Grabbable* grabbable = nullptr;
    VolumeKnob* knob = nullptr;
    Verrin::Input::HapticActionSO* onOff = nullptr;
    Verrin::Input::HapticActionSO* step = nullptr;
    Entity handEntity;
    Entity entity;
    std::vector<bool> switched;
};

TEST_F(VolumeKnobTwistTest, CrossingTheSwitchByHandPlaysTheOnOffHapticAndTravelPlaysSteps) {
    Make(0.0f, 0.0f);
    // Which way a hand's yaw turns the knob is the twist processor's: find it from the first turn.
    TurnTo(3.0f);
    const float sign = knob->Value() > 0.0f ? 1.0f : -1.0f;
    TurnTo(0.0f);
    ASSERT_NEAR(knob->Value(), 0.0f, 1e-4f);
    switched.clear();
    Played();

    struct Case {
        float degrees;
        bool on;
        bool onOffHaptic;
        bool stepHaptic;
    };
    const std::vector<Case> cases = {
        {3.0f, false, false, false},  // below the switch, less than a step of travel
        {6.0f, true, true, false},    // across the switch: the on/off haptic in place of a step
        {9.0f, true, false, true},    // 0.09 from the last step haptic (none yet: 0)
        {12.0f, true, false, false},  // 0.03 on from it
        {15.0f, true, false, true},   // 0.06 on
        {18.0f, true, false, false},
        {4.0f, false, true, false},   // back across: off
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        TurnTo(sign * c.degrees);
        EXPECT_NEAR(knob->Value(), c.degrees / 100.0f, 1e-3f);
        EXPECT_EQ(knob->IsPoweredOn(), c.on);
        const auto [onOffPlayed, stepPlayed] = Played();
        EXPECT_EQ(onOffPlayed, c.onOffHaptic);
        EXPECT_EQ(stepPlayed, c.stepHaptic);
    }
    EXPECT_EQ(switched, (std::vector<bool>{true, false}));
}

TEST_F(VolumeKnobTwistTest, NearTheSwitchTheKnobIsPulledTowardItsPowerSideAndSwitchesWithoutTheOnOffHaptic) {
    // The zone is the whole half of the power value about the switch, the pull at full strength.
    Make(1.0f, 1.0f);
    TurnTo(1.0f);
    const float sign = knob->Value() > 0.0f ? 1.0f : -1.0f;
    Played();
    struct Case {
        float degrees;
        float value;
        bool on;
        bool onOffHaptic;
        bool stepHaptic;
    };
    // The twist starts each frame from where the hand left it, not from the pulled pose.
    const std::vector<Case> cases = {
        {4.0f, 0.04f * 0.2f, false, false, false},   // 0.2 of the zone from the switch: pulled 0.8 of the way to 0
        {7.0f, 0.07f * 0.4f, false, false, false},   // past the switch, pulled back below it: still off
        {9.0f, 0.09f * 0.8f, true, false, true},     // pulled only 0.2: the writer switches it on, a step instead
        {6.0f, 0.06f + 0.04f * 0.8f, true, false, false}, // on: pulled toward the power value
        {20.0f, 0.2f, true, false, true},            // outside the zone: no pull
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.degrees);
        TurnTo(sign * c.degrees);
        EXPECT_NEAR(knob->Value(), c.value, 1e-3f);
        EXPECT_EQ(knob->IsPoweredOn(), c.on);
        const auto [onOffPlayed, stepPlayed] = Played();
        EXPECT_EQ(onOffPlayed, c.onOffHaptic);
        EXPECT_EQ(stepPlayed, c.stepHaptic);
    }
    EXPECT_EQ(switched, (std::vector<bool>{true}));
}

} // namespace

} // namespace VolumeKnobTwistTests
