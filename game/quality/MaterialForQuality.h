#pragma once
// Material swaps by quality level, on the renderer of the component's own object (found when it wakes
// unless set): the low-quality material at Low, the high-quality one from Medium up.
//
// MaterialForQuality sets the renderer's shared material. MaterialForQualityMultiple rewrites slots of
// the shared-material array, entries in list order (two entries for one slot: the later one wins); an
// entry whose slot the renderer lacks is logged as an error and skipped. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "game/quality/ForQualityBase.h"

namespace Verrin::WildWeave::Quality {

class MaterialForQuality : public ForQualityBase {
public:
    MaterialForQuality() = default;
    MaterialForQuality(const MaterialForQuality&) = default;

    // Editor data.
    Engine::Material* LowQuality() const noexcept { return _lowQuality.Get(); }
    void SetLowQuality(Engine::Material* material) noexcept { _lowQuality = material; }
    Engine::Material* HighQuality() const noexcept { return _highQuality.Get(); }
    void SetHighQuality(Engine::Material* material) noexcept { _highQuality = material; }
    Engine::Renderer* Renderer() const noexcept { return _renderer.Get(); }
    void SetRenderer(Engine::Renderer* renderer) noexcept { _renderer = renderer; }

    void Awake() override;

protected:
    void OnQualityLevelChanged(Rendering::QualityLevel level) override;

private:
    Engine::Handle<Engine::Material> _lowQuality;
    Engine::Handle<Engine::Material> _highQuality;
    Engine::Handle<Engine::Renderer> _renderer;
};

class MaterialForQualityMultiple : public ForQualityBase {
public:
    // One slot of the renderer's material array and its two materials.
    struct Mat {
        Engine::Handle<Engine::Material> _lowQuality;
        Engine::Handle<Engine::Material> _highQuality;
        int32_t _index = 0;
    };

    MaterialForQualityMultiple() = default;
    MaterialForQualityMultiple(const MaterialForQualityMultiple&) = default;

    // Editor data.
    const std::vector<Mat>& Materials() const noexcept { return _materials; }
    void SetMaterials(std::vector<Mat> materials) { _materials = std::move(materials); }
    Engine::Renderer* Renderer() const noexcept { return _renderer.Get(); }
    void SetRenderer(Engine::Renderer* renderer) noexcept { _renderer = renderer; }

    void Awake() override;

protected:
    void OnQualityLevelChanged(Rendering::QualityLevel level) override;

private:
    std::vector<Mat> _materials;
    Engine::Handle<Engine::Renderer> _renderer;
};

} // namespace Verrin::WildWeave::Quality
