#pragma once
// Lets several features change a collider's friction, bounciness and combine modes at once without losing
// its own material. While at least one overrider is registered, the collider carries a private copy of its
// material (named "<name>(Clone)_Override"), whose values are recomputed from the original through every
// registered overrider, lowest priority first (ties in order of registration), so the highest priority has
// the last word. The original comes back when the last overrider leaves and the copy is destroyed.
//
// A collider's remembered original and its (possibly empty) registration list are kept for the whole run,
// in the engine's state.
// An overrider that throws during a recompute ends it (the copy keeps its previous values) and the error
// propagates. Main thread.
#include <cstdint>
#include <string_view>

namespace Engine {
class Collider;
class PhysicMaterial;
} // namespace Engine

namespace Verrin::Common {

class PhysicMaterialOverrider;

class PhysicMaterialOverrides {
public:
    // How a collider's private copy is recognised.
    static constexpr std::string_view INSTANCE_NAME_SUFFIX = "_Override";

    // Registers and recomputes the collider; registering one overrider twice gives two entries.
    static void AddMaterialOverrider(Engine::Collider& collider, PhysicMaterialOverrider& overrider, int32_t priority);
    // Drops every entry of the overrider on the collider, then recomputes it, or restores its original once
    // none is left. Nothing when the overrider was not registered there.
    static void RemoveMaterialOverrider(Engine::Collider& collider, PhysicMaterialOverrider& overrider);
    // Recomputes every collider the overrider is registered on.
    static void ForceUpdate(PhysicMaterialOverrider& overrider);
    // The shared stand-in for colliders without a material: "DefaultPhysicMaterial", friction 0.6 and 0.6,
    // the engine's defaults otherwise. Made on first need (again if it was destroyed).
    static Engine::PhysicMaterial* DefaultPhysicMaterial();

private:
    static void UpdateCollider(Engine::Collider& collider);
};

} // namespace Verrin::Common
