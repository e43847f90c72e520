#pragma once
// An ordered list of delegates. Raising walks the list as it was when raising began, so callbacks may
// subscribe or unsubscribe while it runs; changes take effect from the next raising. Subscribing and
// unsubscribing replace an immutable array and may be called from any thread; raising allocates nothing.
//
// Lifetime across threads: Remove and Clear return only once every raising that began before them on
// another thread has ended, so an object may unsubscribe in its destructor and then die even while a
// worker raises the list. A raising on the removing thread itself (a callback unsubscribing) is not
// waited for. Subscribe gives a Subscription that unsubscribes when it goes.
#include <array>
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <exception>
#include <memory>
#include <mutex>
#include <thread>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"

namespace Engine {

namespace Detail {
// Shared between a list and its subscriptions, so that a subscription outliving its list does nothing.
struct CallbackListAnchor {
    std::mutex mutex;
    void* list = nullptr;
};

// What InvokeGuarded hands its error handler for something thrown that is not a std::exception.
class NonStandardException final : public std::exception {
public:
    const char* what() const noexcept override { return "unknown exception"; }
};
} // namespace Detail

// Owns one subscription: unsubscribes on destruction (or Reset). Move-only; a default one holds nothing.
class [[nodiscard]] Subscription {
public:
    Subscription() noexcept = default;
    Subscription(Subscription&& other) noexcept { *this = std::move(other); }
    Subscription& operator=(Subscription&& other) noexcept {
        if (this != &other) {
            Reset();
            _anchor = std::move(other._anchor);
            _delegate = std::move(other._delegate);
            _remove = other._remove;
            other._remove = nullptr;
        }
        return *this;
    }
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    ~Subscription() { Reset(); }

    // Unsubscribes now; later calls do nothing.
    void Reset() noexcept {
        if (_remove == nullptr) return;
        auto remove = _remove;
        _remove = nullptr;
        std::shared_ptr<Detail::CallbackListAnchor> anchor = std::move(_anchor);
        std::lock_guard lock(anchor->mutex);
        if (anchor->list != nullptr) remove(anchor->list, _delegate.get());
        _delegate.reset();
    }
    // Lets the subscription stay for the list's whole life.
    void Release() noexcept {
        _remove = nullptr;
        _anchor.reset();
        _delegate.reset();
    }
    bool Active() const noexcept { return _remove != nullptr; }
    explicit operator bool() const noexcept { return Active(); }

private:
    template <class>
    friend class CallbackList;
    using RemoveFn = void (*)(void* list, const void* delegate) noexcept;
    Subscription(std::shared_ptr<Detail::CallbackListAnchor> anchor, std::shared_ptr<const void> delegate,
                 RemoveFn remove) noexcept
        : _anchor(std::move(anchor)), _delegate(std::move(delegate)), _remove(remove) {}

    std::shared_ptr<Detail::CallbackListAnchor> _anchor;
    std::shared_ptr<const void> _delegate;
    RemoveFn _remove = nullptr;
};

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
    ~CallbackList() {
        std::shared_ptr<Detail::CallbackListAnchor> anchor;
        {
            std::lock_guard lock(_writeMutex);
            anchor = _anchor;
        }
        if (anchor) {
            std::lock_guard lock(anchor->mutex);
            anchor->list = nullptr;
        }
    }

    // Appends; the same delegate may be added more than once and each entry runs.
    void Add(const DelegateType& callback) {
        if (!callback) return;
        std::lock_guard lock(_writeMutex);
        auto next = std::make_shared<std::vector<DelegateType>>(*_items.load());
        next->push_back(callback);
        Publish(std::move(next));
    }

    // Adds and returns the owner of the entry: destroying it removes the entry (the first equal one).
    Subscription Subscribe(const DelegateType& callback) {
        if (!callback) return {};
        Add(callback);
        std::shared_ptr<Detail::CallbackListAnchor> anchor;
        {
            std::lock_guard lock(_writeMutex);
            if (!_anchor) {
                _anchor = std::make_shared<Detail::CallbackListAnchor>();
                _anchor->list = this;
            }
            anchor = _anchor;
        }
        return Subscription(std::move(anchor), std::make_shared<const DelegateType>(callback),
                            [](void* list, const void* d) noexcept {
                                try {
                                    static_cast<CallbackList*>(list)->Remove(*static_cast<const DelegateType*>(d));
                                } catch (...) {
                                    // Copying the array failed; the entry stays, which is all that can be done here.
                                }
                            });
    }

