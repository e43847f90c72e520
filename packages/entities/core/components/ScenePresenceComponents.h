#pragma once
// What an entity looks like in the scene: name, velocity, centre of mass, anchor, bounds, scale,
// renderers, mass, and the limits of its mass and size concepts. Most values are produced on read by
// the overrides of the entity's scene-object proxy; the read operations on Entity (TryGetVelocity,
// GetCenterOfMass, ...) are declared in Entity.h.
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Renderer.h"
#include "packages/common/math/Range.h"

namespace Verrin::Entities::Components {

// Display name; Entity::ToString shows it.
struct NameComponent {
    NameComponent() = default;
    explicit NameComponent(std::string name) : _name(std::move(name)) {}

    const std::string& Name() const noexcept { return _name; }

private:
    std::string _name;
};

// Linear velocity in world space.
struct VelocityComponent {
    constexpr VelocityComponent() noexcept = default;
    constexpr explicit VelocityComponent(Engine::Vector3 velocity) noexcept : _velocity(velocity) {}

    constexpr Engine::Vector3 Velocity() const noexcept { return _velocity; }
    constexpr void SetVelocity(Engine::Vector3 velocity) noexcept { _velocity = velocity; }

private:
    Engine::Vector3 _velocity{};
};

// World-space centre of mass.
struct CenterOfMassComponent {
    constexpr CenterOfMassComponent() noexcept = default;
    constexpr explicit CenterOfMassComponent(Engine::Vector3 position) noexcept : _position(position) {}

    constexpr Engine::Vector3 Position() const noexcept { return _position; }

private:
    Engine::Vector3 _position{};
};

// A world position and rotation.
struct AnchorComponent {
    Engine::Vector3 Position{};
    Engine::Quaternion Rotation{};

    constexpr AnchorComponent() noexcept = default;
    constexpr AnchorComponent(Engine::Vector3 position, Engine::Quaternion rotation) noexcept
        : Position(position), Rotation(rotation) {}
};

// World bounds of the entity's renderers; filled field by field.
struct BoundsComponent {
    Engine::Bounds Bounds{};
};

// Mean side length of the bounds.
struct ScaleComponent {
    float Scale = 0.0f;

    constexpr ScaleComponent() noexcept = default;
    constexpr explicit ScaleComponent(float scale) noexcept : Scale(scale) {}
};

// The renderers that belong to the entity. Copies share one immutable list, as reads copy components.
struct RenderersComponent {
    using RendererList = std::vector<Engine::Handle<Engine::Renderer>>;

    RenderersComponent() = default;
    explicit RenderersComponent(std::shared_ptr<const RendererList> renderers) : _renderers(std::move(renderers)) {}
    explicit RenderersComponent(RendererList renderers)
        : _renderers(std::make_shared<const RendererList>(std::move(renderers))) {}

    // Empty when none were given.
    const RendererList& Renderers() const noexcept {
        static const RendererList none;
        return _renderers ? *_renderers : none;
    }

private:
    std::shared_ptr<const RendererList> _renderers;
};

// The entity's mass, applied to its physics body.
struct MassComponent {
    float Mass = 0.0f;

    constexpr MassComponent() noexcept = default;
    constexpr explicit MassComponent(float mass) noexcept : Mass(mass) {}
};

} // namespace Verrin::Entities::Components

namespace Verrin::Entities {

// Limits applied to the entity's mass concept.
struct MassConceptClampingRangeComponent {
    Common::Range Range{};

    constexpr MassConceptClampingRangeComponent() noexcept = default;
    constexpr explicit MassConceptClampingRangeComponent(Common::Range range) noexcept : Range(range) {}
};

// Limits applied to the entity's size concept.
struct SizeConceptClampingRangeComponent {
    Common::Range Range{};

    constexpr SizeConceptClampingRangeComponent() noexcept = default;
    constexpr explicit SizeConceptClampingRangeComponent(Common::Range range) noexcept : Range(range) {}
};

} // namespace Verrin::Entities
