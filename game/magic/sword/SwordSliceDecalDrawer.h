#pragma once
// Finds what the blade passes through: each frame, every entity with a collider inside the box along
// the blade (BladeLength from this object along its forward axis, BladeHalfWidth to each side; the
// blade's own entity left out) is told once through EntitySliced, with the point of the blade nearest
// to the collider. Only the finding is here; the game draws no slice decals. Main thread only.
#include <array>
#include <cstdint>

#include "engine/core/CallbackList.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/scene/SceneComponent.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class SwordSliceDecalDrawer : public Engine::SceneComponent {
public:
    // More colliders than this in the box in one frame are not looked at.
    static constexpr std::size_t MaxColliders = 32;

    Engine::CallbackList<void(Verrin::Entities::Entity slicedEntity, Engine::Vector3 slicePosition)> EntitySliced;

    SwordSliceDecalDrawer();
    // Editor data a template copy takes over.
    static void CopyFields(const SwordSliceDecalDrawer& from, SwordSliceDecalDrawer& to);

    // Editor data.
    void SetBlade(float length, float halfWidth) noexcept {
        _bladeLength = length;
        _bladeHalfWidth = halfWidth;
    }
    void SetLayerMask(int32_t layers) noexcept { _layerMask = layers; }

protected:
    void Update() override;

private:
    friend void RegisterSwordFieldTables(); // the stored fields' table
    float _bladeLength = 0.8f;
    float _bladeHalfWidth = 0.03f;
    int32_t _layerMask = -1;
    // frame-local
    std::array<Engine::Collider*, MaxColliders> _hits{};
    std::array<Verrin::Entities::Entity, MaxColliders> _sliced{};
};

} // namespace WildWeave
