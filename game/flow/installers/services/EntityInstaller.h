#pragma once
// An installer component that binds an object's entity: the entity proxy on the object set as editor
// data, else on its own object, and the proxy's Entity, asked of the proxy once, at the first
// resolution, and kept. The proxy resolves to null once it is gone. Installing without a proxy there
// throws NullReferenceException naming both objects. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave {

class EntityInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    // Editor data (optional): the object whose proxy is bound.
    void SetEntityProxyGameObject(Engine::SceneObject* entityProxyGameObject) {
        _entityProxyGameObject = entityProxyGameObject;
    }

    void InstallBindings() override;

private:
    Engine::Handle<Engine::SceneObject> _entityProxyGameObject;
};

} // namespace Verrin::WildWeave
