/*
 * On waking, swaps the shared material of an object's mesh renderer, provided the object also has
 * a text mesh.
 */
#include "packages/effects/looks/TextMeshMaterial.h"

#include "engine/core/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/TextMesh.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::Effects {

void TextMeshMaterial::Awake() {
    // Without a text mesh the renderer keeps its material.
    if (sceneObject().GetComponent<Engine::TextMesh>() == nullptr) {
        Engine::Log::Error("TextMeshMaterial needs a TextMesh on its object.", this);
        return;
    }
    if (auto* renderer = sceneObject().GetComponent<Engine::MeshRenderer>()) renderer->SetSharedMaterial(_material.Get());
}

} // namespace Verrin::Effects
