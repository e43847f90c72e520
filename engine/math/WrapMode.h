#pragma once
// How a curve or clip continues before its first and after its last key. The values are
// the stored numbers; Default and Once behave as Clamp for curves.
namespace Engine {

enum class WrapMode : int {
    Default = 0,
    Once = 1,
    Clamp = 1,
    Loop = 2,
    PingPong = 4,
    ClampForever = 8,
};

} // namespace Engine
