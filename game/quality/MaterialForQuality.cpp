/*
 * Turns a level into materials, either one for the renderer or several slots edited in a local
 * array and written back in one call. The base class calls the same override on enable and on
 * later changes, and without a renderer the level has no effect.
 */
#include "game/quality/MaterialForQuality.h"

#include <string>

#include "engine/core/Log.h"
#include "engine/scene/SceneObject.h"

namespace Verrin::WildWeave::Quality {

using Rendering::QualityLevel;

void MaterialForQuality::Awake() {
    if (_renderer.Get() == nullptr) _renderer = GetComponent<Engine::Renderer>();
}

void MaterialForQuality::OnQualityLevelChanged(QualityLevel level) {
    Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    // An unset material gives null, which is passed on as it stands.
    renderer->SetSharedMaterial(level == QualityLevel::Low ? _lowQuality.Get() : _highQuality.Get());
}

void MaterialForQualityMultiple::Awake() {
    if (_renderer.Get() == nullptr) _renderer = GetComponent<Engine::Renderer>();
}

void MaterialForQualityMultiple::OnQualityLevelChanged(QualityLevel level) {
    Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    // Starts from the current array, so slots no entry names keep their material.
    std::vector<Engine::Handle<Engine::Material>> materials = renderer->sharedMaterials();
    for (const Mat& entry : _materials) {
        // With 3 materials, 0 to 2 pass; -1 and 3 are logged and later entries still apply.
        if (entry._index < 0 || static_cast<std::size_t>(entry._index) >= materials.size()) {
            Engine::Log::Error("MaterialForQualityMultiple: material slot " + std::to_string(entry._index) +
                                   " is outside the renderer's " + std::to_string(materials.size()) + " materials",
                               this);
            continue;
        }
        materials[static_cast<std::size_t>(entry._index)] = level == QualityLevel::Low ? entry._lowQuality : entry._highQuality;
    }
    renderer->SetSharedMaterials(std::move(materials));
}

} // namespace Verrin::WildWeave::Quality
