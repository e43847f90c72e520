/*
 * Runs dependency injection beside the engine's scenes: a project context made at boot, and a
 * context for each scene built while the runtime runs, with the project's container as parent.
 * Registration stores installer factories and hooks OnBoot in before the first scene load; OnBoot
 * then subscribes to the scene events and puts the kernels' calls into the frame loop. From there
 * a scene's context is installed and injected when the scene is built, initialised when it is
 * loaded and disposed when it is unloaded. Everything shares the one State behind S(), and
 * Teardown ends the run, either at a new boot or when the host object goes.
 */
#include "engine/runtime/GameRuntime.h"

#include <algorithm>
#include <exception>
#include <utility>
#include <vector>

#include "engine/core/EngineState.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/di/Kernel.h"
#include "engine/runtime/ComponentInjector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/runtime/ObjectContext.h"
#include "engine/runtime/InjectingTemplateInstantiator.h"
#include "engine/runtime/SceneLoader.h"
#include "engine/runtime/detail/RuntimeHost.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

namespace {

// Register looks for this name among the registered hooks to tell whether the current run is
// already set up.
constexpr const char* kBootHook = "Engine.GameRuntime";

struct SceneInstaller {
    std::string sceneName;
    GameRuntime::InstallerFactory factory;
};

// Extra bindings of one LoadScene call, waiting for the next build of a scene with that name.
struct PendingBindings {
    std::string sceneName;
    GameRuntime::BindingsMethod early;
    GameRuntime::BindingsMethod late;
};

// Found by handle, not by name, so two loaded scenes of the same name keep separate contexts. The
// context is shared so that a running call can keep it alive after its entry is erased.
struct SceneEntry {
    int32_t sceneHandle;
    std::shared_ptr<DI::SceneContext> context;
};

// Teardown resets what belongs to a run. The installer lists outlast it and are cleared when
// Register finds no boot hook; neither of the two touches the callback lists.
struct State {
    std::vector<GameRuntime::InstallerFactory> projectInstallers;
    std::vector<SceneInstaller> sceneInstallers;
    std::vector<PendingBindings> pending;

    // Set before the project context is made and kept if that install fails, so scenes still get
    // contexts in a run without a project.
    bool running = false;
    std::unique_ptr<DI::ProjectContext> project;
    std::vector<SceneEntry> scenes; // load order
    // The scene context being installed, found by the look-ups until its install ends.
    SceneEntry installingEntry{0, nullptr};
    Handle<SceneObject> hostObject;
    // Only compared by address in OnRuntimeHostGone, never followed, so it does no harm that it is
    // not a handle.
    const Detail::RuntimeHost* host = nullptr;
    Handle<SceneObject> holder;
    bool reporterSet = false;
    // From the boot hook's start until the project context is made: a project object made then waits.
    bool booting = false;

