#pragma once
// Drives the kernel contracts of one container. Initialize resolves the container's roots, then
// gathers every instance bound (in this container, without id) to IInitializable, ITickable,
// ILateTickable, IFixedTickable and IDisposable, and initialises them once. The frame loop then
// calls Tick, LateTick and FixedTick; Dispose runs once, at the end (or when the container goes
// away). Contract bindings added after Initialize are not picked up; AddDisposable is the late way in.
//
// Order: lower execution order first (DiContainer::BindExecutionOrder<T>, 0 by default), ties in
// binding order. Dispose runs in the reverse: higher order first, and within one order the most
// recently created instance first. Attached child kernels (sub-containers made from installers)
// run after this kernel's own instances and are disposed before them.
//
// An exception escaping one contract call is reported through the exception reporter and the
// others still run.
#include <cstdint>
#include <exception>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/di/IDisposable.h"
#include "engine/di/IFixedTickable.h"
#include "engine/di/IFrameDriver.h"
#include "engine/di/IInitializable.h"
#include "engine/di/ILateTickable.h"
#include "engine/di/ITickable.h"

namespace Engine::DI {

class DiContainer;

class Kernel final : public IFrameDriver {
public:
    // `context` says what failed, e.g. "Tick of 'Verrin::Foo'".
    using ExceptionReporter = std::function<void(std::exception_ptr error, const std::string& context)>;

    explicit Kernel(DiContainer& container);
    ~Kernel() override;
    Kernel(const Kernel&) = delete;
    Kernel& operator=(const Kernel&) = delete;

    void Initialize() override;
    void Tick() override;
    void LateTick() override;
    void FixedTick() override;
    void Dispose() override;

    bool IsInitialized() const noexcept { return _state == State::Initialized; }
    bool IsDisposed() const noexcept { return _state == State::Disposed; }

    // Adds an object to the disposal list (disposed with the bound ones, by its creation order now).
    // Pass NonOwning(object) for an object that removes itself before it goes away. Once the kernel
    // is disposed, an added object is disposed at once.
    void AddDisposable(std::shared_ptr<IDisposable> disposable);
    bool RemoveDisposable(const IDisposable& disposable);

    // Process-wide; an empty reporter restores the default, which writes to standard error.
    static void SetExceptionReporter(ExceptionReporter reporter);
    static void ReportException(std::exception_ptr error, const std::string& context);

    // Drives `child` with this kernel (initialised after, ticked after, disposed before).
    void AttachChild(const std::shared_ptr<Kernel>& child);

private:
    enum class State { Created, Initialized, Disposed };

    template <class I>
    struct Entry {
        std::shared_ptr<I> instance;
        int order = 0;
        std::uint64_t sequence = 0;
    };

    template <class I>
    std::vector<Entry<I>> Gather();
    template <class I, class F>
    void RunAll(const std::vector<Entry<I>>& list, const char* what, F call);
    template <class F>
    void ForChildren(F call, bool reverse = false);

    DiContainer& _container;
    State _state = State::Created;
    std::vector<Entry<ITickable>> _tickables;
    std::vector<Entry<ILateTickable>> _lateTickables;
    std::vector<Entry<IFixedTickable>> _fixedTickables;
    std::vector<Entry<IDisposable>> _disposables;
    std::vector<Entry<IDisposable>> _addedDisposables;
    std::vector<std::weak_ptr<Kernel>> _children;
    int _walkingChildren = 0;
};

} // namespace Engine::DI
