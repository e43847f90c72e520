/*
 * Looks up the entity proxy on the installer's own object, not on its children, and binds that
 * proxy's entity under two types in the hand's container.
 */
#include "packages/interaction/UserHandInstaller.h"

#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/scene/SceneObject.h"
#include "packages/entities/hierarchy/EntityExtensions.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/interaction/HandEntity.h"

namespace Verrin::Interaction {

void UserHandInstaller::InstallBindings() {
    Entities::EntityProxy* proxy = sceneObject().GetComponent<Entities::EntityProxy>();
    if (proxy == nullptr) {
        Engine::Log::Error("The hand rig '" + sceneObject().name() + "' has no entity proxy: its Entity is not bound.",
                           &sceneObject());
        return;
    }
    // UserInstaller runs this while the hand copy is switched off, so the entity is asked for
    // before the proxy wakes. Both bindings share this one reading.
    Entities::Entity entity = proxy->Entity();
    Container().Bind<Entities::Entity>().FromInstance(entity);
    Container().Bind<HandEntity>().FromInstance(entity.As<HandEntity>());
}

void UserHandInstaller::CopyFields(const UserHandInstaller&, UserHandInstaller&) {}

} // namespace Verrin::Interaction
