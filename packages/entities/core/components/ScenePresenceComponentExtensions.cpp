/*
 * Reads an entity's velocity, centre of mass and anchor out of the matching components. The Try
 * operations tell a missing component apart through their result, while the plain getters go
 * through Get and add no check of their own.
 */
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/components/ScenePresenceComponents.h"

namespace Verrin::Entities {

using Components::AnchorComponent;
using Components::CenterOfMassComponent;
using Components::VelocityComponent;

bool Entity::TryGetVelocity(Engine::Vector3& velocity) const {
    bool found = false;
    const VelocityComponent& component = TryGetByRef<VelocityComponent>(found);
    // The output is written either way, so a failed read replaces the caller's earlier value with
    // a default vector.
    velocity = found ? component.Velocity() : Engine::Vector3{};
    return found;
}

Engine::Vector3 Entity::GetCenterOfMass() const { return Get<CenterOfMassComponent>().Position(); }

bool Entity::TryGetCenterOfMass(Engine::Vector3& centerOfMass) const {
    bool found = false;
    const CenterOfMassComponent& component = TryGetByRef<CenterOfMassComponent>(found);
    centerOfMass = found ? component.Position() : Engine::Vector3{};
    return found;
}

Engine::Vector3 Entity::GetAnchorPosition() const { return Get<AnchorComponent>().Position; }

Engine::Quaternion Entity::GetAnchorRotation() const { return Get<AnchorComponent>().Rotation; }

} // namespace Verrin::Entities
