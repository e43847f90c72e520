#pragma once
// The engine's graphics quality index, chosen from the quality table (0 .. count-1). Data only: what
// each index costs is content. Process-wide; Reset puts index 0 back (tests, Application::Reset callers).
#include <cstdint>

namespace Engine {

class QualitySettings {
public:
    static int32_t GetQualityLevel() noexcept { return _level; }
    // applyExpensiveChanges is kept for the callers that ask for it; nothing here is expensive.
    static void SetQualityLevel(int32_t index, bool applyExpensiveChanges = true) noexcept {
        _level = index;
        _lastAppliedExpensive = applyExpensiveChanges;
    }
    static bool lastAppliedExpensive() noexcept { return _lastAppliedExpensive; }

    static void Reset() noexcept {
        _level = 0;
        _lastAppliedExpensive = false;
    }

private:
    static inline int32_t _level = 0;
    static inline bool _lastAppliedExpensive = false;
};

} // namespace Engine
