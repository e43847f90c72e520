// The phone's haptic pattern descriptions.
#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "engine/base/Exceptions.h"
#include "fuzz/FuzzSupport.h"
#include "packages/input-phone/HapticPatternText.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
    try {
        const Engine::HapticPattern pattern = Verrin::Input::HapticPatternText::Parse(Fuzz::Text(data, size));
        // Parse has to refuse numbers that would make the duration infinite or NaN. Only
        // FormatException counts as a refusal; another exception type leaves the function and ends
        // the run.
        if (!std::isfinite(pattern.Duration())) std::abort();
    } catch (const Engine::FormatException&) {
    }
    return 0;
}
