/*
 * Builds one private material and places it in the slots of several renderers. Start first has
 * ChooseSharedMaterial make the copy, then tints it, records its colours and hands it out through
 * PutInto. If no material can be chosen, Start stops, GetSharedMaterial stays null and the
 * renderers are untouched.
 */
#include "game/courtyard/CombineMaterialsToSingleInstance.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "packages/common/math/RandomUtil.h"
#include "packages/common/math/RangeExtensions.h"

namespace WildWeave {

namespace {
int EmissionColorId() {
    static const int id = Engine::Shader::PropertyToID("_EmissionColor");
    return id;
}
} // namespace

bool CombineMaterialsToSingleInstance::ChooseSharedMaterial() {
    const Engine::Material* source = nullptr;
    if (!_randomStartMaterial.empty()) {
        source = Verrin::Common::RandomUtil::GetBetterRandom(_randomStartMaterial).Get();
    } else {
        const Engine::Renderer* first = _renderers.front().Get();
        if (first == nullptr) {
            Engine::Log::Error("Renderer was null", this);
            return false;
        }
        source = first->sharedMaterial();
    }
    // A missing material leaves the renderers as they are rather than emptying their slots.
    if (source == nullptr) return false;
    // Copying keeps later colour changes off the source material; from here on this component must
    // destroy the copy.
    _sharedMaterial = new Engine::Material(*source);
    return true;
}

void CombineMaterialsToSingleInstance::Start() {
    if (_renderers.empty()) {
        Engine::Log::Error("Renderer count was 0, returning", this);
        return;
    }
    if (!ChooseSharedMaterial()) return;
    Engine::Material& shared = *_sharedMaterial.Get();
    if (_randomizeStartEmissionColor) {
        const Engine::Color color = Engine::Color::Lerp(_firstRandomStartEmissionColor, _secondRandomStartEmissionColor, Engine::Random::value());
        const float intensity = Verrin::Common::GetRandom(_randomEmissionIntensity);
        // Alpha is scaled too: (1, 0.5, 0, 1) at intensity 2 becomes (2, 1, 0, 2).
        shared.SetColor(EmissionColorId(), Engine::Color{color.r * intensity, color.g * intensity, color.b * intensity, color.a * intensity});
    }
    // Recorded after the random tint, so the emission start colour includes it.
    _startColor = shared.color();
    if (shared.HasProperty(EmissionColorId())) _emissionStartColor = shared.GetColor(EmissionColorId());

    const CombineMaterialsToSingleInstance* other = _dependencyToAnother.Get();
    for (const Engine::Handle<Engine::Renderer>& entry : _renderers) {
        Engine::Renderer* renderer = entry.Get();
        if (renderer == nullptr) continue;
        PutInto(*renderer, &shared, _materialIndex);
        // The other component's material exists only once its own Start has made it; until then
        // its slot is skipped here. Its material goes in second, so it wins if both use the same
        // index.
        if (other == nullptr || other->GetSharedMaterial() == nullptr) continue;
        const auto& theirs = other->GetRenderers();
        if (std::find(theirs.begin(), theirs.end(), entry) != theirs.end()) PutInto(*renderer, other->GetSharedMaterial(), other->GetMaterialIndex());
    }
}

void CombineMaterialsToSingleInstance::OnDestroy() {
    if (Engine::Material* shared = _sharedMaterial.Get()) Engine::Object::Destroy(shared);
}

void CombineMaterialsToSingleInstance::PutInto(Engine::Renderer& renderer, Engine::Material* material, int index) {
    if (index < 0) return;
    std::vector<Engine::Handle<Engine::Material>> materials = renderer.sharedMaterials();
    // A renderer with one material and index 2 grows to three slots, leaving slot 1 empty. The
    // list is a local copy, so it has to be set back.
    if (materials.size() <= static_cast<std::size_t>(index)) materials.resize(static_cast<std::size_t>(index) + 1);
    materials[static_cast<std::size_t>(index)] = material;
    renderer.SetSharedMaterials(std::move(materials));
}

} // namespace WildWeave
