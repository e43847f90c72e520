#pragma once
// The context of one scene: a child of the project context's container (when there is one) with a
// kernel of its own, which the frame loop drives while the scene is loaded.
//
// Install order: pre-install callbacks (they see the installer list), the extra bindings given by
// the scene loader, the installers, the late extra bindings, then the process-wide post-install
// hooks, which every scene context calls with its container.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/di/Context.h"

namespace Engine::DI {

class SceneContext final : public Context {
public:
    using BindingsMethod = std::function<void(DiContainer&)>;
    using HookId = std::uint64_t;

    SceneContext();
    // `parent` may be null for a scene without a parent container.
    explicit SceneContext(const std::shared_ptr<DiContainer>& parent);

    void AddPreInstallCallback(std::function<void(SceneContext&)> callback);
    void SetExtraBindings(BindingsMethod method) { _extraBindings = std::move(method); }
    void SetLateExtraBindings(BindingsMethod method) { _lateExtraBindings = std::move(method); }

    static HookId AddPostInstallHook(BindingsMethod hook);
    static bool RemovePostInstallHook(HookId id);

protected:
    void InstallBindings() override;

private:
    std::vector<std::function<void(SceneContext&)>> _preInstall;
    BindingsMethod _extraBindings;
    BindingsMethod _lateExtraBindings;
};

} // namespace Engine::DI
