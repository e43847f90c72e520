/*
 * Carries a container's contract instances through a one-way life: created, initialised, disposed.
 * Initialize builds the roots and fills the sorted lists, the tick calls walk those lists and then
 * the attached children, and Dispose takes the lists away before it calls out. Calls on instances
 * go through RunAll, which turns an exception into a report so that the neighbours still run. Each
 * of those calls may come back into the kernel, so state changes are made before them.
 */
#include "engine/di/Kernel.h"

#include <algorithm>
#include <iostream>

#include "engine/core/EngineState.h"
#include "engine/di/DiContainer.h"
#include "engine/di/TypeName.h"

namespace Engine::DI {

namespace {

struct ReporterState {
    Kernel::ExceptionReporter reporter;
};

// Outlives the injection runtime, whose kernels report while they are disposed.
Kernel::ExceptionReporter& Reporter() { return EngineState::Get<ReporterState>(TeardownRank::Services).reporter; }

void ReportToStandardError(std::exception_ptr error, const std::string& context) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        std::cerr << "Exception in " << context << ": " << e.what() << '\n';
    } catch (...) {
        std::cerr << "Exception in " << context << ": unknown exception\n";
    }
}

template <class I>
std::string Describe(const char* what, const I& instance) {
    // For a polymorphic instance typeid gives the dynamic type, so the report names the concrete
    // class and not the contract.
    return std::string(what) + " of '" + TypeName(typeid(instance)) + "'";
}

} // namespace

Kernel::Kernel(DiContainer& container) : _container(container) {}

// Destruction alone disposes nothing; Dispose has to be called before it.
Kernel::~Kernel() = default;

void Kernel::SetExceptionReporter(ExceptionReporter reporter) { Reporter() = std::move(reporter); }

void Kernel::ReportException(std::exception_ptr error, const std::string& context) {
    if (Reporter()) {
        try {
            Reporter()(error, context);
            return;
        } catch (...) {
            // A failing reporter must not take the frame down; fall back to standard error.
        }
    }
    ReportToStandardError(error, context);
}

template <class I>
std::vector<Kernel::Entry<I>> Kernel::Gather() {
    std::vector<Entry<I>> list;
    for (auto& r : _container.ResolveAllErased(InjectContext{std::type_index(typeid(I)), {}, InjectSource::Local, true, nullptr})) {
        // A binding may yield null, and typeid below would throw on a null pointer.
        if (!r.ptr) continue;
        auto instance = std::static_pointer_cast<I>(r.ptr);
        // The order is looked up by dynamic type, so an order set for a class holds under each
        // contract it is found through.
        list.push_back(Entry<I>{instance, _container.ExecutionOrderOf(std::type_index(typeid(*instance))), r.sequence});
    }
    // Stable, so equal orders keep the container's sequence: orders 0, -10, 0 become -10, 0, 0
    // with the zeros unswapped.
    std::stable_sort(list.begin(), list.end(), [](const Entry<I>& a, const Entry<I>& b) { return a.order < b.order; });
    return list;
}

template <class I, class F>
void Kernel::RunAll(const std::vector<Entry<I>>& list, const char* what, F call) {
    // By index, holding each instance: a call may dispose this kernel, which empties the list.
    for (std::size_t i = 0; i < list.size(); ++i) {
        auto instance = list[i].instance;
        try {
            call(*instance);
        } catch (...) {
            ReportException(std::current_exception(), Describe(what, *instance));
        }
    }
}

template <class F>
void Kernel::ForChildren(F call, bool reverse) {
    // Children attached during the walk wait for the next call; none are removed while walking.
    ++_walkingChildren;
    const std::size_t count = _children.size();
    try {
        for (std::size_t n = 0; n < count; ++n) {
            // With three children the reverse walk visits 2, 1, 0. The lock keeps a child alive
            // during its call, and expired ones are skipped.
            if (auto child = _children[reverse ? count - 1 - n : n].lock()) call(*child);
        }
    } catch (...) {
        // A child's Initialize can throw while it resolves its roots; without this step the list
        // would never be pruned again.
        --_walkingChildren;
        throw;
    }
    --_walkingChildren;
}

