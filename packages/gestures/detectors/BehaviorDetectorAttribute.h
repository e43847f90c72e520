#pragma once
// Marks a delegate type as one that detectors are used through: specialise it as std::true_type for
// the delegate type.
#include <type_traits>

namespace Verrin::Gestures {

template <class TDelegate>
struct BehaviorDetectorAttribute : std::false_type {};

} // namespace Verrin::Gestures
