/*
 * Publishes one object's entity proxy and that proxy's entity to the container. The proxy is
 * looked up at install, where a missing one throws, while the bound methods read a handle at
 * resolution.
 */
#include "game/flow/installers/services/EntityInstaller.h"

#include <string>

#include "engine/base/Exceptions.h"
#include "engine/di/DiContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace Verrin::WildWeave {

void EntityInstaller::InstallBindings() {
    Engine::SceneObject* holder = _entityProxyGameObject.Get();
    if (holder == nullptr) holder = &sceneObject();
    auto* proxy = holder->GetComponent<::Verrin::Entities::EntityProxy>();
    if (proxy == nullptr)
        throw Engine::NullReferenceException("The entity installer on '" + sceneObject().name() + "' finds no entity proxy on '" +
                                             holder->name() + "'.");
    const Engine::Handle<::Verrin::Entities::EntityProxy> handle(proxy);
    // Not cached, so each resolution asks the handle again and notices when the proxy is gone.
    Container().Bind<::Verrin::Entities::EntityProxy>().FromMethod([handle] { return handle.Get(); });
    Container().Bind<::Verrin::Entities::Entity>().FromMethod([handle] { return ::Verrin::Entities::EntityProxy::ToEntity(handle); }).AsCached();
}

} // namespace Verrin::WildWeave
