#pragma once
// Lets the installer components of a scene take part in its scene context's install: once the context
// has run its own installers (its post-install hook), the installer components on this object and its
// descendants are run in the context's container, depth first, children in order, each object's in
// component order, inactive objects and disabled components included. Those the context lists among
// its installers ran already and are skipped. An object that carries an ObjectContext belongs to
// that context: the walk does not enter it.
//
// Its context is the one set as editor data, else the context of the scene its object is in (found
// at first need, also while that context installs, and kept). Any other container calling the hook
// is ignored.
//
// The hook is registered when the component is made and again whenever it is enabled, the earlier
// registration taken back first, so it is registered once; it is taken back when the component is
// released. A handler whose component is gone does nothing. Main thread only.
#include <memory>

#include "engine/di/SceneContext.h"
#include "engine/scene/SceneComponent.h"

namespace Engine {
class SceneObject;
}

namespace Verrin::WildWeave {

class AutoAddChildInstallers final : public Engine::SceneComponent {
public:
    // Before nearly every other component.
    static constexpr int ExecutionOrder = -1999999999;

    AutoAddChildInstallers() = default;
    // A copy registers its own hook and finds its own context.
    AutoAddChildInstallers(const AutoAddChildInstallers& other)
        : Engine::SceneComponent(other), _sceneContext(other._sceneContext), _sceneContextSet(other._sceneContextSet) {}
    ~AutoAddChildInstallers() override;

    // Editor data (optional): the context whose install this joins.
    void SetSceneContext(const std::shared_ptr<Engine::DI::SceneContext>& sceneContext) {
        _sceneContext = sceneContext;
        _sceneContextSet = sceneContext != nullptr;
    }

    void OnEnable() override { RegisterHook(); }

protected:
    void OnComponentCreated() override;

private:
    void RegisterHook();
    void OnPostInstall(Engine::DI::DiContainer& container);
    std::shared_ptr<Engine::DI::SceneContext> Context();
    static void Visit(Engine::SceneObject& object, Engine::DI::DiContainer& container,
                      const Engine::DI::SceneContext& context);

    std::weak_ptr<Engine::DI::SceneContext> _sceneContext;
    bool _sceneContextSet = false;
    std::weak_ptr<Engine::DI::SceneContext> _context;
    Engine::DI::SceneContext::HookId _hookId = 0;
};

} // namespace Verrin::WildWeave
