#pragma once
// Walking a listener list in place. Each delegate is copied before it runs (no allocation: the copy
// shares its state), so a listener that adds to the list it is called from cannot pull the running
// delegate out from under itself; the length is read again before each call.
#include <cstddef>
#include <vector>

namespace Verrin::Input::Detail {

template <class TDelegate, class... Args>
void CallEach(const std::vector<TDelegate>& listeners, Args&... args) {
    for (std::size_t i = 0; i < listeners.size(); ++i) {
        const TDelegate listener = listeners[i];
        listener(args...);
    }
}

} // namespace Verrin::Input::Detail
