#pragma once
// Small operations on the engine's value and object types: vector arithmetic, layer masks, box corners
// and edges, render-texture sizes, the spherical-harmonics difference, shader keywords and component
// presence.
#include <string_view>
#include <utility>

#include "engine/math/Bounds.h"
#include "engine/math/SphericalHarmonicsL2.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector3Int.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/scene/Component.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneObject.h"
#include "packages/common/math/LineSegment.h"

namespace Verrin::Common {

// The vector unchanged unless longer than maxMagnitude; then scaled down to it.
Engine::Vector3 ClampMagnitude(Engine::Vector3 vector, float maxMagnitude);
constexpr Engine::Vector3 DividedBy(Engine::Vector3 a, Engine::Vector3 b) { return {a.x / b.x, a.y / b.y, a.z / b.z}; }
constexpr Engine::Vector3 MultipliedBy(Engine::Vector3 a, Engine::Vector3 b) { return {a.x * b.x, a.y * b.y, a.z * b.z}; }
// a + (b - a) * t per component, each t clamped to 0..1.
Engine::Vector3 Lerp(Engine::Vector3 a, Engine::Vector3 b, Engine::Vector3 t);
// The point of the box at fraction t (clamped to 0..1 per axis) from its min to its max corner.
Engine::Vector3 Lerp(const Engine::Bounds& bounds, Engine::Vector3 t);
// normalized is the zero vector for a length of 1e-5 or less.
void GetNormalizedAndMagnitude(Engine::Vector3 vector, Engine::Vector3& normalized, float& magnitude);
constexpr Engine::Vector2 XY(Engine::Vector3 vector) { return {vector.x, vector.y}; }

// Bit (layer mod 32) of the mask; 33 tests bit 1.
bool Contains(Engine::LayerMask mask, int layer);

// Corner i (0..7) of the box: 0..3 run round the min-z face as (min, min), (max, min), (max, max),
// (min, max) in x and y; 4..7 repeat that on the max-z face.
Engine::Vector3 GetCorner(const Engine::Bounds& bounds, int i);
// coord is -1, 0 or 1 per axis: 1 selects max, -1 and 0 select min.
Engine::Vector3 GetCorner(const Engine::Bounds& bounds, Engine::Vector3Int coord);
// The three edges leaving GetCorner(bounds, coord), each to the corner with that axis of coord
// negated (an axis at 0 gives a zero-length edge).
void GetEdges(const Engine::Bounds& bounds, Engine::Vector3Int coord, LineSegment& xEdge, LineSegment& yEdge,
              LineSegment& zEdge);

// (width, height) and (width, height, volume depth).
inline Engine::Vector2 GetDimensions(const Engine::RenderTexture& renderTexture) {
    return {static_cast<float>(renderTexture.width()), static_cast<float>(renderTexture.height())};
}
inline Engine::Vector3 GetDimensionsVolume(const Engine::RenderTexture& renderTexture) {
    return {static_cast<float>(renderTexture.width()), static_cast<float>(renderTexture.height()),
            static_cast<float>(renderTexture.volumeDepth())};
}

// Coefficient by coefficient.
Engine::SphericalHarmonicsL2 Subtract(const Engine::SphericalHarmonicsL2& lhs, const Engine::SphericalHarmonicsL2& rhs);

inline void SetKeyword(Engine::Material& material, std::string_view keyword, bool enabled) {
    if (enabled) {
        material.EnableKeyword(keyword);
    } else {
        material.DisableKeyword(keyword);
    }
}

// Adds a T to the component's scene object.
template <class T, class... Args>
T* AddComponent(const Engine::Component& component, Args&&... args) {
    return component.sceneObject().AddComponent<T>(std::forward<Args>(args)...);
}
template <class T>
bool HasComponent(const Engine::Component& component) {
    return component.GetComponent<T>() != nullptr;
}
template <class T>
bool HasComponent(const Engine::SceneObject& sceneObject) {
    return sceneObject.GetComponent<T>() != nullptr;
}

} // namespace Verrin::Common
