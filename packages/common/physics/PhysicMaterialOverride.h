#pragma once
// A ready-made material override from editor-set values: while enabled, it registers its overrider on
// the colliders it found when it was created (those of its own object, or also of the object's active
// descendants) under its priority. Each value is written only when its Override flag is set. Values
// changed while enabled apply at the next recompute of those colliders (another registration, a removal,
// or a ForceUpdate).
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/physics/ParameterOverride.h"
#include "packages/common/physics/PhysicMaterialOverrider.h"

namespace Verrin::Common {

class PhysicMaterialOverride final : public Engine::SceneComponent {
public:
    enum class OverrideType : int32_t {
        ThisObject = 0,
        ThisObjectAndChildren = 1,
    };

    PhysicMaterialOverride();
    PhysicMaterialOverride(const PhysicMaterialOverride& other);

    // Editor-set fields. The collider set and the priority are read when the component wakes and when it
    // is enabled; set them before (on an inactive object).
    int32_t priority() const noexcept { return _priority; }
    void SetPriority(int32_t value) noexcept { _priority = value; }
    OverrideType overrideType() const noexcept { return _overrideType; }
    void SetOverrideType(OverrideType value) noexcept { _overrideType = value; }
    FloatOverride& overrideDynamicFriction() noexcept { return _overrideDynamicFriction; }
    FloatOverride& overrideStaticFriction() noexcept { return _overrideStaticFriction; }
    FloatOverride& overrideBounciness() noexcept { return _overrideBounciness; }
    CombineOverride& overrideFrictionCombine() noexcept { return _overrideFrictionCombine; }
    CombineOverride& overrideBounceCombine() noexcept { return _overrideBounceCombine; }

    // The overrider registered on the colliders (for ForceUpdate).
    PhysicMaterialOverrider& overrider() noexcept { return _overrider; }

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    class Overrider final : public PhysicMaterialOverrider {
    public:
        explicit Overrider(PhysicMaterialOverride& parent) : _parent(&parent) {}

        void ModifyDynamicFriction(const Engine::Collider&, float& dynamicFriction) override;
        void ModifyStaticFriction(const Engine::Collider&, float& staticFriction) override;
        void ModifyBounciness(const Engine::Collider&, float& bounciness) override;
        void OverrideFrictionCombine(const Engine::Collider&, Engine::PhysicMaterialCombine& frictionCombine) override;
        void OverrideBounceCombine(const Engine::Collider&, Engine::PhysicMaterialCombine& bounceCombine) override;

    private:
        // The component that holds this overrider; its values are read only while it lives.
        Engine::Handle<PhysicMaterialOverride> _parent;
    };

    int32_t _priority = 0;
    FloatOverride _overrideDynamicFriction;
    FloatOverride _overrideStaticFriction;
    FloatOverride _overrideBounciness;
    CombineOverride _overrideFrictionCombine;
    CombineOverride _overrideBounceCombine;
    OverrideType _overrideType = OverrideType::ThisObject;
    std::vector<Engine::Handle<Engine::Collider>> _colliders;
    Overrider _overrider;
    bool _hasAddedOverrider = false;
};

} // namespace Verrin::Common