    // Removes the first equal entry; false when there was none. Waits for raisings on other threads that
    // began before it.
    bool Remove(const DelegateType& callback) {
        uint64_t version = 0;
        {
            std::lock_guard lock(_writeMutex);
            Snapshot current = _items.load();
            std::size_t i = 0;
            while (i < current->size() && !((*current)[i] == callback)) ++i;
            if (i == current->size()) return false;
            auto next = std::make_shared<std::vector<DelegateType>>(*current);
            next->erase(next->begin() + static_cast<std::ptrdiff_t>(i));
            version = Publish(std::move(next));
        }
        WaitForRaisersBefore(version);
        return true;
    }

    void Clear() {
        uint64_t version = 0;
        {
            std::lock_guard lock(_writeMutex);
            version = Publish(std::make_shared<const std::vector<DelegateType>>());
        }
        WaitForRaisersBefore(version);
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
        RaiseScope scope(*this);
        for (const auto& d : *scope.items) d(args...);
    }

    // Guarded: whatever a callback throws is handed to onError (as a std::exception; anything else as
    // one saying "unknown exception") and the remaining callbacks still run. A failing onError is
    // swallowed.
    template <class OnError>
    void InvokeGuarded(OnError&& onError, Args... args) const {
        RaiseScope scope(*this);
        for (const auto& d : *scope.items) {
            try {
                d(args...);
            } catch (const std::exception& e) {
                Report(onError, e);
            } catch (...) {
                Report(onError, Detail::NonStandardException());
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
    struct RaiseRecord {
        std::thread::id thread;
        uint64_t version = 0;
        bool used = false;
    };

    // Registers a raising and the snapshot it walks, so that removals can wait for it.
    struct RaiseScope {
        explicit RaiseScope(const CallbackList& list_) : list(list_) {
            std::lock_guard lock(list._raiseMutex);
            items = list._items.load();
            slot = list.Claim(std::this_thread::get_id(), list._version);
        }
        ~RaiseScope() {
            {
                std::lock_guard lock(list._raiseMutex);
                list.RecordAt(slot).used = false;
            }
            list._raiseEnded.notify_all();
        }
        RaiseScope(const RaiseScope&) = delete;
        RaiseScope& operator=(const RaiseScope&) = delete;
        const CallbackList& list;
        Snapshot items;
        std::size_t slot = 0;
    };

    template <class OnError>
    static void Report(OnError& onError, const std::exception& e) noexcept {
        try {
            onError(e);
        } catch (...) {
        }
    }

    // Under _writeMutex: makes `next` the list raisings see from now on; returns its version.
    uint64_t Publish(Snapshot next) {
        std::lock_guard lock(_raiseMutex);
        _items.store(std::move(next));
        return ++_version;
    }

    // Under _raiseMutex.
    std::size_t Claim(std::thread::id thread, uint64_t version) const {
        for (std::size_t i = 0; i < _raising.size(); ++i)
            if (!_raising[i].used) {
                _raising[i] = {thread, version, true};
                return i;
            }
        for (std::size_t i = 0; i < _moreRaising.size(); ++i)
            if (!_moreRaising[i].used) {
                _moreRaising[i] = {thread, version, true};
                return _raising.size() + i;
            }
        _moreRaising.push_back({thread, version, true});
        return _raising.size() + _moreRaising.size() - 1;
    }
    RaiseRecord& RecordAt(std::size_t slot) const {
        return slot < _raising.size() ? _raising[slot] : _moreRaising[slot - _raising.size()];
    }

    void WaitForRaisersBefore(uint64_t version) {
        const std::thread::id self = std::this_thread::get_id();
        std::unique_lock lock(_raiseMutex);
        auto busy = [&](const RaiseRecord& r) { return r.used && r.version < version; };
        // A thread that is raising this list itself does not wait: the other raiser might be waiting for it.
        for (std::size_t i = 0; i < _raising.size() + _moreRaising.size(); ++i) {
            const RaiseRecord& r = RecordAt(i);
            if (r.used && r.thread == self) return;
        }
        _raiseEnded.wait(lock, [&] {
            for (std::size_t i = 0; i < _raising.size() + _moreRaising.size(); ++i)
                if (busy(RecordAt(i))) return false;
            return true;
        });
    }

    std::atomic<Snapshot> _items;
    std::mutex _writeMutex;
    std::shared_ptr<Detail::CallbackListAnchor> _anchor; // made by the first Subscribe
    mutable std::mutex _raiseMutex;
    mutable std::condition_variable _raiseEnded;
    mutable std::array<RaiseRecord, 4> _raising{};
    mutable std::vector<RaiseRecord> _moreRaising;
    uint64_t _version = 0; // under _raiseMutex
};

using ActionList = CallbackList<void()>;

} // namespace Engine
