/*
 * Binds a do-nothing implementation to each input contract, so that code asking for input resolves
 * even without devices. One helper walks the table of action ids and picks the empty action by
 * kind. The full install binds every listed id and then the device services; the other entry point
 * fills only the gaps a platform installer has left.
 */
#include "packages/input/EmptyInputInstaller.h"

#include <string>

#include "engine/di/DiContainer.h"
#include "packages/input/actions/EmptyInputAction_Boolean.h"
#include "packages/input/actions/EmptyInputAction_Pose.h"
#include "packages/input/actions/EmptyInputAction_Vector1.h"
#include "packages/input/actions/EmptyInputAction_Vector2.h"
#include "packages/input/actions/InputActionIds.h"
#include "packages/input/eye-tracking/EmptyEyeTrackingInput.h"
#include "packages/input/gaze/EmptyGazeRayInput.h"
#include "packages/input/hand-tracking/EmptyFingerCurlsInput.h"
#include "packages/input/hand-tracking/EmptyHandTrackingInput.h"
#include "packages/input/screen/EmptyCursor.h"
#include "packages/input/screen/EmptyOnScreenKeyboard.h"

namespace Verrin::Input {

namespace {

// With onlyMissing false the container is not asked about existing bindings, and each id is bound
// regardless.
void BindActions(Engine::DI::DiContainer& container, bool onlyMissing) {
    for (const InputActionId& action : InputActionIds::All) {
        const std::string id(action.Id);
        // There is no default case: an id of a kind not listed here would stay unbound without any
        // error.
        switch (action.Kind) {
        case InputActionKind::Boolean:
            if (!onlyMissing || !container.HasBinding<IInputAction_Boolean>(id))
                container.Bind<IInputAction_Boolean>().WithId(id).To<EmptyInputAction_Boolean>().AsCached();
            break;
        case InputActionKind::Vector1:
            if (!onlyMissing || !container.HasBinding<IInputAction_Vector1>(id))
                container.Bind<IInputAction_Vector1>().WithId(id).To<EmptyInputAction_Vector1>().AsCached();
            break;
        case InputActionKind::Vector2:
            if (!onlyMissing || !container.HasBinding<IInputAction_Vector2>(id))
                container.Bind<IInputAction_Vector2>().WithId(id).To<EmptyInputAction_Vector2>().AsCached();
            break;
        case InputActionKind::Pose:
            if (!onlyMissing || !container.HasBinding<IInputAction_Pose>(id))
                container.Bind<IInputAction_Pose>().WithId(id).To<EmptyInputAction_Pose>().AsCached();
            break;
        }
    }
}

} // namespace

// Call this after the platform's own bindings: an id bound later is not seen by the check and
// would end up bound twice.
void EmptyInputInstaller::BindMissingActions(Engine::DI::DiContainer& container) { BindActions(container, true); }

void EmptyInputInstaller::InstallBindings() {
    Engine::DI::DiContainer& container = Container();
    BindActions(container, false);
    container.Bind<IHandTrackingInput, IModifiableHandTrackingInput>().To<EmptyHandTrackingInput>().AsSingle();
    container.Bind<IFingerCurlsInput>().To<EmptyFingerCurlsInput>().AsSingle();
    container.Bind<IEyeTrackingInput>().To<EmptyEyeTrackingInput>().AsSingle();
    container.Bind<IGazeRayInput>().To<EmptyGazeRayInput>().AsSingle();
    container.Bind<ICursor>().To<EmptyCursor>().AsSingle();
    container.Bind<IOnScreenKeyboard>().To<EmptyOnScreenKeyboard>().AsSingle();
}

} // namespace Verrin::Input
