// The courtyard well and the articulation button as the runner plays them: the loose valve carried to
// the well snaps on, a hand circling the crank lowers the bucket on its rope and circling back raises
// it, the flat screen's interactions do the same (the story's line sounds on the way down), something
// thrown in raises ObjectThrownInWellEvent, and the button's cap, pressed by an interaction, raises its
// press events and comes back to rest.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "GameBoot.h"
#include "apps/wild-weave/composition/CourtyardScene.h"
#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/ArticulationButtonPress.h"
#include "game/courtyard/well/PhysicalCrankGrabProcessor.h"
#include "game/courtyard/well/ValveAttaching.h"
#include "game/courtyard/well/WellEvents.h"
#include "game/courtyard/well/WellFunctionality.h"
#include "game/flow/events/SceneEvents.h"
#include "game/flow/places/TriggerTheWellMan.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/locomotion/ILocomotionManager.h"

namespace WellPlayTests {

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Entities::Entity;
using Verrin::Entities::Components::Interaction::InteractionLabelComponent;
using Verrin::Entities::Components::Interaction::IsInteractedComponent;
using Verrin::Input::InputSource;
using Verrin::Interaction::Interactables::Grabbable;
using WildWeave::PhysicalCrankGrabProcessor;
using WildWeave::WellFunctionality;

class WellPlayTest : public GameTest::GameBoot {
protected:
    void BootInCourtyard(bool headset) {
        Boot(headset);
        ASSERT_TRUE(EnterCourtyard()) << "the courtyard loads";
        well = Only<WellFunctionality>();
        ASSERT_NE(well, nullptr) << "the courtyard places one well";
        crank = well->_physicalCrankGrabProcessor.Get();
        ASSERT_NE(crank, nullptr);
        bucket = Engine::SceneObject::Find("Bucket");
        ASSERT_NE(bucket, nullptr);
        // The bucket settles on its rope.
        For(1.0f);
        rest = bucket->transform().position().y;
    }
    // The player stands a metre in front of the well, facing it.
    void StandAtTheWell() {
        Scene().Resolve<Verrin::Locomotion::ILocomotionManager>()->SetPosition(WildWeave::CourtyardWell + Vector3(0, 0, -1.2f),
                                                                                Quaternion::identity());
        Frames(3);
    }
    static Vector3 ControllerFor(Vector3 world) {
        const Engine::Transform& space = Engine::SceneObject::Find("TrackingSpace")->transform();
        return space.InverseTransformPoint(world) - Vector3(0, 0, 0.05f);
    }
    // The right hand goes from where it is to `world` in `frames` even steps.
    static void Glide(Vector3 from, Vector3 to, int frames) {
        for (int i = 1; i <= frames; ++i) {
            Move(InputSource::RightHand, ControllerFor(Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames))));
            Frame();
        }
    }
    static Entity EntityOf(const Engine::Component& component) {
        Entity entity;
        Verrin::Entities::TryGetEntity(component, entity);
        return entity;
    }
    static bool Playing(const std::string& clip) {
        for (Engine::AudioSource* source : Engine::SceneManager::FindObjectsOfType<Engine::AudioSource>())
            if (source->isPlaying() && source->clip() != nullptr && source->clip()->name() == clip) return true;
        return false;
    }
    // The loose valve put against the well's post, as a telekinetic pull would bring it.
    void SnapTheValveOn() {
        WildWeave::ValveAttaching* loose = Only<WildWeave::ValveAttaching>();
        ASSERT_NE(loose, nullptr);
        loose->sceneObject().GetComponent<Engine::RigidBody>()->SetPosition(WildWeave::CourtyardWell + Vector3(0.8f, 1.0f, -0.1f));
        For(0.2f);
        ASSERT_TRUE(well->CanRotate());
    }

    WellFunctionality* well = nullptr;
    PhysicalCrankGrabProcessor* crank = nullptr;
    Engine::SceneObject* bucket = nullptr;
    float rest = 0.0f;
};

} // namespace