    CallbackList<void(Scene&, DI::SceneContext&)> installing;
    CallbackList<void(Scene&, DI::SceneContext&)> created;
    CallbackList<void(int32_t, DI::SceneContext&)> disposed;
};

State& S() {
    return EngineState::Get<State>(TeardownRank::Runtime);
}

void LogError(const std::exception& e) { Log::Exception(e); }

// Logs the exception in flight with what failed as its stack text.
void LogCurrent(const std::string& where) {
    try {
        // A bare throw needs an exception being handled, else the program terminates; call
        // LogCurrent only from within a catch block.
        throw;
    } catch (const std::exception& e) {
        Log::Exception(e, nullptr, where);
    } catch (...) {
        LogEntry entry;
        entry.type = LogType::Exception;
        entry.message = "unknown exception";
        entry.stackTrace = where;
        Log::Write(std::move(entry));
    }
}

void ReportKernelException(std::exception_ptr error, const std::string& context) {
    try {
        // Rethrown only to put the error in flight, which is how LogCurrent finds it.
        std::rethrow_exception(error);
    } catch (...) {
        LogCurrent(context);
    }
}

// ---- Installers ----

// The runtime's defaults, after the game's project installers: only what they left unbound.
class RuntimeInstaller final : public DI::Installer {
public:
    void InstallBindings() override {
        if (!Container().HasBinding<ObjectTemplateInstantiator>())
            Container().Bind<ObjectTemplateInstantiator>().To<InjectingTemplateInstantiator>().AsSingle();
        if (!Container().HasBinding<SceneLoader>()) Container().Bind<SceneLoader>().AsSingle();
    }
};

// ---- Frame ----

void DriveKernels(void (DI::Kernel::*call)()) {
    State& s = S();
    // The frame records are not taken out when the runtime ends, so this check is what makes them
    // do nothing until the next boot.
    if (!s.running) return;
    if (s.project) (s.project->GetKernel().*call)();
    // By index, holding each context: a contract may end the runtime, which empties the list.
    for (std::size_t i = 0; i < s.scenes.size(); ++i) {
        std::shared_ptr<DI::SceneContext> context = s.scenes[i].context;
        (context->GetKernel().*call)();
    }
}

void TickKernels() { DriveKernels(&DI::Kernel::Tick); }
void LateTickKernels() { DriveKernels(&DI::Kernel::LateTick); }
void FixedTickKernels() { DriveKernels(&DI::Kernel::FixedTick); }

void InsertFrameRecords() {
    FrameLoopSystem loop = FrameLoop::GetCurrentLoop();
    bool changed = false;
    // Each kernel call goes in after the matching script step, so the kernels' Tick follows
    // UpdateScript in the same frame.
    const std::pair<const FrameLoopMarker*, Action> records[] = {
        {&FrameLoopSteps::FixedUpdateScript, Action::From(&FixedTickKernels)},
        {&FrameLoopSteps::UpdateScript, Action::From(&TickKernels)},
        {&FrameLoopSteps::LateUpdateScript, Action::From(&LateTickKernels)},
    };
    for (const auto& [marker, callback] : records) {
        // A second boot finds the records of the first still in the loop; without this test the
        // kernels would be called twice a frame.
        if (FrameLoopRecords::Contains(loop, callback)) continue;
        if (FrameLoopRecords::InsertAfter(loop, *marker, callback))
            changed = true;
        else
            Log::Warning(std::string("The frame loop has no '") + marker->name + "' step; the injection kernels miss that call.");
    }
    if (changed) FrameLoop::SetLoop(std::move(loop));
}

// ---- Scenes ----

SceneEntry* FindEntry(int32_t sceneHandle) {
    // The pointer is into the vector and is good only until an entry is added or erased. Copy the
    // context out of it before running code that may load or unload scenes.
    for (SceneEntry& e : S().scenes)
        if (e.sceneHandle == sceneHandle) return &e;
    return nullptr;
}

// A loaded scene's entry, else the one installing for that scene.
SceneEntry* FindEntryOrInstalling(int32_t sceneHandle) {
    if (SceneEntry* entry = FindEntry(sceneHandle)) return entry;
    SceneEntry& installing = S().installingEntry;
    return installing.context && installing.sceneHandle == sceneHandle ? &installing : nullptr;
}

// Made straight in the survivors' scene: at boot no scene is loaded to make it in.
SceneObject& EnsureHost() {
    State& s = S();
    SceneObject* host = s.hostObject.Get();
    if (host == nullptr) {
        host = SceneManager::survivorScene().CreateSceneObject("ProjectContext");
        // Made inactive before it gets its first component, so what installers put on it sleeps
        // until WakeProjectObject, after injection. A host made before boot is already active and
        // is not held back.
        if (s.booting) host->SetActive(false);
        s.hostObject = host;
        s.host = host->AddComponent<Detail::RuntimeHost>();
    }
    return *host;
}

// The holder of template copies, under the host; both are made on first use.
SceneObject& EnsureHolder() {
    State& s = S();
    SceneObject* host = &EnsureHost();
    SceneObject* holder = s.holder.Get();
    if (holder == nullptr) {
        holder = SceneObject::Create("Template Holder", &host->transform());
        // Whatever is placed under an inactive parent is inactive in the hierarchy too, so copies
        // do not wake while they are here.
        holder->SetActive(false);
        s.holder = holder;
    }
    return *holder;
}

void OnSceneBuilt(Scene& scene) {
    State& s = S();
    if (!s.running) return;
    // This makes the host as well. OnRuntimeHostGone can only end the run for a known host, so
    // from the first built scene on there is one.
    EnsureHolder();

    PendingBindings bindings;
    // Takes the oldest match only. If "Level" is queued twice, first with bindings x and then with
    // y, the first build takes x and leaves y for the second.
    auto it = std::find_if(s.pending.begin(), s.pending.end(), [&](const PendingBindings& p) { return p.sceneName == scene.name(); });
    if (it != s.pending.end()) {
        bindings = std::move(*it);
        s.pending.erase(it);
    }

    std::shared_ptr<DI::SceneContext> context;
    try {
        // Without a project context, as after a failed project install, the scene's context is
        // made with a null parent.
        context = std::make_shared<DI::SceneContext>(s.project ? s.project->ContainerPtr() : nullptr);
        // The factories are called anew for each build of the scene, in the order they were added.
        for (const SceneInstaller& i : s.sceneInstallers)
            if (i.sceneName == scene.name()) context->AddInstaller(i.factory());
        if (bindings.early) context->SetExtraBindings(std::move(bindings.early));
        if (bindings.late) context->SetLateExtraBindings(std::move(bindings.late));
        s.installing.InvokeGuarded(LogError, scene, *context);
        // Set just before Install() so that code run by the installers can look up this scene's
        // context, which is not in the list yet. Both ways out of the install clear it again.
        s.installingEntry = SceneEntry{scene.handle(), context};
        context->Install();
        s.installingEntry = SceneEntry{0, nullptr};
    } catch (...) {
        S().installingEntry = SceneEntry{0, nullptr};
        // A half-installed context is not used: the scene goes on without one.
        LogCurrent("Installing the injection context of scene '" + scene.name() + "'");
        return;
    }
    // Needs no try of its own: InjectScene logs each component's failure and carries on. It runs
    // before the non-lazy bindings are made.
    ComponentInjector::InjectScene(context->Container(), scene);
    try {
        context->Container().ResolveRoots();
    } catch (...) {
        LogCurrent("Making the non-lazy bindings of scene '" + scene.name() + "'");
    }
    // Only now do the frame calls and OnSceneLoaded reach the context. A failed install never gets
    // here, while a failure in injection or in ResolveRoots is logged and the context is still
    // kept.
    s.scenes.push_back(SceneEntry{scene.handle(), context});
    s.created.InvokeGuarded(LogError, scene, *context);
}

void OnSceneLoaded(Scene& scene, LoadSceneMode) {
    SceneEntry* entry = FindEntry(scene.handle());
    // A scene whose install failed has no entry, so there is nothing to initialise.
    if (entry == nullptr) return;
    // Initialize() may run code that unloads this scene and erases the entry; the copy keeps the
    // context alive until the call is over.
    std::shared_ptr<DI::SceneContext> context = entry->context;
    try {
        context->Initialize();
    } catch (...) {
        LogCurrent("Initialising the injection context of scene '" + scene.name() + "'");
    }
}

void DisposeSceneContext(int32_t sceneHandle) {
    State& s = S();
    auto it = std::find_if(s.scenes.begin(), s.scenes.end(), [&](const SceneEntry& e) { return e.sceneHandle == sceneHandle; });
    if (it == s.scenes.end()) return;
    // Out of the lookups first: nothing finds a context that is being disposed.
    std::shared_ptr<DI::SceneContext> context = std::move(it->context);
    s.scenes.erase(it);
    context->GetKernel().Dispose();
    // Listeners get a context whose kernel is already disposed but which still exists. It goes
    // when this function returns, unless someone else holds it.
    s.disposed.InvokeGuarded(LogError, sceneHandle, *context);
}

void OnSceneUnloaded(Scene& scene) { DisposeSceneContext(scene.handle()); }

void Subscribe(bool on) {
    const auto built = Delegate<void(Scene&)>::From(&OnSceneBuilt);
    const auto loaded = Delegate<void(Scene&, LoadSceneMode)>::From(&OnSceneLoaded);
    const auto unloaded = Delegate<void(Scene&)>::From(&OnSceneUnloaded);
    // Removing comes first even when subscribing, so a repeated Subscribe(true) leaves one handler
    // per event instead of two.
    SceneManager::sceneBuilt().Remove(built);
    SceneManager::sceneLoaded().Remove(loaded);
    SceneManager::sceneUnloaded().Remove(unloaded);
    if (!on) return;
    SceneManager::sceneBuilt().Add(built);
    SceneManager::sceneLoaded().Add(loaded);
    SceneManager::sceneUnloaded().Add(unloaded);
}

// ---- Start and end ----

// Scene contexts newest first, then the project context. Never throws: it also runs from a destructor.
void Teardown(bool destroyHost) noexcept {
    State& s = S();
    // Cleared first, so that frame calls and scene builds set off by the teardown itself return at
    // once.
    s.running = false;
    s.pending.clear();
    try {
        Subscribe(false);
        while (!s.scenes.empty()) DisposeSceneContext(s.scenes.back().sceneHandle);
        // The project goes after the scene contexts because their containers have its container as
        // parent.
        if (s.project) {
            s.project->GetKernel().Dispose();
            s.project.reset();
        }
    } catch (...) {
        LogCurrent("Ending the injection runtime");
        // After a throwing Dispose the contexts that remain are released without having their
        // kernels disposed.
        s.scenes.clear();
        s.project.reset();
    }
    if (s.reporterSet) DI::Kernel::SetExceptionReporter({});
    s.reporterSet = false;
    SceneObject* host = s.hostObject.Get();
    // The state forgets the host before it is destroyed below. OnRuntimeHostGone then no longer
    // matches it, and Teardown is not entered a second time from inside itself.
    s.host = nullptr;
    s.hostObject = Handle<SceneObject>();
    s.holder = Handle<SceneObject>();
    if (destroyHost && host != nullptr) {
        try {
            Object::DestroyImmediate(host);
        } catch (...) {
            LogCurrent("Ending the injection runtime");
        }
    }
}

// What is on the project object, injected as a scene's objects are: a failure is logged with its
// component and the rest go on. Template copies in the holder belong to the containers that made them.
void InjectProjectObject(DI::DiContainer& container) {
    State& s = S();
    SceneObject* host = s.hostObject.Get();
    if (host == nullptr) return;
    std::vector<IInjectableComponent*> found;
    host->GetComponents(found);
    // The children are walked here instead of passing the host to CollectInContext, which would go
    // into the holder as well.
    for (std::size_t i = 0; i < host->childCount(); ++i) {
        const SceneObject& child = host->GetChild(i);
        if (&child != s.holder.Get() && child.GetComponent<ObjectContext>() == nullptr)
            ComponentInjector::CollectInContext(child, found);
    }
    // By handle: an injection hook may destroy components further down the list.
    std::vector<std::pair<IInjectableComponent*, Handle<Component>>> targets;
    for (IInjectableComponent* i : found) targets.emplace_back(i, Handle<Component>(dynamic_cast<Component*>(i)));
    for (const auto& [injectable, component] : targets) {
        if (component.Get() == nullptr) continue;
        try {
            container.Inject(*injectable);
        } catch (...) {
            Log::Exception(std::current_exception(), component.Get());
        }
    }
}

// However the project's install ended, what is on the project object wakes.
void WakeProjectObject() {
    State& s = S();
    // Cleared before waking, so a host made from now on starts active.
    s.booting = false;
    if (SceneObject* host = s.hostObject.Get()) host->SetActive(true);
}

void OnBoot() {
    State& s = S();
    // Left from a run that ended without its host (a reset before any scene was built).
    if (s.running || s.project) Teardown(true);
    s.running = true;
    DI::Kernel::SetExceptionReporter(&ReportKernelException);
    s.reporterSet = true;
    Subscribe(true);
    InsertFrameRecords();
    s.booting = true;
    try {
        // Held locally until install, injection and root making have all succeeded. Until then
        // Project() gives null, and an exception destroys the half-made context, leaving s.project
        // empty.
        auto project = std::make_unique<DI::ProjectContext>();
        for (const GameRuntime::InstallerFactory& factory : s.projectInstallers) project->AddInstaller(factory());
        // Added last, since its HasBinding tests must see what the game's installers have bound.
        project->AddInstaller(std::make_shared<RuntimeInstaller>());
        project->Install();
        InjectProjectObject(project->Container());
        project->Container().ResolveRoots();
        s.project = std::move(project);
    } catch (...) {
        WakeProjectObject();
        // Scene contexts are still made, without a parent.
        LogCurrent("Installing the project injection context");
        return;
    }
    // Components on the project object wake after they were injected but before the project
    // context is initialised.
    WakeProjectObject();
    try {
        s.project->Initialize();
    } catch (...) {
        LogCurrent("Initialising the project injection context");
    }
}

} // namespace

