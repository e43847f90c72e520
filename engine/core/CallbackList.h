#pragma once
// An ordered list of delegates. Raising walks the list as it was when raising began, so callbacks may
// subscribe or unsubscribe while it runs; changes take effect from the next raising. Subscribing and
// unsubscribing replace an immutable array and may be called from any thread; raising allocates nothing.
#include <atomic>
#include <memory>
#include <mutex>
#include <vector>

#include "engine/base/Delegate.h"

namespace Engine {

template <class Signature>
class CallbackList;

template <class R, class... Args>
class CallbackList<R(Args...)> {
public:
    using DelegateType = Delegate<R(Args...)>;
    using Snapshot = std::shared_ptr<const std::vector<DelegateType>>;

    CallbackList() : _items(std::make_shared<const std::vector<DelegateType>>()) {}
    CallbackList(const CallbackList&) = delete;
    CallbackList& operator=(const CallbackList&) = delete;

    // Appends; the same delegate may be added more than once and each entry runs.
    void Add(const DelegateType& callback) {
        if (!callback) return;
        std::lock_guard lock(_writeMutex);
        auto next = std::make_shared<std::vector<DelegateType>>(*_items.load());
        next->push_back(callback);
        _items.store(std::move(next));
    }

    // Removes the first equal entry; false when there was none.
    bool Remove(const DelegateType& callback) {
        std::lock_guard lock(_writeMutex);
        Snapshot current = _items.load();
        for (std::size_t i = 0; i < current->size(); ++i) {
            if ((*current)[i] == callback) {
                auto next = std::make_shared<std::vector<DelegateType>>(*current);
                next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
                _items.store(std::move(next));
                return true;
            }
        }
        return false;
    }

    void Clear() {
        std::lock_guard lock(_writeMutex);
        _items.store(std::make_shared<const std::vector<DelegateType>>());
    }

    bool Contains(const DelegateType& callback) const {
        Snapshot current = _items.load();
        for (const auto& d : *current)
            if (d == callback) return true;
        return false;
    }

    std::size_t Count() const { return _items.load()->size(); }
    bool Empty() const { return Count() == 0; }
    Snapshot Items() const { return _items.load(); }

    // Unguarded: an exception from one callback ends this raising and propagates.
    void Invoke(Args... args) const {
        Snapshot current = _items.load();
        for (const auto& d : *current) d(args...);
    }

    // Guarded: each exception is handed to onError and the remaining callbacks still run.
    template <class OnError>
    void InvokeGuarded(OnError&& onError, Args... args) const {
        Snapshot current = _items.load();
        for (const auto& d : *current) {
            try {
                d(args...);
            } catch (const std::exception& e) {
                onError(e);
            }
        }
    }

    CallbackList& operator+=(const DelegateType& callback) {
        Add(callback);
        return *this;
    }
    CallbackList& operator-=(const DelegateType& callback) {
        Remove(callback);
        return *this;
    }

private:
    std::atomic<Snapshot> _items;
    std::mutex _writeMutex;
};

using ActionList = CallbackList<void()>;

} // namespace Engine
