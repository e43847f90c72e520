#pragma once
// The blade's trail: what it cuts, told through EntitySliced, the swept mark it paints into the decal
// textures of what it cuts, and droplets it leaves along the tip's path.
//
// Each frame (LateUpdate) the blade runs from this object's position along its forward axis for
// SwordLength times the size multiplier of the root entity. A box in this object's space holds the
// current blade, grown by SwordRadius, and the previous one; every entity in that box (the entity
// query's layers; the blade's own entity left out) is reported with the box's centre in world space.
// While the decal layer is on, each of their renderers with a decal receiver is drawn in its texture
// space with the blade material, with "_SwordPoints" (start, end; w 0) and, only when the blade moved
// more than MinDistanceForQuad, "_PrevSwordPoints" and pass 1 (else pass 0). Also while the layer is
// on, the tip's travel is measured and a droplet is dropped every random distance of the spawn range:
// a ray between the interpolated blade points, on the entity layers, raises DecalDropletSpawnEvent on
// the entity it hits. Main thread only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/camera/CommandBuffer.h"
#include "engine/core/CallbackList.h"
#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/math/Bounds.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/texture-decals/TextureDecalSO.h"

namespace Verrin::WildWeave {

using EntitySlicedEventHandler = Engine::Delegate<void(::Verrin::Entities::Entity slicedEntity, Engine::Vector3 slicePosition)>;

class SwordSliceDecalDrawer : public Engine::SceneComponent {
public:
    Engine::CallbackList<void(::Verrin::Entities::Entity slicedEntity, Engine::Vector3 slicePosition)> EntitySliced;

    ~SwordSliceDecalDrawer() override;

    // Editor data.
    void SetDecal(::Verrin::TextureDecals::TextureDecalSO* decalSO, Engine::Material* decalDrawerMaterial) noexcept {
        _decalSO = decalSO;
        _decalDrawerMaterial = decalDrawerMaterial;
    }
    void SetBlade(float swordLength, float swordRadius) noexcept {
        _swordLength = swordLength;
        _swordRadius = swordRadius;
    }
    void SetMinDistanceForQuad(float metres) noexcept { _minDistanceForQuad = metres; }
    void SetDropletSpawnDistanceRange(::Verrin::Common::Range range) noexcept { _dropletSpawnDistanceRange = range; }

    // The blade's box of the last frame, in this object's space, and the next droplet's distance.
    const Engine::Bounds& LastBox() const noexcept { return _box; }
    float NextDropletDistance() const noexcept { return _nextDropletDistance; }
    float DistanceTravelled() const noexcept { return _distanceTravelled; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend void RegisterTrailDecalFieldTables(); // the stored fields' table
    void BladePoints(Engine::Vector3& start, Engine::Vector3& end) const;
    void SpawnDroplets(Engine::Vector3 start, Engine::Vector3 end);
    ::Verrin::Entities::Entity OwnEntity() const;

    Engine::Handle<::Verrin::TextureDecals::TextureDecalSO> _decalSO;
    float _swordLength = 1.0f;
    float _swordRadius = 0.02f;
    Engine::Handle<Engine::Material> _decalDrawerMaterial;
    float _minDistanceForQuad = 0.03f;
    ::Verrin::Common::Range _dropletSpawnDistanceRange{0.05f, 0.75f};

    Engine::Vector3 _prevStartPos;
    Engine::Vector3 _prevEndPos;
    float _distanceTravelled = 0.0f;
    float _nextDropletDistance = 0.0f;
    Engine::Bounds _box;
    Engine::Handle<Engine::CommandBuffer> _commandBuffer;
    struct SlicedRenderer {
        Engine::Handle<Engine::Renderer> Renderer;
        Engine::Handle<Engine::RenderTexture> Texture;
    };
    std::vector<SlicedRenderer> _renderersToDraw; // this frame's, each renderer once
    std::vector<::Verrin::Entities::Entity> _sliced;         // this frame's
};

} // namespace Verrin::WildWeave
