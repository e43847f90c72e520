#pragma once
// The framework's components that carry no code of their own: markers and small settings records that
// other parts of the game set and read.
#include <cstdint>

#include "engine/math/Vector3.h"

namespace Verrin::Entities::Components {

// The entity's scene object went before its entity.
struct GameObjectBeingDestroyedComponent {};

// Events raised with propagation stop at this entity instead of going on to its parents.
struct BlockEventPropagationComponent {};

// No concept effects for this entity.
struct DontPlayConceptEffectsComponent {
    static constexpr int32_t RemoveOrderOffset = 999;
};

struct BeingComponent {};

struct CameraTrackerComponent {};

struct IsAbstractComponent {};

struct IsAttachedComponent {};

// Marks an entity of the co-op player.
struct IsCoopUserComponent {
    float DespawnTime = 0.0f;

    static const IsCoopUserComponent Default;

    constexpr IsCoopUserComponent() noexcept = default;
    constexpr explicit IsCoopUserComponent(float despawnTime) noexcept : DespawnTime(despawnTime) {}
};

inline constexpr IsCoopUserComponent IsCoopUserComponent::Default{6.0f};

// Asks for kinematic physics; removed early on destruction so that the body is handed back first.
struct KinematicComponent {
    static constexpr int32_t RemoveOrderOffset = -99;
};

// Asks for gravity off.
struct ZeroGravityComponent {
    // Removed early on destruction, while the entity is still linked to its root, so the root's zero
    // gravity can be ended.
    static constexpr int32_t RemoveOrderOffset = -99;
};

// Settings of the floating effect, filled field by field.
struct MakeFloatableComponent {
    float HoverDistance = 0.0f;
    float MaxDistanceDelta = 0.0f;
    bool SpecifyRotation = false;
    Engine::Vector3 SpecifiedRotation{};
    float MaxDistanceFromAnchor = 0.0f;
};

// Carried, beside being a component, by the tutorial highlight components.
struct ITutorialEntityComponent {};

} // namespace Verrin::Entities::Components
