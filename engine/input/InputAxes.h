#pragma once
// The mouse's axes by name, as per-frame values: "Mouse X" and "Mouse Y" are the pointer's movement this
// frame in pixels (the screen's axes) times 0.1, 0 without a mouse. ArgumentException for any other
// name. Main thread only.
namespace Engine {

class InputAxes {
public:
    static constexpr float MouseSensitivity = 0.1f;

    static float GetAxis(const char* axisName);
};

} // namespace Engine
