/*
 * Checks what the empty installer puts into a container. One test installs everything and reads
 * each listed action and the null services at their neutral values. The other binds two actions by
 * hand, one of them in a parent container, and then lets BindMissingActions fill the gaps. Pointer
 * comparisons tell a kept or shared binding from a newly made one.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "engine/di/DiContainer.h"
#include "packages/input/EmptyInputInstaller.h"
#include "packages/input/actions/EmptyInputAction_Boolean.h"
#include "packages/input/actions/EmptyInputAction_Pose.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/IInputAction_Vector1.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/eye-tracking/IEyeTrackingInput.h"
#include "packages/input/gaze/IGazeRayInput.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/input/screen/ICursor.h"
#include "packages/input/screen/IOnScreenKeyboard.h"

namespace EmptyInputInstallerTests {

using namespace Verrin::Input;

TEST(EmptyInputInstaller, BindsEveryIdUnderItsKindAndTheNullServices) {
    auto container = Engine::DI::DiContainer::Create();
    container->Install<EmptyInputInstaller>();
    // Walking the full table means an id added to it is covered here without a change to the test.
    for (const InputActionId& action : InputActionIds::All) {
        const std::string id(action.Id);
        // The kind picks the interface to resolve, so an id bound under a different kind than the
        // table states does not satisfy its case.
        switch (action.Kind) {
        case InputActionKind::Boolean: {
            auto resolved = container->Resolve<IInputAction_Boolean>(id);
            EXPECT_FALSE(resolved->GetState(InputSource::Any)) << id;
            // Resolving twice must give the same object, so that users of an id share one action.
            EXPECT_EQ(resolved, container->Resolve<IInputAction_Boolean>(id)) << id; // one per id
            break;
        }
        case InputActionKind::Vector1:
            EXPECT_EQ(container->Resolve<IInputAction_Vector1>(id)->GetState(InputSource::RightHand), 0.0f) << id;
            break;
        case InputActionKind::Vector2:
            EXPECT_EQ(container->Resolve<IInputAction_Vector2>(id)->GetState(InputSource::RightHand).x, 0.0f) << id;
            break;
        case InputActionKind::Pose:
            EXPECT_FALSE(container->Resolve<IInputAction_Pose>(id)->IsTracked(InputSource::Head)) << id;
            break;
        }
    }
    // The loop would also pass if one action served all Boolean ids; this shows that two ids get
    // separate objects.
    EXPECT_NE(container->Resolve<IInputAction_Boolean>(InputActionIds::Grab),
              container->Resolve<IInputAction_Boolean>(InputActionIds::Menu));
    EXPECT_EQ(container->Resolve<IHandTrackingInput>()->GetTrackingLevel(InputSource::LeftHand),
              HandTrackingLevel::None);
    EXPECT_NE(container->Resolve<IModifiableHandTrackingInput>(), nullptr);
    // Finger curls rest at Estimated, not at a none level as hand tracking does above.
    EXPECT_EQ(container->Resolve<IFingerCurlsInput>()->GetTrackingLevel(InputSource::LeftHand),
              FingerCurlsTrackingLevel::Estimated);
    EXPECT_FALSE(container->Resolve<IEyeTrackingInput>()->IsSupported());
    EXPECT_EQ(container->Resolve<IGazeRayInput>()->GetTrackingLevel(), GazeRayTrackingLevel::None);
    EXPECT_FALSE(container->Resolve<ICursor>()->IsLocked());
    EXPECT_FALSE(container->Resolve<IOnScreenKeyboard>()->IsSupported());
}

// A platform that answers some ids keeps its actions; the rest read as never changing.
TEST(EmptyInputInstaller, FillsOnlyTheIdsNotBoundYetAlsoByAParent) {
    // Grab goes into the parent and RawPose into the child, so both places where an existing
    // binding can sit are exercised.
    auto parent = Engine::DI::DiContainer::Create();
    const auto grab = std::make_shared<EmptyInputAction_Boolean>();
    parent->Bind<IInputAction_Boolean>().WithId(std::string(InputActionIds::Grab)).FromInstance(grab);
    auto container = parent->CreateSubContainer();
    const auto pose = std::make_shared<EmptyInputAction_Pose>();
    container->Bind<IInputAction_Pose>().WithId(std::string(InputActionIds::RawPose)).FromInstance(pose);

    // Called after the manual bindings because it decides by what is already bound; it is used
    // directly here, without installing the null services.
    EmptyInputInstaller::BindMissingActions(*container);
    // The lookup starts in the child, so a second Grab bound there would come back instead of the
    // parent's instance and fail the comparison.
    EXPECT_EQ(container->Resolve<IInputAction_Boolean>(InputActionIds::Grab), grab);
    EXPECT_EQ(container->Resolve<IInputAction_Pose>(InputActionIds::RawPose), pose);
    EXPECT_NE(container->Resolve<IInputAction_Boolean>(InputActionIds::Menu), nullptr);
    // RawPose being bound must not hold back another Pose id: the gap is judged by id, not by
    // interface alone.
    EXPECT_NE(container->Resolve<IInputAction_Pose>(InputActionIds::TeleportPose), nullptr);
    EXPECT_FALSE(container->HasBinding<ICursor>()); // actions only
}

} // namespace EmptyInputInstallerTests
