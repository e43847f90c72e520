/*
 * Reads and writes one cursor state held by EngineState; each method asserts the main thread
 * first, as the state has no lock.
 */
#include "engine/input/Cursor.h"

#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {
struct CursorState {
    CursorLockMode lockState = CursorLockMode::None;
    bool visible = true;
};
// Returns a reference, so assignments through it change the stored state itself.
CursorState& C() { return EngineState::Get<CursorState>(TeardownRank::Services); }
} // namespace

CursorLockMode Cursor::lockState() {
    WW_ASSERT_MAIN_THREAD("Cursor::lockState");
    return C().lockState;
}

void Cursor::SetLockState(CursorLockMode mode) {
    WW_ASSERT_MAIN_THREAD("Cursor::SetLockState");
    C().lockState = mode;
}

bool Cursor::visible() {
    WW_ASSERT_MAIN_THREAD("Cursor::visible");
    return C().visible;
}

void Cursor::SetVisible(bool visible) {
    WW_ASSERT_MAIN_THREAD("Cursor::SetVisible");
    C().visible = visible;
}

void Cursor::Reset() {
    WW_ASSERT_MAIN_THREAD("Cursor::Reset");
    // Assigning a fresh value restores both defaults together, including fields added later.
    C() = CursorState{};
}

} // namespace Engine