// ---- Detail ----

SceneObject& Detail::InstantiationHolder() { return EnsureHolder(); }

void Detail::OnRuntimeHostGone(const RuntimeHost& host) noexcept {
    // A host that is no longer the current one ends nothing. The argument is false because the
    // host is already on its way out and must not be destroyed again.
    if (S().host == &host) Teardown(false);
}

// ---- Registration ----

void GameRuntime::Register() {
    WW_ASSERT_MAIN_THREAD("GameRuntime::Register");
    const std::vector<std::string> names = RuntimeInitialize::RegisteredNames(LoadType::BeforeSceneLoad);
    // The usual case after the first call in a run, which lets the Add functions call Register
    // each time.
    if (std::find(names.begin(), names.end(), kBootHook) != names.end()) return;
    // No boot hook: the load-time hooks were reset (Application::Reset) or never set, so this is a new
    // run and the registrations of an earlier one go.
    State& s = S();
    s.projectInstallers.clear();
    s.sceneInstallers.clear();
    s.pending.clear();
    if (RuntimeInitialize::HasRun(LoadType::BeforeSceneLoad)) {
        Log::Warning("The injection runtime was registered after boot; it does not start in this run.");
        return;
    }
    RuntimeInitialize::Register(LoadType::BeforeSceneLoad, kBootHook, &OnBoot);
}

