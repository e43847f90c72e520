#pragma once
// The small enumerations of the particle layer (values follow the usual numbering).
#include <cstdint>

namespace Engine {

// The space particles live in: the system's transform, the world, or another transform.
enum class ParticleSystemSimulationSpace : int32_t { Local = 0, World = 1, Custom = 2 };

enum class ParticleSystemStopBehavior : int32_t {
    StopEmittingAndClear = 0, // particles go at once
    StopEmitting = 1,         // particles live out their lifetimes
};

// What happens once a stopped system has no particles left.
enum class ParticleSystemStopAction : int32_t {
    None = 0,
    Disable = 1,  // the scene object is deactivated
    Destroy = 2,  // the scene object is destroyed (at the end of the frame)
    Callback = 3, // OnParticleSystemStopped is sent to the object's scene components
};

enum class ParticleSystemCurveMode : int32_t { Constant = 0, Curve = 1, TwoCurves = 2, TwoConstants = 3 };

enum class ParticleSystemGradientMode : int32_t {
    Color = 0,
    Gradient = 1,
    TwoColors = 2,
    TwoGradients = 3,
    RandomColor = 4, // a random point of the gradient per particle
};

enum class ParticleSystemShapeType : int32_t {
    Sphere = 0,
    Hemisphere = 2,
    Cone = 4,
    Box = 5,
    Mesh = 6,
    ConeVolume = 8,
    Circle = 10,
    SingleSidedEdge = 12,
    MeshRenderer = 13,
    SkinnedMeshRenderer = 14,
    Rectangle = 18,
    Sprite = 19,
    SpriteRenderer = 20,
};

// Where on a mesh shape particles start: at its vertices, on its triangles' edges or on their surfaces.
enum class ParticleSystemMeshShapeType : int32_t { Vertex = 0, Edge = 1, Triangle = 2 };

// The texel channel a shape texture clips emission by.
enum class ParticleSystemShapeTextureChannel : int32_t { Red = 0, Green = 1, Blue = 2, Alpha = 3 };

// Which force fields an external-forces module takes: those on its mask's layers, those in its list,
// or both.
enum class ParticleSystemGameObjectFilter : int32_t { LayerMask = 0, List = 1, LayerMaskAndList = 2 };

// The volume a force field acts in, around its transform (y is the cylinder's axis, the hemisphere's up).
enum class ParticleSystemForceFieldShape : int32_t { Sphere = 0, Hemisphere = 1, Cylinder = 2, Box = 3 };

enum class ParticleSystemRenderMode : int32_t {
    Billboard = 0,
    Stretch = 1,
    HorizontalBillboard = 2,
    VerticalBillboard = 3,
    Mesh = 4,
    None = 5,
};

} // namespace Engine
