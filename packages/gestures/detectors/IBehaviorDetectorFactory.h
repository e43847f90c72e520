#pragma once
// A factory of detectors of one delegate type: the callable a detector is used through. The untyped
// contract (IBehaviorDetectorFactory<>) hands the delegate out as a copy on the heap, for tools that
// know the delegate type only at run time.
#include <any>

namespace Verrin::Gestures {

template <class TDelegate = void>
class IBehaviorDetectorFactory;

template <>
class IBehaviorDetectorFactory<void> {
public:
    virtual ~IBehaviorDetectorFactory() = default;
    virtual std::any CreateUntyped() = 0;
};

template <class TDelegate>
class IBehaviorDetectorFactory : public IBehaviorDetectorFactory<void> {
public:
    using DelegateType = TDelegate;
    virtual TDelegate Create() = 0;
    std::any CreateUntyped() override { return std::any(Create()); }
};

} // namespace Verrin::Gestures