void GameRuntime::AddProjectInstaller(InstallerFactory factory) {
    WW_ASSERT_MAIN_THREAD("GameRuntime::AddProjectInstaller");
    if (!factory) throw ArgumentNullException("factory");
    // Must come before the factory is stored: Register may clear the lists of an earlier run and
    // would take the new factory with them.
    Register();
    // The project is installed once per run, at boot, so a later factory is refused instead of
    // stored unused.
    if (RuntimeInitialize::HasRun(LoadType::BeforeSceneLoad)) {
        Log::Warning("A project installer was added after the project context was made; it is not run.");
        return;
    }
    S().projectInstallers.push_back(std::move(factory));
}

void GameRuntime::AddSceneInstaller(const std::string& sceneName, InstallerFactory factory) {
    WW_ASSERT_MAIN_THREAD("GameRuntime::AddSceneInstaller");
    if (sceneName.empty()) throw ArgumentException("A scene installer needs a scene name.", "sceneName");
    if (!factory) throw ArgumentNullException("factory");
    Register();
    // Unlike project installers, these are accepted after boot: OnSceneBuilt reads the list at
    // each build, so a late one counts from the scene's next build.
    S().sceneInstallers.push_back(SceneInstaller{sceneName, std::move(factory)});
}

bool GameRuntime::LoadScene(const std::string& name, LoadSceneMode mode, BindingsMethod extraBindings,
                            BindingsMethod lateExtraBindings) {
    WW_ASSERT_MAIN_THREAD("GameRuntime::LoadScene");
    State& s = S();
    const bool hasBindings = extraBindings || lateExtraBindings;
    // Bindings for a name that is not registered are not queued, as they would stay in the list
    // with no build to take them out. The queueing comes before the load because OnSceneBuilt
    // looks for them while the scene is being built.
    if (hasBindings && SceneManager::IsSceneRegistered(name)) {
        if (s.running)
            s.pending.push_back(PendingBindings{name, std::move(extraBindings), std::move(lateExtraBindings)});
        else
            Log::Warning("Scene '" + name + "' loads without an injection runtime; its extra bindings are not used.");
    }
    return SceneManager::LoadScene(name, mode);
}

