/*
 * Refuses an empty behavior field, then binds the held magic through a handle.
 */
#include "game/magic/held/WildWeaveInstaller.h"

#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

void WildWeaveInstaller::InstallBindings() {
    if (_wildWeaveBehavior.Get() == nullptr)
        throw Engine::NullReferenceException("The held-magic installer on '" + sceneObject().name() +
                                             "' has no WildWeaveBehavior to bind.");
    // The lambda holds its own copy of the handle, not this installer, and resolves it on each
    // call.
    const Engine::Handle<WildWeaveBehavior> behavior = _wildWeaveBehavior;
    Container().Bind<WildWeaveBehavior>().FromMethod([behavior] { return behavior.Get(); });
}

} // namespace WildWeave
