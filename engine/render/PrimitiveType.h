#pragma once
// The built-in shapes Mesh::CreatePrimitive makes.
namespace Engine {

enum class PrimitiveType { Sphere = 0, Capsule = 1, Cube = 3, Plane = 4, Quad = 5 };

} // namespace Engine
