#pragma once
// The system pointer as the game sets it: locked (captured by the window, hidden from the desktop) or
// free, and shown or hidden. Nothing is drawn headless; the state is kept for whoever reads it. Starts
// free and shown. Main thread only.
#include <cstdint>

namespace Engine {

enum class CursorLockMode : int32_t { None = 0, Locked = 1, Confined = 2 };

class Cursor {
public:
    static CursorLockMode lockState();
    static void SetLockState(CursorLockMode mode);
    static bool visible();
    static void SetVisible(bool visible);

    // Free and shown again. For tests.
    static void Reset();
};

} // namespace Engine