// ---- Look-ups ----

SceneObject& GameRuntime::ProjectObject() {
    WW_ASSERT_MAIN_THREAD("GameRuntime::ProjectObject");
    return EnsureHost();
}

// True does not promise a project context: after a failed project install the runtime still runs,
// and Project() gives null.
bool GameRuntime::isRunning() noexcept { return S().running; }

DI::ProjectContext* GameRuntime::Project() noexcept { return S().project.get(); }

DI::DiContainer* GameRuntime::ProjectContainer() noexcept {
    // The container belongs to the project context and is gone after Teardown, so do not keep the
    // pointer beyond the run.
    return S().project ? &S().project->Container() : nullptr;
}

std::shared_ptr<DI::SceneContext> GameRuntime::FindSceneContext(const Scene& scene) {
    WW_ASSERT_MAIN_THREAD("GameRuntime::FindSceneContext");
    // Null for a scene whose install failed, and also between the end of an install and the moment
    // the entry is added, while the scene's objects are being injected.
    SceneEntry* entry = FindEntryOrInstalling(scene.handle());
    return entry != nullptr ? entry->context : nullptr;
}

DI::DiContainer* GameRuntime::SceneContainer(const Scene& scene) {
    WW_ASSERT_MAIN_THREAD("GameRuntime::SceneContainer");
    SceneEntry* entry = FindEntryOrInstalling(scene.handle());
    // The pointer does not keep the context alive. Hold the result of FindSceneContext where the
    // container is needed across an unload.
    return entry != nullptr ? &entry->context->Container() : nullptr;
}

