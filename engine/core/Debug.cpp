/*
 * Collects debug lines into one shared list while recording is on, storing each duration without
 * acting on it.
 */
#include "engine/core/Debug.h"

#include "engine/core/EngineState.h"

namespace Engine {

namespace {
bool g_recording = false;
struct Recorded {
    std::vector<DebugLine> lines;
};
// Code that goes at the program's end may still draw.
std::vector<DebugLine>& Lines() { return EngineState::Get<Recorded>(TeardownRank::Services).lines; }
} // namespace

void Debug::DrawLine(Vector3 start, Vector3 end, Color color, float duration) {
    if (g_recording) Lines().push_back({start, end, color, duration});
}

// The direction's length counts: from (1,0,0) along (0,0,5) the line ends at (1,0,5).
void Debug::DrawRay(Vector3 start, Vector3 direction, Color color, float duration) {
    DrawLine(start, start + direction, color, duration);
}

// Switching off keeps the lines recorded so far; switching on again appends to them.
void Debug::SetRecording(bool recording) { g_recording = recording; }
bool Debug::recording() { return g_recording; }
const std::vector<DebugLine>& Debug::recordedLines() { return Lines(); }
void Debug::ClearRecordedLines() { Lines().clear(); }

} // namespace Engine
