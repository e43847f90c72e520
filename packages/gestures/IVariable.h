#pragma once
// A value of the gesture rule language, computed from one frame of the body history.
//
// IVariable<T>::GetValue hands out a read-only reference into storage owned by the variable, by one
// of its inputs or by the frame itself. The reference lives until that variable is evaluated again:
// copy the value before evaluating the same variable on another frame, and before evaluating a rule
// that may do so (a delay or a time window over it evaluates it on older frames). The frame it was
// read on must outlive it too: the history overwrites a ring slot a ring length of appends later.
//
// IVariable<> is the contract without the value type, for tools that inspect a variable: it returns
// a copy of the value on the heap (std::any), computed afresh without touching the per-frame cache.
//
// Variables are built once, with every input given to the constructor, and held by std::shared_ptr:
// a variable owns its inputs, one variable may feed many others, and the graph has no cycles.
// Typed evaluation allocates nothing. Main thread only; a graph is never evaluated from two threads.
//
// A gesture graph's exposed parameter may be a variable, so that code outside the graph reads what
// the graph computes.
#include <any>
#include <concepts>
#include <memory>

#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/UserFrame.h"

namespace Verrin::Gestures {

template <class T = void>
class IVariable;

template <>
class IVariable<void> {
public:
    virtual ~IVariable() = default;
    // A heap-held copy of the value on the frame.
    virtual std::any GetUntypedValue(const UserFrame& frame) = 0;
};

template <class T>
class IVariable : public IVariable<void> {
public:
    using ValueType = T;
    virtual const T& GetValue(const UserFrame& frame) = 0;
    // A copy of what GetValue refers to; the bases override this where it must not read a cache.
    std::any GetUntypedValue(const UserFrame& frame) override { return std::any(GetValue(frame)); }
};

template <class T>
using VariablePtr = std::shared_ptr<IVariable<T>>;

// A variable class: IVariable<T> or one derived from it.
template <class V>
concept TypedVariable = requires { typename V::ValueType; } && std::derived_from<V, IVariable<typename V::ValueType>>;

struct VariableExtensions {
    // The value on the newest frame of the history (GetFrame(0), also when its timestamp is stale).
    template <class T>
    static const T& GetValue(IVariable<T>& variable, const IUserHistory& userHistory) {
        return variable.GetValue(userHistory.GetFrame(0.0f));
    }
};

} // namespace Verrin::Gestures
