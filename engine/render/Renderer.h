#pragma once
// The base of the components that would draw something: materials, property blocks, bounds, visibility
// and draw-order settings. Nothing is drawn; the state is there for the game and for tests.
//
// Materials: sharedMaterials are the assets as assigned. material()/materials() swap each slot for a
// copy of its own ("<name> (Instance)") the first time they are asked, so that changes stay with this
// renderer; the renderer owns the copies it made and destroys them with itself. A copy of the renderer
// (instantiation) refers to the same materials without owning them, and makes its own copies on demand.
//
// Property blocks override material values for this renderer only: one block for every material, and
// one per material index on top of it. EffectiveProperties() gives the values a draw would use.
#include <cstddef>
#include <cstdint>
#include <map>
#include <typeinfo>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Matrix4x4.h"
#include "engine/render/LightProbeUsage.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/ShaderPropertySheet.h"
#include "engine/render/ShadowCastingMode.h"
#include "engine/scene/Component.h"

namespace Engine {

class Renderer : public Component {
public:
    ~Renderer() override;

    using Component::enabled;
    // Setting the current value does nothing. A disabled renderer is not visible.
    void SetEnabled(bool enabled);

    // True when this renderer is a T itself, not of a type derived from T: code that treats mesh and
    // skinned-mesh renderers in their own ways leaves subclasses alone. Find an object's renderers with
    // GetComponents<Renderer> / GetComponentsInChildren<Renderer> and sort them with this.
    template <class T>
    bool IsExactly() const noexcept {
        return typeid(*this) == typeid(T);
    }

    // The world box: localBounds() taken into world space through the matrix of the space it is in (the
    // eight corners transformed and enclosed).
    virtual Bounds bounds() const;
    // The box in the renderer's own space.
    virtual Bounds localBounds() const = 0;

    // Materials ----------------------------------------------------------------------------------------
    // The first material, or null (none assigned, or destroyed).
    Material* sharedMaterial() const;
    // Replaces the first slot (making one when there is none).
    void SetSharedMaterial(Material* material);
    const std::vector<Handle<Material>>& sharedMaterials() const noexcept { return _materials; }
    // Per-index property blocks beyond the new count are dropped.
    void SetSharedMaterials(std::vector<Handle<Material>> materials);
    // The first slot's own copy, made now if needed; null when the slot is empty.
    Material* material();
    void SetMaterial(Material* material) { SetSharedMaterial(material); }
    // Every slot's own copy (null for empty slots).
    std::vector<Material*> materials();

    // Property blocks ----------------------------------------------------------------------------------
    // The block's values are copied in; an empty block clears. A material index must be below the
    // material count (else ArgumentOutOfRangeException).
    void SetPropertyBlock(const MaterialPropertyBlock& block);
    void SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex);
    // Replaces `destination` with the block set (empty when none).
    void GetPropertyBlock(MaterialPropertyBlock& destination) const;
    void GetPropertyBlock(MaterialPropertyBlock& destination, int materialIndex) const;
    bool HasPropertyBlock() const noexcept;
    // The values of the material at that index, overridden by the renderer's block and then by the
    // block of that index. ArgumentOutOfRangeException for an index not below the material count.
    ShaderPropertySheet EffectiveProperties(int materialIndex = 0) const;

    // Visibility ---------------------------------------------------------------------------------------
    // False until a visibility test (a camera, or a test standing in for one) says otherwise. The render
    // step tests every enabled renderer against each camera it renders and sets this at the step's end:
    // true when some camera's frustum and culling mask took it in, so callbacks read the last frame's.
    bool isVisible() const noexcept { return _isVisible; }
    // Enabled renderers on active objects, for the visibility test; the order changes as they come and go.
    static const std::vector<Handle<Renderer>>& enabledRenderers();
    // For the visibility test. Only an enabled renderer on an active object can be visible. A change
    // sends OnBecameVisible or OnBecameInvisible to the enabled scene components of the object.
    void SetVisible(bool visible);

    // Draw settings ------------------------------------------------------------------------------------
    ShadowCastingMode shadowCastingMode() const noexcept { return _shadowCastingMode; }
    void SetShadowCastingMode(ShadowCastingMode mode) noexcept { _shadowCastingMode = mode; }
    int sortingOrder() const noexcept { return _sortingOrder; }
    void SetSortingOrder(int order) noexcept { _sortingOrder = order; }
    int rendererPriority() const noexcept { return _rendererPriority; }
    void SetRendererPriority(int priority) noexcept { _rendererPriority = priority; }
    // Culling code hides a renderer with this while leaving `enabled` (the owner's switch) alone; a
    // renderer forced off is not visible.
    bool forceRenderingOff() const noexcept { return _forceRenderingOff; }
    void SetForceRenderingOff(bool value);
    // Bits the render pipeline and game code filter renderers by; bit 0 is set by default.
    uint32_t renderingLayerMask() const noexcept { return _renderingLayerMask; }
    void SetRenderingLayerMask(uint32_t mask) noexcept { _renderingLayerMask = mask; }
    // CustomProvided: the ambient probe comes from the property block's ambient vectors
    // (AmbientProbe.h) instead of the scene's probes.
    LightProbeUsage lightProbeUsage() const noexcept { return _lightProbeUsage; }
    void SetLightProbeUsage(LightProbeUsage usage) noexcept { _lightProbeUsage = usage; }

protected:
    Renderer() = default;
    // Copies materials (not their ownership), blocks and settings; the copy starts invisible.
    Renderer(const Renderer& other);

    // The local-to-world matrix of the space localBounds() is in: the object's transform by default.
    virtual Matrix4x4 boundsLocalToWorld() const;
    // The axis-aligned box around the eight corners of `local` taken through `localToWorld`.
    static Bounds TransformBounds(const Bounds& local, const Matrix4x4& localToWorld);

    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

private:
    void Unlist() noexcept;
    void CheckMaterialIndex(int materialIndex) const;
    bool Owns(const Material* material) const noexcept;
    Material* InstanceAt(std::size_t index);

    std::vector<Handle<Material>> _materials;
    std::vector<Handle<Material>> _ownedInstances;
    MaterialPropertyBlock _block;
    std::map<int, MaterialPropertyBlock> _blocksByIndex;
    ShadowCastingMode _shadowCastingMode = ShadowCastingMode::On;
    int _sortingOrder = 0;
    int _rendererPriority = 0;
    uint32_t _renderingLayerMask = 1;
    LightProbeUsage _lightProbeUsage = LightProbeUsage::BlendProbes;
    bool _forceRenderingOff = false;
    bool _isVisible = false;
    std::size_t _registryIndex = static_cast<std::size_t>(-1);
};

} // namespace Engine