TEST_F(WellPlayTest, TheValveCarriedToTheWellSnapsOnAndTheHandCranksTheBucketDownAndUp) {
    BootInCourtyard(true);
    StandAtTheWell();
    Engine::SceneObject& valve = well->_valve.Get()->sceneObject();
    EXPECT_FALSE(valve.activeSelf()) << "the crank's valve is missing at first";
    EXPECT_FALSE(well->CanRotate());

    // The right hand picks the loose valve up from the ground and carries it to the well's post.
    WildWeave::ValveAttaching* loose = Only<WildWeave::ValveAttaching>();
    ASSERT_NE(loose, nullptr);
    const Engine::Handle<Engine::SceneObject> looseObject(&loose->sceneObject());
    const Vector3 onTheGround = loose->transform().position();
    Glide(onTheGround + Vector3(0, 0.4f, 0), onTheGround, 10);
    For(0.3f);
    Close(InputSource::RightHand, true);
    For(0.3f);
    ASSERT_TRUE(loose->sceneObject().GetComponent<Grabbable>()->IsGrabbed()) << "the loose valve is in the right hand";
    Glide(onTheGround, WildWeave::CourtyardWell + Vector3(0.8f, 1.0f, -0.15f), 40);
    For(0.3f);
    EXPECT_TRUE(well->CanRotate()) << "the valve snapped on";
    EXPECT_TRUE(valve.activeSelf());
    EXPECT_TRUE(looseObject.IsNull()) << "the loose one is gone";
    Close(InputSource::RightHand, false);
    For(0.3f);

    // The hand takes the crank's valve and circles it, clockwise seen from behind the well.
    const Vector3 pivot = valve.transform().position();
    const auto onCircle = [&](float degrees) {
        const float radians = degrees * 3.14159265f / 180.0f;
        return pivot + Vector3(0.15f * std::cos(radians), 0.15f * std::sin(radians), 0.0f);
    };
    Glide(pivot + Vector3(0, 0, -0.3f), onCircle(0.0f), 15);
    For(0.3f);
    Close(InputSource::RightHand, true);
    For(0.3f);
    ASSERT_TRUE(valve.GetComponent<Grabbable>()->IsGrabbed()) << "the right hand holds the crank";
    float degrees = 0.0f;
    const auto circle = [&](float by, int frames) {
        for (int i = 0; i < frames; ++i) {
            degrees += by;
            Move(InputSource::RightHand, ControllerFor(onCircle(degrees)));
            Frame();
        }
    };
    // Four turns one way: the crank reaches one end of its range and the bucket has gone down.
    circle(-8.0f, 180);
    const float wound = crank->CurrentCirclePosition();
    const bool lowering = wound > 0.0f;
    if (!lowering) circle(8.0f, 360); // the hand's circling runs the other way round: turn back and on
    EXPECT_NEAR(crank->CurrentCirclePosition(), crank->DegreeRange().max, 20.0f) << "wound out to the bottom";
    For(1.5f);
    const float down = bucket->transform().position().y;
    EXPECT_LT(down, rest - 0.4f) << "the bucket hangs low on the stretched rope";
    EXPECT_GT(down, 0.1f) << "above the ground";
    EXPECT_TRUE(Engine::SceneObject::Find("Well Trigger")->GetComponent<Verrin::WildWeave::TriggerTheWellMan>()->HasBucketHit())
        << "it reached the well's bottom";

    // Circled back as far: the bucket comes up to where it hung.
    circle(lowering ? 8.0f : -8.0f, 190);
    For(1.5f);
    EXPECT_NEAR(crank->CurrentCirclePosition(), 0.0f, 20.0f);
    EXPECT_NEAR(bucket->transform().position().y, rest, 0.08f);
}

TEST_F(WellPlayTest, OnTheFlatScreenInteractionsLowerTheBucketWithTheStorysLineAndRaiseItAgain) {
    BootInCourtyard(false);
    SnapTheValveOn();
    const Entity handle = crank->Entity();
    ASSERT_FALSE(handle.IsNull());
    InteractionLabelComponent label;
    ASSERT_TRUE(handle.TryGet(label));
    EXPECT_EQ(label.Label, "Lower Down");

    handle.Add(IsInteractedComponent(Entity::Null));
    bool spoke = false;
    for (int frame = 0; frame < 300 && crank->IsInteracting(); ++frame) {
        Frame();
        spoke = spoke || Playing("Well Guy Rope Line");
    }
    EXPECT_FALSE(crank->IsInteracting()) << "the run stopped by itself at the bottom";
    EXPECT_TRUE(spoke) << "the man in the well spoke as the rope went deep";
    handle.Remove<IsInteractedComponent>();
    ASSERT_TRUE(handle.TryGet(label));
    EXPECT_EQ(label.Label, "Raise Up");
    For(1.5f);
    EXPECT_LT(bucket->transform().position().y, rest - 0.4f);

    handle.Add(IsInteractedComponent(Entity::Null));
    for (int frame = 0; frame < 300 && crank->IsInteracting(); ++frame) Frame();
    handle.Remove<IsInteractedComponent>();
    For(1.5f);
    EXPECT_EQ(crank->CurrentCirclePosition(), 0.0f);
    EXPECT_NEAR(bucket->transform().position().y, rest, 0.08f);
}

