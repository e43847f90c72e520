/*
 * Maps two fixed axis names to the current mouse's delta, scaled so that 20 pixels give 2.0.
 */
#include "engine/input/InputAxes.h"

#include <cstring>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/MainThread.h"
#include "engine/input/InputDevices.h"

namespace Engine {

float InputAxes::GetAxis(const char* axisName) {
    WW_ASSERT_MAIN_THREAD("InputAxes::GetAxis");
    // strcmp needs a non-null pointer, so null is tested first and ends in the throw below.
    const bool x = axisName != nullptr && std::strcmp(axisName, "Mouse X") == 0;
    const bool y = axisName != nullptr && std::strcmp(axisName, "Mouse Y") == 0;
    if (!x && !y)
        throw ArgumentException("Input Axis " + std::string(axisName == nullptr ? "(null)" : axisName) +
                                " is not set up.");
    const Mouse* mouse = Mouse::current();
    // Checked after the name, so a wrong name throws even without a mouse.
    if (mouse == nullptr) return 0.0f;
    return (x ? mouse->delta().x : mouse->delta().y) * MouseSensitivity;
}

} // namespace Engine
