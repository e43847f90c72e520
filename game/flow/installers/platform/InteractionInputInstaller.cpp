/*
 * Lets code that asks for actions by the interaction package's enum reach those bound under string
 * ids. Each alias goes through one helper and forwards a resolve under the enum value to a resolve
 * of the same contract under the string, so no action is created here and both keys lead to the
 * same binding.
 */
#include "game/flow/installers/platform/InteractionInputInstaller.h"

#include "engine/di/DiContainer.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/IInputAction_Pose.h"
#include "packages/input/actions/IInputAction_Vector1.h"
#include "packages/input/actions/IInputAction_Vector2.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/interaction/contracts/InputActions.h"

namespace Verrin::WildWeave {

namespace {

// TAction is the contract on both sides, so it must be the type the platform installer bound the
// target under. Asking for GrabDistance as a boolean, for instance, would find no alias, as it is
// bound as a one-axis action.
template <class TAction>
void Alias(Engine::DI::DiContainer& container, Interaction::InputActions id, const char* target) {
    container.Bind<TAction>().WithId(id).FromResolve(target);
}

} // namespace

void InteractionInputInstaller::InstallBindings() {
    using Interaction::InputActions;
    namespace Ids = Input::InputActionIds;
    Engine::DI::DiContainer& container = Container();
    Alias<Input::IInputAction_Boolean>(container, InputActions::Grab, Ids::Grab);
    Alias<Input::IInputAction_Pose>(container, InputActions::Pose, Ids::RawPose);
    Alias<Input::IInputAction_Boolean>(container, InputActions::GrabInteract, Ids::GrabInteract);
    Alias<Input::IInputAction_Boolean>(container, InputActions::GrabOffsetPosition, Ids::GrabOffsetPosition);
    Alias<Input::IInputAction_Boolean>(container, InputActions::GrabOffsetRotation, Ids::GrabOffsetRotation);
    Alias<Input::IInputAction_Boolean>(container, InputActions::Throw, Ids::Throw);
    Alias<Input::IInputAction_Vector1>(container, InputActions::GrabDistance, Ids::GrabDistance);
    Alias<Input::IInputAction_Boolean>(container, InputActions::GrabDistanceActive, Ids::GrabDistanceActive);
    Alias<Input::IInputAction_Vector2>(container, InputActions::GrabRotationVector, Ids::GrabRotationVector);
    Alias<Input::IInputAction_Vector2>(container, InputActions::GrabRotationVectorStick, Ids::GrabRotationVectorStick);
    Alias<Input::IInputAction_Boolean>(container, InputActions::GrabRotationActive, Ids::GrabRotationActive);
}

} // namespace Verrin::WildWeave
