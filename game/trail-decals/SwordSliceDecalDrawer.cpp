/*
 * Follows a blade from frame to frame, reports the entities its sweep box touches, paints the cut
 * into their decal textures and raises droplet events along the way. LateUpdate does all of it by
 * comparing the blade's present ends with the two points saved from the frame before, so those are
 * overwritten last. OnEnable seeds the saved points and draws the first droplet distance. Turning
 * the decal layer off stops the droplets and the painting but not the EntitySliced reports.
 */
#include "game/trail-decals/SwordSliceDecalDrawer.h"

#include <algorithm>
#include <vector>

#include "engine/camera/Graphics.h"
#include "engine/core/Random.h"
#include "engine/math/Mathf.h"
#include "engine/math/Vector4.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/render/Shader.h"
#include "engine/scene/Transform.h"
#include "game/concepts/AbstractEntityConcept.h"
#include "game/concepts/EntityConcepts.h"
#include "game/trail-decals/DecalDropletSpawnEvent.h"
#include "game/trail-decals/DecalTextureSpace.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"
#include "packages/entities/proxies/GameObjectComponentExtensions.h"
#include "packages/entities/queries/GetEntities.h"
#include "packages/texture-decals/TextureDecalManager.h"
#include "packages/texture-decals/TextureDecalReceiver.h"

namespace Verrin::WildWeave {

namespace {
struct SwordDecalIds {
    Engine::ShaderPropertyId swordPoints{"_SwordPoints"};
    Engine::ShaderPropertyId prevSwordPoints{"_PrevSwordPoints"};
};
// Looked up on first use, not at static initialisation.
const SwordDecalIds& SwordIds() {
    static const SwordDecalIds ids;
    return ids;
}
Engine::Vector4 Point(Engine::Vector3 p) { return {p.x, p.y, p.z, 0.0f}; }
float DrawDropletDistance(const ::Verrin::Common::Range& range) { return Engine::Random::Range(range.min, range.max); }
} // namespace

using ::Verrin::Entities::Entity;
using ::Verrin::TextureDecals::TextureDecalManager;
using ::Verrin::TextureDecals::TextureDecalReceiver;

SwordSliceDecalDrawer::~SwordSliceDecalDrawer() { OnDisable(); }

Entity SwordSliceDecalDrawer::OwnEntity() const {
    Entity own;
    ::Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), own);
    return own;
}

void SwordSliceDecalDrawer::BladePoints(Engine::Vector3& start, Engine::Vector3& end) const {
    const Engine::Transform& blade = transform();
    const Entity own = OwnEntity();
    // A blade without an entity keeps its plain length; otherwise the size multiplier of the root
    // parent scales it, so 2 with a length of 1 gives a blade of 2.
    const float size = own.IsNull() ? 1.0f : ::WildWeave::AbstractEntityConcept::GetMultiplierOfConcept<::WildWeave::SizeConcept>(own.GetRootParent());
    start = blade.position();
    end = start + blade.forward() * (_swordLength * size);
}

void SwordSliceDecalDrawer::OnEnable() {
    if (_commandBuffer.IsNull()) _commandBuffer = new Engine::CommandBuffer("Sword Slice Decal Drawer");
    // Starting from the present pose keeps the first frame from sweeping in from the origin or
    // from where the blade was last disabled. The droplet range is read here too, so a range set
    // later affects only the distances after the first.
    BladePoints(_prevStartPos, _prevEndPos);
    _distanceTravelled = 0.0f;
    _nextDropletDistance = DrawDropletDistance(_dropletSpawnDistanceRange);
}

void SwordSliceDecalDrawer::OnDisable() {
    if (Engine::CommandBuffer* buffer = _commandBuffer.Get()) buffer->Release();
    _commandBuffer = nullptr;
    _renderersToDraw.clear();
}

void SwordSliceDecalDrawer::SpawnDroplets(Engine::Vector3 start, Engine::Vector3 end) {
    // Only the tip is measured; what is left over from earlier frames still counts, so slow
    // movement adds up to a droplet.
    _distanceTravelled += Engine::Vector3::Distance(end, _prevEndPos);
    const int32_t layers = ::Verrin::Entities::Query::GetEntities::EntityLayerMask();
    while (_nextDropletDistance < _distanceTravelled) {
        // The clamp holds a negative distance at the start of the sweep.
        const float t = Engine::Mathf::Clamp(_nextDropletDistance / _distanceTravelled, 0.0f, 1.0f);
        const Engine::Vector3 a = Engine::Vector3::Lerp(_prevStartPos, start, t);
        const Engine::Vector3 b = Engine::Vector3::Lerp(_prevEndPos, end, t);
        const Engine::Vector3 along = b - a;
        Engine::RaycastHit hit;
        Entity hitEntity;
        // A ray of no length has no direction, so it is skipped. The distance below is spent
        // whether or not the ray met an entity.
        if (along.sqrMagnitude() > 0.0f && Engine::Physics::Raycast(a, along, hit, along.magnitude(), layers) &&
            ::Verrin::Entities::TryGetEntity(hit, hitEntity))
            ::Verrin::Entities::Events::EntityEvents::Invoke(DecalDropletSpawnEvent{hit.point, hit.normal}, hitEntity, OwnEntity());
        _distanceTravelled -= _nextDropletDistance;
        _nextDropletDistance = DrawDropletDistance(_dropletSpawnDistanceRange);
        if (!(_nextDropletDistance > 0.0f)) break; // a range at or below zero would never end the walk
    }
}