std::shared_ptr<DI::SceneContext> GameRuntime::ActiveSceneContext() {
    WW_ASSERT_MAIN_THREAD("GameRuntime::ActiveSceneContext");
    // The active scene's context wins, else the first found in SceneManager's order. If the active
    // "Menu" has none because its install failed and "Level" has one, Level's is given.
    if (const Scene* active = SceneManager::GetActiveScene())
        if (auto context = FindSceneContext(*active)) return context;
    for (std::size_t i = 0; i < SceneManager::sceneCount(); ++i)
        if (auto context = FindSceneContext(SceneManager::GetSceneAt(i))) return context;
    return nullptr;
}

DI::DiContainer* GameRuntime::ActiveSceneContainer() {
    WW_ASSERT_MAIN_THREAD("GameRuntime::ActiveSceneContainer");
    auto context = ActiveSceneContext();
    return context ? &context->Container() : nullptr;
}

// Invoked before Install(), when the look-ups do not find the context yet, so listeners must use
// the one they are passed.
CallbackList<void(Scene&, DI::SceneContext&)>& GameRuntime::sceneContextInstalling() {
    WW_ASSERT_MAIN_THREAD("GameRuntime::sceneContextInstalling");
    return S().installing;
}
// Invoked once the scene's objects are injected and its non-lazy bindings were tried, but before
// OnSceneLoaded initialises the context. A scene whose install failed does not reach it.
CallbackList<void(Scene&, DI::SceneContext&)>& GameRuntime::sceneContextCreated() {
    WW_ASSERT_MAIN_THREAD("GameRuntime::sceneContextCreated");
    return S().created;
}
// Invoked on unload and also during Teardown, there from the newest scene to the oldest. Listeners
// get the scene's handle, not the scene.
CallbackList<void(int32_t, DI::SceneContext&)>& GameRuntime::sceneContextDisposed() {
    WW_ASSERT_MAIN_THREAD("GameRuntime::sceneContextDisposed");
    return S().disposed;
}

} // namespace Engine
