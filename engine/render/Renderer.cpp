/*
 * Keeps a renderer's materials, property blocks and visibility, and lists enabled renderers in a
 * registry shared through EngineState. Enabling a component adds it to that list; disabling or
 * destroying it takes it out. Visibility changes all pass through SetVisible, which refuses to
 * show a renderer that is off and tells the object's components about real changes only. Material
 * slots start out shared and are replaced by owned copies on request, while property blocks are
 * layered over the material's values when read.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace Engine {

// The owned instances are left out on purpose: with them, both renderers would destroy the same
// materials. The registry index also keeps its default, so the copy is unlisted until it is
// enabled itself.
Renderer::Renderer(const Renderer& other)
    : Component(other),
      _materials(other._materials),
      _block(other._block),
      _blocksByIndex(other._blocksByIndex),
      _shadowCastingMode(other._shadowCastingMode),
      _sortingOrder(other._sortingOrder),
      _rendererPriority(other._rendererPriority),
      _renderingLayerMask(other._renderingLayerMask),
      _lightProbeUsage(other._lightProbeUsage),
      _forceRenderingOff(other._forceRenderingOff) {}

Renderer::~Renderer() {
    Unlist();
    // An instance already destroyed elsewhere reads as null through its handle and is skipped.
    for (const Handle<Material>& instance : _ownedInstances) {
        if (Material* m = instance.Get()) Object::DestroyImmediate(m);
    }
}

void Renderer::SetEnabled(bool value) {
    if (value == enabled()) return;
    SetEnabledFlag(value);
    if (!value) SetVisible(false);
}

// Turning this off again does not show the renderer; it stays hidden until the next
// SetVisible(true).
void Renderer::SetForceRenderingOff(bool value) {
    _forceRenderingOff = value;
    if (value) SetVisible(false);
}

// Bounds ---------------------------------------------------------------------------------------------------

Bounds Renderer::bounds() const { return TransformBounds(localBounds(), boundsLocalToWorld()); }

Matrix4x4 Renderer::boundsLocalToWorld() const { return transform().localToWorldMatrix(); }

// The box starts at one real corner with no size, so the origin is not enclosed by accident. The
// bits of corner choose the rest: 5 is (hi.x, lo.y, hi.z). All eight are needed because a rotation
// can make any of them the extreme.
Bounds Renderer::TransformBounds(const Bounds& local, const Matrix4x4& localToWorld) {
    const Vector3 lo = local.min(), hi = local.max();
    Bounds world(localToWorld.MultiplyPoint3x4(lo), Vector3::zero());
    for (int corner = 1; corner < 8; ++corner) {
        const Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        world.Encapsulate(localToWorld.MultiplyPoint3x4(p));
    }
    return world;
}

// Materials ------------------------------------------------------------------------------------------------

Material* Renderer::sharedMaterial() const { return _materials.empty() ? nullptr : _materials.front().Get(); }

// An owned copy replaced here stays in _ownedInstances and is destroyed only with the renderer.
void Renderer::SetSharedMaterial(Material* material) {
    if (_materials.empty()) _materials.emplace_back(material);
    else _materials.front() = material;
}

void Renderer::SetSharedMaterials(std::vector<Handle<Material>> materials) {
    _materials = std::move(materials);
    // With 2 materials, the blocks at 0 and 1 stay and those from 2 up go, so no block outlives
    // its slot.
    _blocksByIndex.erase(_blocksByIndex.lower_bound(static_cast<int>(_materials.size())), _blocksByIndex.end());
}

// Null is refused first, since the handle of a destroyed instance also reads as null and would
// match it.
bool Renderer::Owns(const Material* material) const noexcept {
    return material != nullptr &&
           std::any_of(_ownedInstances.begin(), _ownedInstances.end(),
                       [material](const Handle<Material>& h) { return h.Get() == material; });
}

// The index must be in range. A copy this renderer already owns is returned as it is, so repeated
// calls give the same material. One shared material in two slots becomes two separate copies.
Material* Renderer::InstanceAt(std::size_t index) {
    Material* shared = _materials[index].Get();
    if (shared == nullptr || Owns(shared)) return shared;
    auto* instance = new Material(*shared);
    instance->SetName(shared->name() + " (Instance)");
    _ownedInstances.emplace_back(instance);
    _materials[index] = instance;
    return instance;
}

Material* Renderer::material() { return _materials.empty() ? nullptr : InstanceAt(0); }

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    out.reserve(_materials.size());
    for (std::size_t i = 0; i < _materials.size(); ++i) out.push_back(InstanceAt(i));
    return out;
}

// Property blocks ------------------------------------------------------------------------------------------

void Renderer::CheckMaterialIndex(int materialIndex) const {
    if (materialIndex < 0 || static_cast<std::size_t>(materialIndex) >= _materials.size())
        throw ArgumentOutOfRangeException("materialIndex", "Material index " + std::to_string(materialIndex) +
                                                               " is out of range (material count " +
                                                               std::to_string(_materials.size()) + ").");
}

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block) { _block = block; }

void Renderer::SetPropertyBlock(const MaterialPropertyBlock& block, int materialIndex) {
    CheckMaterialIndex(materialIndex);
    // Empty blocks are never stored, which lets HasPropertyBlock judge the map by its emptiness
    // alone.
    if (block.isEmpty()) _blocksByIndex.erase(materialIndex);
    else _blocksByIndex[materialIndex] = block;
}

void Renderer::GetPropertyBlock(MaterialPropertyBlock& destination) const { destination = _block; }

void Renderer::GetPropertyBlock(MaterialPropertyBlock& destination, int materialIndex) const {
    CheckMaterialIndex(materialIndex);
    auto it = _blocksByIndex.find(materialIndex);
    destination = it == _blocksByIndex.end() ? MaterialPropertyBlock{} : it->second;
}

bool Renderer::HasPropertyBlock() const noexcept { return !_block.isEmpty() || !_blocksByIndex.empty(); }

// Later overlays win: a value set in the material, the common block and the block of this index
// comes out as the last one's.
ShaderPropertySheet Renderer::EffectiveProperties(int materialIndex) const {
    CheckMaterialIndex(materialIndex);
    ShaderPropertySheet sheet;
    if (const Material* m = _materials[static_cast<std::size_t>(materialIndex)].Get()) sheet = m->properties();
    sheet.Overlay(_block.properties());
    auto it = _blocksByIndex.find(materialIndex);
    if (it != _blocksByIndex.end()) sheet.Overlay(it->second.properties());
    return sheet;
}

// Visibility -----------------------------------------------------------------------------------------------

void Renderer::SetVisible(bool visible) {
    // A request to show a renderer that is off is turned into hiding it, so one still marked
    // visible gets its invisible message here.
    if (visible && (_forceRenderingOff || !(enabled() && sceneObject().activeInHierarchy()))) visible = false;
    if (visible == _isVisible) return;
    // Set before the callbacks run, so receivers read the new state and a nested call with the
    // same value returns at once.
    _isVisible = visible;

    std::vector<SceneComponent*> found;
    sceneObject().GetComponents(found);
    // Callbacks may destroy components, which would leave raw pointers dangling; handles read as
    // null instead.
    std::vector<Handle<SceneComponent>> receivers(found.begin(), found.end());
    for (const Handle<SceneComponent>& receiver : receivers) {
        SceneComponent* component = receiver.Get();
        // A receiver destroyed or disabled by an earlier one is skipped.
        if (component == nullptr || !component->isActiveAndEnabled()) continue;
        // An exception is logged against its component and the remaining receivers still get the
        // message.
        try {
            if (visible) component->OnBecameVisible();
            else component->OnBecameInvisible();
        } catch (const std::exception& e) {
            Log::Exception(e, component);
        } catch (...) {
            Log::Exception(std::current_exception(), component);
        }
    }
}

namespace {
struct RendererRegistry {
    std::vector<Handle<Renderer>> enabled;
};
RendererRegistry& Registry() { return EngineState::Get<RendererRegistry>(TeardownRank::Services); }
constexpr std::size_t kNotListed = static_cast<std::size_t>(-1);
} // namespace

const std::vector<Handle<Renderer>>& Renderer::enabledRenderers() { return Registry().enabled; }

// Remembers its own position in the list so that Unlist needs no search; a second enable adds no
// duplicate.
void Renderer::OnComponentEnable() {
    if (_registryIndex != kNotListed) return;
    auto& list = Registry().enabled;
    _registryIndex = list.size();
    list.emplace_back(this);
}

// Fills the gap with the last entry: removing A from A, B, C leaves C, B, and C's index becomes 0.
// When the removed entry is the last, nothing moved and no index is updated. Calling it again does
// nothing.
void Renderer::Unlist() noexcept {
    if (_registryIndex == kNotListed) return;
    auto& list = Registry().enabled;
    if (_registryIndex < list.size()) {
        list[_registryIndex] = list.back();
        list.pop_back();
        if (_registryIndex < list.size())
            if (Renderer* moved = list[_registryIndex].Get()) moved->_registryIndex = _registryIndex;
    }
    _registryIndex = kNotListed;
}

void Renderer::OnComponentDisable() {
    // Unlisted before the callbacks run, so receivers no longer find this renderer in
    // enabledRenderers().
    Unlist();
    SetVisible(false);
}

void Renderer::OnComponentDestroy() { Unlist(); }

} // namespace Engine
