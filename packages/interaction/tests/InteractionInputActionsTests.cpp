/*
 * Binds the interaction actions over an empty input setup and checks that resolving by enum value
 * gives the same action as resolving by string id.
 */
#include <gtest/gtest.h>

#include "engine/di/DiContainer.h"
#include "packages/input/EmptyInputInstaller.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/IInputAction_Vector1.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/interaction/InteractionInputActions.h"
#include "packages/interaction/contracts/InputActions.h"

using namespace Verrin;
using Interaction::InputActions;

// The installer goes in first, then the enum bindings. Each check resolves one action twice and
// compares the results, so an enum value tied to the wrong string shows up as two different
// objects.
TEST(InteractionInputActions, EachValueResolvesTheActionOfItsStringId) {
    auto container = Engine::DI::DiContainer::Create();
    container->Install<Input::EmptyInputInstaller>();
    Interaction::BindInteractionInputActions(*container);
    EXPECT_EQ(container->Resolve<Input::IInputAction_Boolean>(InputActions::Grab),
              container->Resolve<Input::IInputAction_Boolean>("default/Grab"));
    // The names need not match: Pose stands for "default/RawPose", so the id cannot be derived
    // from the enum's name.
    EXPECT_EQ(container->Resolve<Input::IInputAction_Pose>(InputActions::Pose),
              container->Resolve<Input::IInputAction_Pose>("default/RawPose"));
    // The part before the slash differs too: Grab is under "default", this one under "grabOffset".
    EXPECT_EQ(container->Resolve<Input::IInputAction_Boolean>(InputActions::GrabOffsetRotation),
              container->Resolve<Input::IInputAction_Boolean>("grabOffset/GrabRotation"));
    EXPECT_EQ(container->Resolve<Input::IInputAction_Vector1>(InputActions::GrabDistance),
              container->Resolve<Input::IInputAction_Vector1>("desktop/GrabDistance"));
    EXPECT_EQ(container->Resolve<Input::IInputAction_Vector2>(InputActions::GrabRotationVectorStick),
              container->Resolve<Input::IInputAction_Vector2>("desktop/GrabRotationVectorStick"));
    // An enum value is an id of its own: the string of its number is not it.
    EXPECT_EQ(container->TryResolve<Input::IInputAction_Boolean>("0"), nullptr);
}
