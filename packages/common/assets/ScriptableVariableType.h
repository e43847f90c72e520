#pragma once
// The value kinds of a scriptable variable. The numbers are stored in data and keep their gaps.
#include <cstdint>

namespace Verrin::Common {

enum class ScriptableVariableType : int32_t {
    Integer = 0,
    Boolean = 1,
    Float = 2,
    String = 3,
    Color = 4,
    ObjectReference = 5,
    LayerMask = 6,
    Vector2 = 8,
    Vector3 = 9,
    Vector4 = 10,
    Rect = 11,
    AnimationCurve = 14,
    Bounds = 15,
    Gradient = 16,
    Quaternion = 17,
};

} // namespace Verrin::Common
