/*
 * Applies one colour to a line renderer and to a marker's material, reading the handles afresh at
 * each call, so an empty handle simply changes nothing.
 */
#include "packages/locomotion-telepath/ArcColours.h"

#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/Shader.h"

namespace Verrin::Locomotion {

void SetArcLineColour(const Engine::Handle<Engine::LineRenderer>& arc, Engine::Color colour) {
    if (Engine::LineRenderer* line = arc.Get()) {
        line->SetStartColor(colour);
        line->SetEndColor(colour);
    }
}

void SetArcMarkerColour(const Engine::Handle<Engine::SceneObject>& marker, Engine::Color colour) {
    Engine::SceneObject* object = marker.Get();
    if (object == nullptr || object->childCount() == 0) return;
    if (auto* renderer = object->GetChild(0).GetComponent<Engine::Renderer>()) {
        // The property id is built once, at the first call that reaches a renderer, and reused
        // afterwards.
        static const Engine::ShaderPropertyId color("_Color");
        if (Engine::Material* material = renderer->material()) material->SetColor(color, colour);
    }
}

} // namespace Verrin::Locomotion
