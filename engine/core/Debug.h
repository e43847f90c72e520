#pragma once
// Debug drawing. Nothing is drawn headless: lines are recorded while recording is on, so tests can
// assert what code would have shown.
#include <vector>

#include "engine/math/Color.h"
#include "engine/math/Vector3.h"

namespace Engine {

struct DebugLine {
    Vector3 start;
    Vector3 end;
    Color color;
    float duration = 0.0f;
};

class Debug {
public:
    static void DrawLine(Vector3 start, Vector3 end, Color color = Color::white(), float duration = 0.0f);
    static void DrawRay(Vector3 start, Vector3 direction, Color color = Color::white(), float duration = 0.0f);

    static void SetRecording(bool recording);
    static bool recording();
    static const std::vector<DebugLine>& recordedLines();
    static void ClearRecordedLines();
};

} // namespace Engine
