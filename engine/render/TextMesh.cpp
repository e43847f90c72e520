/*
 * Registers the text component type on first construction and, when a component is created, adds a
 * mesh renderer to its object unless one is already there.
 */
#include "engine/render/TextMesh.h"

#include "engine/render/MeshRenderer.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"

namespace Engine {

TextMesh::TextMesh() {
    static const bool registered = (ComponentTypes::Register<TextMesh>(), true);
    (void)registered;
}

void TextMesh::OnComponentCreated() {
    // A copied object brings its own renderer.
    if (sceneObject().GetComponent<MeshRenderer>() == nullptr) sceneObject().AddComponent<MeshRenderer>();
}

} // namespace Engine
