/*
 * Registers the two post-processing components, checks their settings, and supplies the materials
 * and the shared mesh that full-screen passes draw with. The factory finds a sheet by shader name
 * and makes a new one when none has a live material. Sheets and the triangle refer to their engine
 * objects through Handle, which gives null once the object has been destroyed elsewhere, so both
 * are checked before they are reused.
 */
#include "engine/camera/PostProcessing.h"

#include <cmath>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/scene/ComponentTypes.h"

namespace Engine {

PostProcessLayer::PostProcessLayer() {
    static const bool registered = (ComponentTypes::Register<PostProcessLayer>(), true);
    (void)registered;
}

PostProcessVolume::PostProcessVolume() {
    static const bool registered = (ComponentTypes::Register<PostProcessVolume>(), true);
    (void)registered;
}

void PostProcessVolume::SetWeight(float weight) {
    // A negated range test, so that NaN, for which both comparisons are false, is refused as well.
    if (!(weight >= 0.0f && weight <= 1.0f)) throw ArgumentOutOfRangeException("value", "A volume's weight is 0..1.");
    _weight = weight;
}

void PostProcessVolume::SetPriority(float priority) {
    if (!std::isfinite(priority)) throw ArgumentOutOfRangeException("value", "A volume's priority must be finite.");
    _priority = priority;
}

void PropertySheet::ClearKeywordsAndProperties() {
    _properties.Clear();
    if (Material* m = material()) {
        const std::vector<std::string> keywords = m->shaderKeywords();
        for (const std::string& k : keywords) m->DisableKeyword(k);
    }
}

PropertySheet& PropertySheetFactory::Get(std::string_view shaderName) {
    if (shaderName.empty()) throw ArgumentException("A property sheet needs a shader name.", "shaderName");
    // A sheet whose material is gone is passed over here and erased below, which keeps one entry
    // per name. References to the erased sheet end with it.
    for (auto& [name, sheet] : _sheets)
        if (name == shaderName && sheet->material() != nullptr) return *sheet;
    auto* material = new Material(std::string(shaderName));
    material->SetName(std::string(shaderName) + " (Sheet)");
    for (auto it = _sheets.begin(); it != _sheets.end(); ++it)
        if (it->first == shaderName) { // its material was destroyed elsewhere
            _sheets.erase(it);
            break;
        }
    _sheets.emplace_back(std::string(shaderName), std::unique_ptr<PropertySheet>(new PropertySheet(material)));
    return *_sheets.back().second;
}

void PropertySheetFactory::Release() noexcept {
    for (auto& [name, sheet] : _sheets)
        if (Material* m = sheet->material()) Object::DestroyImmediate(m);
    _sheets.clear();
}

namespace {
struct FullscreenTriangle {
    Handle<Mesh> mesh;
    ~FullscreenTriangle() {
        if (Mesh* m = mesh.Get()) Object::DestroyImmediate(m);
    }
};
} // namespace

Mesh* PostProcessing::fullscreenTriangle() {
    FullscreenTriangle& t = EngineState::Get<FullscreenTriangle>(TeardownRank::Services);
    if (Mesh* m = t.mesh.Get()) return m;
    auto* mesh = new Mesh("Fullscreen Triangle");
    // The long edge lies on x + y = 2 and runs through the viewport's corner (1, 1), so the whole
    // square from -1 to 1 is covered.
    mesh->SetVertices({Vector3(-1, -1, 0), Vector3(-1, 3, 0), Vector3(3, -1, 0)});
    mesh->SetTriangles({0, 1, 2});
    t.mesh = Handle<Mesh>(mesh);
    return mesh;
}

} // namespace Engine
