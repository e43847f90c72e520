#pragma once
// Rules take their inputs unchecked when built; a missing one fails where it is first evaluated.
#include <memory>

#include "engine/base/Exceptions.h"

namespace Verrin::Gestures::Detail {

template <class T>
T& Input(const std::shared_ptr<T>& input) {
    if (!input) throw Engine::NullReferenceException("A gesture rule was built without one of its inputs.");
    return *input;
}

} // namespace Verrin::Gestures::Detail
