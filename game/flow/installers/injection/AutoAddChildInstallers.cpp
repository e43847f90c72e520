/*
 * Runs the installers found on this object and its descendants in the scene's container, once that
 * container's own install is done. Creating the component registers a post-install hook; when it
 * fires, the component checks that the container belongs to its scene context and then walks the
 * hierarchy depth first, parents before children. Installers the context already lists are
 * skipped, as are branches that have an object context of their own.
 */
#include "game/flow/installers/injection/AutoAddChildInstallers.h"

#include <vector>

#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave {

namespace {

// Shared by every instance and every object of a walk: an object's installers are run before its
// children are visited, so one list at a time is in use.
struct Scratch {
    std::vector<Engine::DI::Installer*> installers;
    std::vector<Engine::Handle<Engine::Component>> handles;
    Scratch() {
        installers.reserve(32);
        handles.reserve(32);
    }
};

Scratch& InstallerScratch() {
    static Scratch scratch;
    return scratch;
}

bool Lists(const Engine::DI::SceneContext& context, const Engine::DI::Installer* installer) {
    for (const auto& listed : context.Installers())
        if (listed.get() == installer) return true;
    return false;
}

} // namespace

AutoAddChildInstallers::~AutoAddChildInstallers() {
    if (_hookId != 0) Engine::DI::SceneContext::RemovePostInstallHook(_hookId);
}

void AutoAddChildInstallers::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    RegisterHook();
}

// Any earlier hook is removed first, so an instance has at most one and the walk is not run twice.
// The hook captures a handle instead of this, which makes it do nothing once the component is
// destroyed.
void AutoAddChildInstallers::RegisterHook() {
    if (_hookId != 0) Engine::DI::SceneContext::RemovePostInstallHook(_hookId);
    const Engine::Handle<AutoAddChildInstallers> self(this);
    _hookId = Engine::DI::SceneContext::AddPostInstallHook([self](Engine::DI::DiContainer& container) {
        if (AutoAddChildInstallers* component = self.Get()) component->OnPostInstall(container);
    });
}

// A context that was set explicitly wins even after it has expired, giving null without a search.
// Otherwise the scene's context is looked up and cached weakly, so a failed or expired lookup is
// tried again next time.
std::shared_ptr<Engine::DI::SceneContext> AutoAddChildInstallers::Context() {
    if (_sceneContextSet) return _sceneContext.lock();
    if (auto context = _context.lock()) return context;
    const Engine::Scene* scene = sceneObject().scene();
    if (scene == nullptr) return nullptr;
    auto context = Engine::GameRuntime::FindSceneContext(*scene);
    _context = context;
    return context;
}

void AutoAddChildInstallers::OnPostInstall(Engine::DI::DiContainer& container) {
    const std::shared_ptr<Engine::DI::SceneContext> context = Context();
    // Hooks are not tied to one context, so the container's address is compared to ignore installs
    // of other contexts.
    if (!context || &context->Container() != &container) return;
    Visit(sceneObject(), container, *context);
}

void AutoAddChildInstallers::Visit(Engine::SceneObject& object, Engine::DI::DiContainer& container,
                                   const Engine::DI::SceneContext& context) {
    // Stops the whole branch, not just this object: if A has children B and C and B has an object
    // context, A and C are installed while B and everything below it is left out.
    if (object.GetComponent<Engine::ObjectContext>() != nullptr) return;
    const Engine::Handle<Engine::SceneObject> visited(&object);
    Scratch& scratch = InstallerScratch();
    object.GetComponents(scratch.installers);
    scratch.handles.clear();
    for (Engine::DI::Installer* installer : scratch.installers)
        scratch.handles.emplace_back(dynamic_cast<Engine::Component*>(installer));
    // By handle: an installer may destroy the others.
    for (std::size_t i = 0; i < scratch.installers.size(); ++i)
        if (scratch.handles[i].Get() != nullptr && !Lists(context, scratch.installers[i]))
            container.Install(*scratch.installers[i]);
    // Emptied before the recursion, since each child refills the same two lists.
    scratch.installers.clear();
    scratch.handles.clear();
    // An installer may have destroyed the visited object itself, in which case its children can no
    // longer be read.
    if (visited.Get() == nullptr) return;
    for (std::size_t i = 0; i < object.childCount(); ++i) Visit(object.GetChild(i), container, context);
}

} // namespace Verrin::WildWeave
