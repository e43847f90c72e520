#pragma once
// Paints the droplets of every droplet renderer into the decal texture of its renderer, once per frame
// (LateUpdate) while the decal layer is on: for each with a droplet whose renderer has a decal receiver,
// the renderer gets the kind's material, its droplets are uploaded and bound as "_DropletBuffer" with
// "_DropletCount", and it is drawn in its texture space with the droplet material. One command buffer,
// run at once when anything was drawn. Main thread only.
#include "engine/camera/CommandBuffer.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneComponent.h"
#include "packages/texture-decals/TextureDecalSO.h"

namespace Verrin::WildWeave {

class DecalDropletDrawer : public Engine::SceneComponent {
public:
    ~DecalDropletDrawer() override;

    // Editor data.
    void SetDecal(::Verrin::TextureDecals::TextureDecalSO* decalSO, Engine::Material* dropletDecalMaterial) noexcept {
        _decalSO = decalSO;
        _dropletDecalMaterial = dropletDecalMaterial;
    }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void LateUpdate() override;

private:
    friend void RegisterTrailDecalFieldTables(); // the stored fields' table
    Engine::Handle<::Verrin::TextureDecals::TextureDecalSO> _decalSO;
    Engine::Handle<Engine::Material> _dropletDecalMaterial;
    Engine::Handle<Engine::CommandBuffer> _commandBuffer;
};

} // namespace Verrin::WildWeave