void SwordSliceDecalDrawer::LateUpdate() {
    Engine::Vector3 start, end;
    BladePoints(start, end);
    const Engine::Transform& blade = transform();

    // Worked in the blade's own space, so the box turns with it. Only the present blade is grown
    // by the radius; the previous ends are added afterwards and get no margin of their own.
    Engine::Bounds box(blade.InverseTransformPoint(start), Engine::Vector3::zero());
    box.Encapsulate(blade.InverseTransformPoint(end));
    box.Expand(_swordRadius);
    box.Encapsulate(blade.InverseTransformPoint(_prevStartPos));
    box.Encapsulate(blade.InverseTransformPoint(_prevEndPos));
    _box = box;

    const bool layerOn = TextureDecalManager::IsEnabled();
    // Needs the previous points, so it must come before they are overwritten at the end.
    if (layerOn) SpawnDroplets(start, end);

    const Engine::Vector3 slicePosition = blade.TransformPoint(box.center());
    const Entity own = OwnEntity();
    // Copied out first, so the query result is already disposed when the listeners run.
    _sliced.clear();
    auto inside = ::Verrin::Entities::Query::GetEntities::InsideBox(slicePosition, box.size(), blade.rotation());
    for (Entity entity : inside)
        if (entity != own) _sliced.push_back(entity);
    inside.Dispose();

    const ::Verrin::TextureDecals::TextureDecalSO* decalSO = _decalSO.Get();
    for (Entity entity : _sliced) {
        EntitySliced.Invoke(entity, slicePosition);
        if (!layerOn || decalSO == nullptr) continue;
        ::Verrin::Entities::Components::RenderersComponent::RendererList renderers;
        if (!::Verrin::Entities::Components::TryGetRenderers(entity, renderers)) continue;
        for (const auto& handle : renderers) {
            Engine::Renderer* renderer = handle.Get();
            TextureDecalReceiver* receiver = nullptr;
            if (renderer == nullptr || !TextureDecalManager::TryGetDecalReceiver(*renderer, receiver)) continue;
            Engine::RenderTexture* texture = receiver->EnsureRendererHasMaterial(*renderer, *decalSO);
            // One renderer listed by two entities would otherwise be drawn twice.
            auto known = std::find_if(_renderersToDraw.begin(), _renderersToDraw.end(),
                                      [&](const SlicedRenderer& r) { return r.Renderer.IdentityKey() == handle.IdentityKey(); });
            if (known == _renderersToDraw.end()) _renderersToDraw.push_back({handle, texture});
            else known->Texture = texture;
        }
    }

    Engine::CommandBuffer* commands = _commandBuffer.Get();
    Engine::Material* material = _decalDrawerMaterial.Get();
    if (!_renderersToDraw.empty() && commands != nullptr && material != nullptr) {
        // Either end may swing while the other stays, so the larger travel decides. Squares are
        // compared to spare a root: at the default threshold, 0.08 moved gives 0.0064 against
        // 0.0009 and picks pass 1, while 0.02 gives 0.0004 and picks pass 0.
        const float moved2 = std::max((start - _prevStartPos).sqrMagnitude(), (end - _prevEndPos).sqrMagnitude());
        const bool moved = moved2 > _minDistanceForQuad * _minDistanceForQuad;
        const SwordDecalIds& ids = SwordIds();
        commands->SetGlobalVectorArray(ids.swordPoints, {Point(start), Point(end)});
        if (moved) commands->SetGlobalVectorArray(ids.prevSwordPoints, {Point(_prevStartPos), Point(_prevEndPos)});
        SetDecalTextureSpace(*commands);
        for (const SlicedRenderer& entry : _renderersToDraw) {
            Engine::Renderer* renderer = entry.Renderer.Get();
            Engine::RenderTexture* texture = entry.Texture.Get();
            if (renderer == nullptr || texture == nullptr) continue;
            commands->SetRenderTarget(texture);
            commands->DrawRenderer(renderer, material, 0, moved ? 1 : 0);
        }
        Engine::Graphics::ExecuteCommandBuffer(*commands);
        commands->Clear();
    }
    _renderersToDraw.clear();

    // Saved even when nothing was cut or the layer is off, so the next sweep starts from this
    // frame's pose.
    _prevStartPos = start;
    _prevEndPos = end;
}

} // namespace Verrin::WildWeave