TEST_F(WellPlayTest, ABallDroppedFromTheHandIntoTheWellRaisesObjectThrownInWell) {
    BootInCourtyard(true);
    StandAtTheWell();
    int thrown = 0;
    const auto listener = Engine::Delegate<void(WildWeave::ObjectThrownInWellEvent&, Entity, Entity)>::FromLambda(
        this, [&thrown](WildWeave::ObjectThrownInWellEvent&, Entity, Entity) { ++thrown; });
    Verrin::Entities::Events::EntityEvents::SubscribeTo<WildWeave::ObjectThrownInWellEvent>(listener);

    // The small red ball, brought beside the well, picked up from the ground and let go above the shaft.
    Engine::SceneObject* ball = Engine::SceneObject::Find("Small Red Ball");
    ASSERT_NE(ball, nullptr);
    auto* body = ball->GetComponent<Engine::RigidBody>();
    body->SetPosition(WildWeave::CourtyardWell + Vector3(0.5f, 0.1f, -0.8f));
    body->SetVelocity(Vector3::zero());
    For(0.5f);
    const Vector3 onTheGround = ball->transform().position();
    Glide(onTheGround + Vector3(0, 0.4f, 0), onTheGround, 10);
    For(0.3f);
    Close(InputSource::RightHand, true);
    For(0.3f);
    ASSERT_TRUE(ball->GetComponent<Grabbable>()->IsGrabbed());
    EXPECT_EQ(thrown, 0);
    const Vector3 rim = WildWeave::CourtyardWell + Vector3(0.4f, 0.9f, -0.6f);
    Glide(onTheGround, rim, 20);
    Glide(rim, WildWeave::CourtyardWell + Vector3(0.3f, 0.9f, -0.1f), 15);
    Close(InputSource::RightHand, false);
    For(1.5f);
    EXPECT_LT(ball->transform().position().y, 0.6f) << "it fell into the shaft";
    EXPECT_EQ(thrown, 1);
    Verrin::Entities::Events::EntityEvents::UnsubscribeFrom<WildWeave::ObjectThrownInWellEvent>(listener);
}

TEST_F(WellPlayTest, AnInteractionPressesTheArticulationButtonAndItsForceBringsTheCapBack) {
    BootInCourtyard(false);
    // The free-standing one (the cell door has its own).
    WildWeave::ArticulationButtonPress* button = nullptr;
    for (auto* found : Engine::SceneManager::FindObjectsOfType<WildWeave::ArticulationButtonPress>())
        if (found->transform().root().sceneObject().name() == "Articulation Button") button = found;
    ASSERT_NE(button, nullptr) << "the courtyard places the articulation button";
    int down = 0, up = 0;
    button->ButtonDownEvent().Add(Engine::Action::FromLambda(this, [&down] { ++down; }));
    button->ButtonUpEvent().Add(Engine::Action::FromLambda(this, [&up] { ++up; }));
    const Vector3 restAt = button->transform().position();
    EXPECT_NEAR(Vector3::Distance(restAt, button->OriginalPosition()), 0.0f, 2e-3f) << "held out by its force";

    EntityOf(*button).Add(IsInteractedComponent(Entity::Null));
    float deepest = 0.0f;
    for (int frame = 0; frame < 20; ++frame) {
        Frame();
        deepest = std::max(deepest, Vector3::Distance(button->transform().position(), restAt));
    }
    EXPECT_GE(deepest, button->_distanceToPress) << "the turned force pushed the cap in";
    EXPECT_EQ(down, 1);
    EntityOf(*button).Remove<IsInteractedComponent>();
    For(1.0f);
    EXPECT_NEAR(Vector3::Distance(button->transform().position(), restAt), 0.0f, 2e-3f) << "back at rest";
    EXPECT_FALSE(button->HasDoneFirstPress());
    EXPECT_EQ(up, 0) << "a push shorter than the hold-back raises no release";
    EXPECT_EQ(down, 1);
}

} // namespace WellPlayTests