void Kernel::Initialize() {
    if (_container.IsValidating()) throw InvalidOperationException("A container that validates its bindings does not run its kernel.");
    if (_state != State::Created) return;
    _container.ResolveRoots();
    // Everything is made before anything is initialised, so an initialiser sees its peers ready.
    auto initializables = Gather<IInitializable>();
    _tickables = Gather<ITickable>();
    _lateTickables = Gather<ILateTickable>();
    _fixedTickables = Gather<IFixedTickable>();
    _disposables = Gather<IDisposable>();
    // Set after gathering, so a failed resolve leaves the kernel in Created, and before the calls,
    // so a nested Initialize returns at once.
    _state = State::Initialized;
    RunAll(initializables, "Initialize", [](IInitializable& i) { i.Initialize(); });
    // An initialiser may have disposed this kernel, in which case the children must not be
    // started.
    if (_state == State::Initialized) ForChildren([](Kernel& child) { child.Initialize(); });
}

void Kernel::Tick() {
    if (_state != State::Initialized) return;
    RunAll(_tickables, "Tick", [](ITickable& t) { t.Tick(); });
    ForChildren([](Kernel& child) { child.Tick(); });
}

void Kernel::LateTick() {
    if (_state != State::Initialized) return;
    RunAll(_lateTickables, "LateTick", [](ILateTickable& t) { t.LateTick(); });
    ForChildren([](Kernel& child) { child.LateTick(); });
}

void Kernel::FixedTick() {
    if (_state != State::Initialized) return;
    RunAll(_fixedTickables, "FixedTick", [](IFixedTickable& t) { t.FixedTick(); });
    ForChildren([](Kernel& child) { child.FixedTick(); });
}

void Kernel::Dispose() {
    if (_state == State::Disposed) return;
    // Set first: a nested Dispose returns at once, and anything added from here on is disposed
    // directly.
    _state = State::Disposed;
    ForChildren([](Kernel& child) { child.Dispose(); }, true);

    auto list = std::move(_disposables);
    list.insert(list.end(), _addedDisposables.begin(), _addedDisposables.end());
    _addedDisposables.clear();
    // Pairs of order and sequence (0,1), (0,4), (5,2) are disposed as (5,2), (0,4), (0,1).
    std::stable_sort(list.begin(), list.end(), [](const Entry<IDisposable>& a, const Entry<IDisposable>& b) {
        return a.order != b.order ? a.order > b.order : a.sequence > b.sequence;
    });
    _tickables.clear();
    _lateTickables.clear();
    _fixedTickables.clear();
    // A walk further up the stack still indexes up to its old count. The tick lists can be cleared
    // regardless, since RunAll reads the size on each pass.
    if (_walkingChildren == 0) _children.clear();
    RunAll(list, "Dispose", [](IDisposable& d) { d.Dispose(); });
}

void Kernel::AddDisposable(std::shared_ptr<IDisposable> disposable) {
    if (!disposable) throw ArgumentNullException("disposable");
    if (_state == State::Disposed) {
        RunAll(std::vector<Entry<IDisposable>>{Entry<IDisposable>{disposable}}, "Dispose", [](IDisposable& d) { d.Dispose(); });
        return;
    }
    // Must come before the next line, which moves the pointer away.
    const int order = _container.ExecutionOrderOf(std::type_index(typeid(*disposable)));
    _addedDisposables.push_back(Entry<IDisposable>{std::move(disposable), order, DiContainer::NextCreationSequence()});
}

bool Kernel::RemoveDisposable(const IDisposable& disposable) {
    // Searches added objects only, so a bound instance cannot be taken out. An object added twice
    // needs two removals.
    auto it = std::find_if(_addedDisposables.begin(), _addedDisposables.end(),
                           [&](const Entry<IDisposable>& e) { return e.instance.get() == &disposable; });
    if (it == _addedDisposables.end()) return false;
    _addedDisposables.erase(it);
    return true;
}

void Kernel::AttachChild(const std::shared_ptr<Kernel>& child) {
    if (!child || child.get() == this) throw ArgumentException("A kernel cannot drive itself or nothing.", "child");
    if (_walkingChildren == 0) std::erase_if(_children, [](const std::weak_ptr<Kernel>& k) { return k.expired(); });
    // Attaching does not initialise the child, even when this kernel has already started; that is
    // left to the caller.
    _children.push_back(child);
}

} // namespace Engine::DI
