/*
 * Hands out ids by pre-increment, so the first is 1.
 */
#include "packages/ui/DialogInstance.h"

namespace Verrin::UI {

DialogInstance DialogInstance::New() noexcept {
    static uint64_t last = 0;
    return DialogInstance(++last);
}

} // namespace Verrin::UI
