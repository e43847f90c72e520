#pragma once
// An installer component that makes one scene component injectable: the component set as editor data
// is bound as T. The binding reads the component when resolved, so it gives null once the component is
// destroyed. Without a component set it logs an error and binds nothing. A copy made from a template
// points at the copy's own component. Main thread only.
#include <string>

#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave {

template <class T>
class GenericComponentInstaller : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    void InstallBindings() override {
        if (_componentToInstall.Get() == nullptr) {
            Engine::Log::Error("The component installer on '" + sceneObject().name() + "' has no component to install; none is bound.",
                               &sceneObject());
            return;
        }
        const Engine::Handle<T> component = _componentToInstall;
        Container().template Bind<T>().FromMethod([component] { return component.Get(); });
    }

    // Editor data.
    void SetComponentToInstall(T* component) { _componentToInstall = component; }
    T* ComponentToInstall() const noexcept { return _componentToInstall.Get(); }

protected:
    void OnAfterClone(const Engine::ComponentRemap& remap) override { _componentToInstall = remap.Map(_componentToInstall.Get()); }
    void CopyComponentFrom(const GenericComponentInstaller& from) { _componentToInstall = from._componentToInstall; }

private:
    Engine::Handle<T> _componentToInstall;
};

} // namespace Verrin::WildWeave
