#pragma once
// The listeners of one kind of contact report on one scene object, held by one small component that
// ColliderEvents puts on the object. The engine reports contacts only to the object's own components;
// this component passes each report on to every listener, in order of adding (duplicates allowed).
//
// Removing a listener while the listeners are being called takes effect when that dispatch ends, so a
// listener removed by an earlier one is still called in the same dispatch. Adding one meanwhile stops
// the dispatch with InvalidOperationException (the list changed during the dispatch). A failing listener
// is not caught: it ends the dispatch (the listeners after it miss the report) and reaches the engine's
// log; the removals asked for until then still take effect.
#include <cstddef>
#include <cstdint>
#include <unordered_set>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::Common::ColliderEvents {

template <class TListener, class TParam>
class BaseColliderEventListener : public Engine::SceneComponent {
public:
    // Registered listeners in order of adding; not owned.
    std::vector<TListener*> Listeners;

    int32_t ListenerCount() const noexcept { return static_cast<int32_t>(Listeners.size()); }

    void AddListener(TListener* listener) {
        Listeners.push_back(listener);
        ++_version;
    }

    // Removes the first occurrence (deferred while the listeners are being called); nothing when absent.
    void RemoveListener(TListener* listener) {
        if (_isInvoking) {
            _waitingToBeRemoved.insert(listener);
            return;
        }
        RemoveFirst(listener);
    }

    void InvokeListeners(TParam param) {
        _isInvoking = true;
        const uint32_t version = _version;
        try {
            for (std::size_t i = 0;; ++i) {
                if (_version != version)
                    throw Engine::InvalidOperationException(
                        "Collection was modified; enumeration operation may not execute.");
                if (i >= Listeners.size()) break;
                TListener* listener = Listeners[i];
                if (listener == nullptr) throw Engine::NullReferenceException();
                InvokeListener(listener, param);
            }
        } catch (...) {
            FinishInvoking();
            throw;
        }
        FinishInvoking();
    }

protected:
    BaseColliderEventListener() { Listeners.reserve(1); }

    // Calls one listener's operation with this component's scene object and the report.
    virtual void InvokeListener(TListener* listener, TParam param) = 0;

private:
    void RemoveFirst(TListener* listener) {
        for (auto it = Listeners.begin(); it != Listeners.end(); ++it) {
            if (*it == listener) {
                Listeners.erase(it);
                return;
            }
        }
    }

    void FinishInvoking() {
        for (TListener* listener : _waitingToBeRemoved) RemoveFirst(listener);
        _waitingToBeRemoved.clear();
        _isInvoking = false;
    }

    std::unordered_set<TListener*> _waitingToBeRemoved;
    bool _isInvoking = false;
    // Changed by every add, so that a dispatch notices the list changing under it.
    uint32_t _version = 0;
};

} // namespace Verrin::Common::ColliderEvents
