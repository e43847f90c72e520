/*
 * Checks the two sizes and turns screen positions into panel positions.
 */
#include "engine/uitk/PanelSettings.h"

#include <cmath>
#include <limits>

#include "engine/base/Exceptions.h"

namespace Engine::UIElements {

void PanelSettings::SetReferenceResolution(Vector2 size) {
    // Written as a negated comparison so that NaN is refused too.
    if (!(size.x > 0.0f) || !(size.y > 0.0f))
        throw ArgumentOutOfRangeException("referenceResolution", "The reference resolution must be positive.");
    _reference = size;
}

void PanelSettings::SetScreenSize(Vector2 size) {
    if (!(size.x > 0.0f) || !(size.y > 0.0f))
        throw ArgumentOutOfRangeException("screenSize", "The screen size must be positive.");
    _screen = size;
}

Vector2 PanelSettings::ScreenToPanelPosition(Vector2 screen) const {
    // A custom mapping wins in either render mode.
    if (_mapping) return _mapping(screen);
    if (_renderMode == PanelRenderMode::WorldSpace) {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        return {nan, nan};
    }
    // With a 960x540 screen and the default reference, (480, 540) becomes (960, 0), the middle of
    // the top edge.
    return {screen.x * _reference.x / _screen.x, (_screen.y - screen.y) * _reference.y / _screen.y};
}

} // namespace Engine::UIElements
