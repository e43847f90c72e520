/*
 * Records the frame's droplet painting into one reused command buffer and runs it in a single go.
 * LateUpdate goes through the shared set of droplet renderers, passes over those with nothing to
 * paint or no receiver, and records upload, bindings, target and draw for the rest. The buffer
 * lives from enable to disable and is emptied at the end of each recorded frame.
 */
#include "game/trail-decals/DecalDropletDrawer.h"

#include <vector>

#include "engine/camera/Graphics.h"
#include "engine/render/Shader.h"
#include "game/trail-decals/DecalDropletRenderer.h"
#include "game/trail-decals/DecalTextureSpace.h"
#include "packages/texture-decals/TextureDecalManager.h"
#include "packages/texture-decals/TextureDecalReceiver.h"

namespace Verrin::WildWeave {

namespace {
struct DropletDecalIds {
    Engine::ShaderPropertyId dropletBuffer{"_DropletBuffer"};
    Engine::ShaderPropertyId dropletCount{"_DropletCount"};
};
// The ids are made on the first call, not during static initialisation.
const DropletDecalIds& DropletIds() {
    static const DropletDecalIds ids;
    return ids;
}
} // namespace

using ::Verrin::TextureDecals::TextureDecalManager;
using ::Verrin::TextureDecals::TextureDecalReceiver;

DecalDropletDrawer::~DecalDropletDrawer() { OnDisable(); }

void DecalDropletDrawer::OnEnable() {
    if (_commandBuffer.IsNull()) _commandBuffer = new Engine::CommandBuffer("Decal Droplets Draw");
}

void DecalDropletDrawer::OnDisable() {
    // Released before the handle is dropped. The destructor comes here again after a normal
    // disable and then finds null.
    if (Engine::CommandBuffer* buffer = _commandBuffer.Get()) buffer->Release();
    _commandBuffer = nullptr;
}

void DecalDropletDrawer::LateUpdate() {
    Engine::CommandBuffer* commands = _commandBuffer.Get();
    const ::Verrin::TextureDecals::TextureDecalSO* decalSO = _decalSO.Get();
    Engine::Material* material = _dropletDecalMaterial.Get();
    if (commands == nullptr || decalSO == nullptr || material == nullptr || !TextureDecalManager::IsEnabled()) return;
    const DropletDecalIds& ids = DropletIds();
    SetDecalTextureSpace(*commands);
    bool drew = false;
    // A copy: painting may make textures and materials, never droplet renderers, but the set is shared.
    const std::vector<Engine::Handle<DecalDropletRenderer>> droplets = DecalDropletRenderer::Renderers();
    for (const auto& handle : droplets) {
        const DecalDropletRenderer* dropletRenderer = handle.Get();
        if (dropletRenderer == nullptr || dropletRenderer->DropletCount() == 0) continue;
        Engine::Renderer* renderer = dropletRenderer->Renderer();
        TextureDecalReceiver* receiver = nullptr;
        if (renderer == nullptr || !TextureDecalManager::TryGetDecalReceiver(*renderer, receiver)) continue;
        // Has to come before the draw, since it yields the texture that becomes the render target.
        Engine::RenderTexture* texture = receiver->EnsureRendererHasMaterial(*renderer, *decalSO);
        dropletRenderer->UpdateBuffer(*commands);
        // Both bindings are global and overwritten by the next renderer, so they must be recorded
        // right before their own draw. The count matters because only that many of the buffer's
        // slots were just uploaded.
        commands->SetGlobalBuffer(ids.dropletBuffer, dropletRenderer->DropletBuffer());
        commands->SetGlobalInt(ids.dropletCount, dropletRenderer->DropletCount());
        commands->SetRenderTarget(texture);
        commands->DrawRenderer(renderer, material, 0, -1);
        drew = true;
    }
    if (drew) Engine::Graphics::ExecuteCommandBuffer(*commands);
    // Also needed when nothing was drawn: the texture space set-up is already recorded and would
    // otherwise pile up frame after frame.
    commands->Clear();
}

} // namespace Verrin::WildWeave
