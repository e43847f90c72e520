#pragma once
// Gives a set of renderers one material instance of their own, so that a creature's or a prop's state
// shows by changing one material ("_EmissionColor" tweens from the emission start colour). Before the
// first frame it picks the material (a copy of one random start material without quick repeats, else
// of the first renderer's first material), optionally gives it a random emission colour, records its
// start colours and puts it into slot `_materialIndex` of every renderer; a renderer also listed by the
// component it depends on gets that one's shared material in that one's slot too. It owns the copy and
// destroys it with itself. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Range.h"

namespace WildWeave {

class CombineMaterialsToSingleInstance : public Engine::SceneComponent {
public:
    Engine::Material* GetSharedMaterial() const noexcept { return _sharedMaterial.Get(); }
    Engine::Color GetStartColor() const noexcept { return _startColor; }
    Engine::Color GetEmissionStartColor() const noexcept { return _emissionStartColor; }
    const std::vector<Engine::Handle<Engine::Renderer>>& GetRenderers() const noexcept { return _renderers; }
    int GetMaterialIndex() const noexcept { return _materialIndex; }

    // Editor data.
    void SetRenderers(std::vector<Engine::Handle<Engine::Renderer>> renderers) { _renderers = std::move(renderers); }
    const std::vector<Engine::Handle<Engine::Material>>& RandomStartMaterial() const noexcept { return _randomStartMaterial; }
    void SetRandomStartMaterial(std::vector<Engine::Handle<Engine::Material>> materials) { _randomStartMaterial = std::move(materials); }
    bool RandomizeStartEmissionColor() const noexcept { return _randomizeStartEmissionColor; }
    void SetRandomizeStartEmissionColor(bool value) noexcept { _randomizeStartEmissionColor = value; }
    Engine::Color FirstRandomStartEmissionColor() const noexcept { return _firstRandomStartEmissionColor; }
    void SetFirstRandomStartEmissionColor(Engine::Color color) noexcept { _firstRandomStartEmissionColor = color; }
    Engine::Color SecondRandomStartEmissionColor() const noexcept { return _secondRandomStartEmissionColor; }
    void SetSecondRandomStartEmissionColor(Engine::Color color) noexcept { _secondRandomStartEmissionColor = color; }
    Verrin::Common::Range RandomEmissionIntensity() const noexcept { return _randomEmissionIntensity; }
    void SetRandomEmissionIntensity(Verrin::Common::Range range) noexcept { _randomEmissionIntensity = range; }
    void SetMaterialIndex(int index) noexcept { _materialIndex = index; }
    CombineMaterialsToSingleInstance* DependencyToAnother() const noexcept { return _dependencyToAnother.Get(); }
    void SetDependencyToAnother(CombineMaterialsToSingleInstance* other) noexcept { _dependencyToAnother = other; }

    void Start() override;
    void OnDestroy() override;

private:
    bool ChooseSharedMaterial();
    static void PutInto(Engine::Renderer& renderer, Engine::Material* material, int index);

    std::vector<Engine::Handle<Engine::Renderer>> _renderers;
    std::vector<Engine::Handle<Engine::Material>> _randomStartMaterial;
    bool _randomizeStartEmissionColor = false;
    Engine::Color _firstRandomStartEmissionColor{};
    Engine::Color _secondRandomStartEmissionColor{};
    Verrin::Common::Range _randomEmissionIntensity{1.0f, 1.0f};
    int _materialIndex = 0;
    Engine::Handle<CombineMaterialsToSingleInstance> _dependencyToAnother;
    Engine::Handle<Engine::Material> _sharedMaterial;
    Engine::Color _startColor{};
    Engine::Color _emissionStartColor{};
};

} // namespace WildWeave
