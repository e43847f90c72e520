#pragma once
// A walk over frames of the body history. Every enumerator comes from a pool of its class: whoever
// receives one disposes it exactly once and keeps no pointer to it afterwards. A second Dispose throws
// InvalidOperationException rather than entering the enumerator in its pool twice. MoveNext comes
// before the first Current. Main thread only; use within the frame it was received in.
#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "packages/gestures/UserFrame.h"

namespace Verrin::Gestures {

class IUserFrameEnumerator {
public:
    virtual ~IUserFrameEnumerator() = default;
    virtual const UserFrame& Current() const = 0;
    virtual bool MoveNext() = 0;
    IUserFrameEnumerator& GetEnumerator() noexcept { return *this; }
    virtual void Dispose() = 0;
};

// The empty walk: one shared instance, never true, disposing it does nothing.
class UserFrameEnumerator final : public IUserFrameEnumerator {
public:
    static UserFrameEnumerator& Empty() {
        static UserFrameEnumerator empty;
        return empty;
    }
    const UserFrame& Current() const override { return _current; }
    bool MoveNext() override { return false; }
    void Dispose() override {}

private:
    UserFrameEnumerator() = default;
    UserFrame _current;
};

// The pool of one enumerator class (T befriends it). Take allocates only when no enumerator is free;
// the pool owns every enumerator it made, handed out or not.
template <class T>
class UserFrameEnumeratorPool {
public:
    static T& Take() {
        State& s = Get();
        T* taken;
        if (s.free.empty()) {
            s.all.push_back(std::unique_ptr<T>(new T()));
            s.free.reserve(s.all.size());
            taken = s.all.back().get();
        } else {
            taken = s.free.back();
            s.free.pop_back();
        }
        taken->_pooled = false;
        return *taken;
    }
    static void Return(T& enumerator) {
        if (enumerator._pooled)
            throw Engine::InvalidOperationException("The frame enumerator was disposed twice.");
        enumerator._pooled = true;
        Get().free.push_back(&enumerator);
    }
    // Enumerators waiting in the pool, and all it ever made.
    static std::size_t FreeCount() noexcept { return Get().free.size(); }
    static std::size_t MadeCount() noexcept { return Get().all.size(); }

private:
    struct State {
        std::vector<std::unique_ptr<T>> all;
        std::vector<T*> free;
    };
    static State& Get() {
        static State state;
        return state;
    }
};

} // namespace Verrin::Gestures
