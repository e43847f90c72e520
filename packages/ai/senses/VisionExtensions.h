#pragma once
// What a vision can see. Angles are against HorizontalFOV / 2; the line of sight is one ray from the
// eye toward the entity's centre of mass, up to MaxDistance on the sight layer, and holds when the first
// thing hit belongs to the same body (root parent) as the entity.
#include <span>

#include "engine/math/Vector3.h"
#include "engine/scene/LayerMask.h"
#include "packages/entities/core/Entity.h"

namespace Engine {
class Collider;
}

namespace Verrin::AI::SensorySystem::Vision {

class Vision;

struct VisionExtensions {
    VisionExtensions() = delete;

    // The visible direct child of userEntity with the largest interest factor above 0, else the null
    // entity; never userEntity itself.
    static Verrin::Entities::Entity CanSeeUser(const Vision& vision, Verrin::Entities::Entity userEntity);
    // entity when it is in line of sight and within the field horizontally (heights do not count).
    static Verrin::Entities::Entity CanSeeEntity(const Vision& vision, Verrin::Entities::Entity entity);
    static bool HasDirectLineOfSightOf(const Vision& vision, Verrin::Entities::Entity entity);
    // The full three-dimensional angle to position is within the field.
    static bool IsPointIWithinFOV(const Vision& vision, Engine::Vector3 position);
    // The colliders (triggers ignored) in the cone along eyeDir of length MaxDistance and half-angle
    // HorizontalFOV; the count written.
    static int PopulateObjectSeenBuffer(const Vision& vision, Engine::Vector3 eyePos, Engine::Vector3 eyeDir,
                                        std::span<Engine::Collider*> colliders, Engine::LayerMask layerMask);
};

} // namespace Verrin::AI::SensorySystem::Vision
