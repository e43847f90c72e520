/*
 * Hands the group's one Settings record to a droplet renderer on the object of each live renderer
 * that the decal receiver lists.
 */
#include "game/trail-decals/DecalDropletRendererGroup.h"

#include "engine/core/Log.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneObject.h"
#include "packages/texture-decals/TextureDecalReceiver.h"

namespace Verrin::WildWeave {

void DecalDropletRendererGroup::Awake() {
    const auto* receiver = sceneObject().GetComponent<::Verrin::TextureDecals::TextureDecalReceiver>();
    // Without a receiver there is no list to walk, so the group logs the error and adds nothing.
    if (receiver == nullptr) {
        Engine::Log::Error("A droplet renderer group needs a texture-decal receiver on its object.", &sceneObject());
        return;
    }
    const std::vector<Engine::Handle<Engine::Renderer>> renderers = receiver->Renderers();
    for (const auto& handle : renderers)
        if (Engine::Renderer* renderer = handle.Get()) DecalDropletRenderer::Add(renderer->sceneObject(), _settings);
}

} // namespace Verrin::WildWeave
