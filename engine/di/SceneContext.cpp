/*
 * Builds a scene's container under the project's, if there is one, and runs the scene's
 * installation steps in a fixed order. Pre-install callbacks and extra bindings belong to one
 * context, while post-install hooks sit in a list shared by the scene contexts and are removed by
 * id.
 */
#include "engine/di/SceneContext.h"

#include <algorithm>
#include <utility>

#include "engine/core/EngineState.h"
#include "engine/di/ProjectContext.h"

namespace Engine::DI {

namespace {

struct PostInstallHook {
    SceneContext::HookId id;
    SceneContext::BindingsMethod method;
};

struct Hooks {
    std::vector<PostInstallHook> list;
    SceneContext::HookId next = 0;
};

// Outlives the injection runtime, whose services may take their hooks back as they are disposed.
Hooks& PostInstallHooks() { return EngineState::Get<Hooks>(TeardownRank::Services); }

std::shared_ptr<DiContainer> MakeSceneContainer(const std::shared_ptr<DiContainer>& parent) {
    return parent ? parent->CreateSubContainer(KernelMode::Own) : DiContainer::Create();
}

std::shared_ptr<DiContainer> ProjectContainerOrNull() {
    // Asked once, at construction: a project context made later does not become the parent of an
    // existing scene.
    return ProjectContext::HasInstance() ? ProjectContext::Instance().ContainerPtr() : nullptr;
}

} // namespace

SceneContext::SceneContext() : SceneContext(ProjectContainerOrNull()) {}

SceneContext::SceneContext(const std::shared_ptr<DiContainer>& parent) : Context(MakeSceneContainer(parent)) {}

void SceneContext::AddPreInstallCallback(std::function<void(SceneContext&)> callback) {
    if (!callback) throw ArgumentNullException("callback");
    _preInstall.push_back(std::move(callback));
}

SceneContext::HookId SceneContext::AddPostInstallHook(BindingsMethod hook) {
    if (!hook) throw ArgumentNullException("hook");
    Hooks& hooks = PostInstallHooks();
    // Incremented before use, so the first id is 1 and 0 never names a hook.
    hooks.list.push_back(PostInstallHook{++hooks.next, std::move(hook)});
    return hooks.next;
}

bool SceneContext::RemovePostInstallHook(HookId id) {
    auto& hooks = PostInstallHooks().list;
    auto it = std::find_if(hooks.begin(), hooks.end(), [id](const PostInstallHook& h) { return h.id == id; });
    if (it == hooks.end()) return false;
    hooks.erase(it);
    return true;
}

void SceneContext::InstallBindings() {
    for (std::size_t i = 0; i < _preInstall.size(); ++i) _preInstall[i](*this);
    if (_extraBindings) _extraBindings(Container());
    // Runs after the extra bindings, so installers can test for them and adapt.
    RunInstallers();
    if (_lateExtraBindings) _lateExtraBindings(Container());
    // A copy: a hook may add or remove hooks.
    auto hooks = PostInstallHooks().list;
    // A hook removed during this loop still runs for this scene, and one added waits for the next.
    for (auto& hook : hooks) hook.method(Container());
    Container().FlushBindings();
}

} // namespace Engine::DI
