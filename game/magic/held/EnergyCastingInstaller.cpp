/*
 * Checks that an effect is set, then binds a method that reads its own copy of the handle, so a
 * later change to this installer's field does not alter what the binding returns.
 */
#include "game/magic/held/EnergyCastingInstaller.h"

#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneObject.h"

namespace WildWeave {

void EnergyCastingInstaller::InstallBindings() {
    if (_energyCastingEffect.Get() == nullptr)
        throw Engine::NullReferenceException("The energy casting installer on '" + sceneObject().name() +
                                             "' has no EnergyCastingEffect to bind.");
    const Engine::Handle<EnergyCastingEffect> effect = _energyCastingEffect;
    Container().Bind<EnergyCastingEffect>().FromMethod([effect] { return effect.Get(); });
}

} // namespace WildWeave
