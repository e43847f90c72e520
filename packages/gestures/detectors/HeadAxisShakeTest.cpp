/*
 * Supplies the base scan with a swing axis and a matching forward vector, both chosen by _axis.
 */
#include "packages/gestures/detectors/HeadAxisShakeTest.h"

#include "engine/math/Quaternion.h"

namespace Verrin::Gestures {

Engine::Vector3 HeadAxisShakeTest::RotationAxis() const {
    return _axis == Axis::Pitch ? Engine::Vector3::right() : Engine::Vector3::up();
}

Engine::Vector3 HeadAxisShakeTest::GetHeadForward(const UserFrame& frame) const {
    const Engine::Vector3 euler = frame.LocalHead.Rotation.eulerAngles();
    // The other two angles are zeroed to keep a nod out of a shake. Comparing directions also
    // hides the wrap: 359 to 1 degree is a turn of 2, not 358.
    const Engine::Quaternion turn = _axis == Axis::Pitch ? Engine::Quaternion::Euler(euler.x, 0.0f, 0.0f)
                                                         : Engine::Quaternion::Euler(0.0f, euler.y, 0.0f);
    return turn * Engine::Vector3::forward();
}

} // namespace Verrin::Gestures
