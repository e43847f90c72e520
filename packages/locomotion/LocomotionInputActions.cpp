/*
 * Gives the package's enum ids to input actions bound under string ids, so that both lead to the
 * same action. The string ids have to be bound for their aliases to resolve.
 */
#include "packages/locomotion/LocomotionInputActions.h"

#include "engine/di/DiContainer.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/locomotion/InputActions.h"

namespace Verrin::Locomotion {

void BindLocomotionInputActions(Engine::DI::DiContainer& container) {
    namespace Ids = Input::InputActionIds;
    container.Bind<Input::IInputAction_Boolean>().WithId(InputActions::SnapRotationLeft).FromResolve(Ids::SnapRotationLeft);
    container.Bind<Input::IInputAction_Boolean>().WithId(InputActions::SnapRotationRight).FromResolve(Ids::SnapRotationRight);
    // A two-axis action, unlike the snap buttons; the two ids are also spelled differently.
    container.Bind<Input::IInputAction_Vector2>().WithId(InputActions::SmoothRotate).FromResolve(Ids::SmoothRotation);
}

} // namespace Verrin::Locomotion
