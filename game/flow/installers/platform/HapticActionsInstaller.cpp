/*
 * Binds the haptic assets of a list, and the haptic action contract, into a container. The list
 * must be set first: InstallBindings walks it once, so later changes to it do not affect the
 * bindings made.
 */
#include "game/flow/installers/platform/HapticActionsInstaller.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "packages/input/haptics/IHapticAction.h"
#include "packages/input/haptics/RuntimeHapticAction.h"

namespace Verrin::WildWeave {

void HapticActionsInstaller::SetHapticActions(std::vector<HapticAction*> hapticActions) {
    HapticActions.assign(hapticActions.begin(), hapticActions.end());
}

void HapticActionsInstaller::InstallBindings() {
    using Engine::DI::IDisposable;
    using Engine::DI::IInitializable;
    Engine::DI::DiContainer& container = Container();
    // A missing entry does not stop the rest: with A, empty, B the error names place 1, and A and
    // B are still bound.
    for (std::size_t i = 0; i < HapticActions.size(); ++i) {
        HapticAction* action = HapticActions[i].Get();
        if (action == nullptr) {
            Engine::Log::Error("HapticActionsInstaller: the haptic action at " + std::to_string(i) +
                               " is missing; it is left out.");
            continue;
        }
        // An asset may implement both contracts, one or neither; it is queued for injection in
        // each case.
        if (auto* initializable = dynamic_cast<IInitializable*>(action))
            container.Bind<IInitializable>().FromInstance(initializable);
        if (auto* disposable = dynamic_cast<IDisposable*>(action)) container.Bind<IDisposable>().FromInstance(disposable);
        container.QueueForInject(*action);
    }
    container.Bind<Input::IHapticAction>().To<Input::RuntimeHapticAction>().AsTransient();
}

} // namespace Verrin::WildWeave
