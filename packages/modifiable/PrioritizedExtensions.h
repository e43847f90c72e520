#pragma once
// Taking a request out of a list of prioritised requests by its value.
#include <type_traits>
#include <vector>

#include "packages/modifiable/Prioritized.h"

namespace Verrin::Common {

// Removes the first element (lowest index) whose value equals value, whatever its priority; false
// when there is none.
template <class T, class Allocator>
bool Remove(std::vector<Prioritized<T>, Allocator>& list, const std::type_identity_t<T>& value) {
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->Value == value) {
            list.erase(it);
            return true;
        }
    }
    return false;
}

} // namespace Verrin::Common
