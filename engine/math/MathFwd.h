#pragma once
// Forward declarations of the vector-math value types.

namespace Engine {

struct Vector2;
struct Vector2Int;
struct Vector3;
struct Vector3Int;
struct Vector4;
struct Quaternion;
struct Matrix4x4;
struct Pose;
struct Color;
struct Color32;
struct Keyframe;
class AnimationCurve;
class Bounds;
class Plane;
class Ray;
class Rect;

} // namespace Engine
