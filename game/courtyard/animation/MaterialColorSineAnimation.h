#pragma once
// Pulses a colour property of its object's renderer: c = sin(t * Frequency * 2pi) * 0.5 + 0.5, with t the
// time since the scene loaded, and the property set to Color * c (alpha too) through the renderer's
// property block. All instances are driven from one per-frame hook (the coroutine host's update, hooked
// by RegisterLoadTimeHooks after the first scene has loaded) with one shared block, and only while they
// are enabled and their renderer is visible: an instance joins the set when enabled with a visible
// renderer or when the renderer becomes visible, and leaves it when disabled or when the renderer
// becomes invisible. Without a renderer it never joins. Main thread only.
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Renderer.h"
#include "packages/common/wiring/WiredComponent.h"

namespace WildWeave {

class MaterialColorSineAnimation final : public Verrin::Common::WiredComponent<MaterialColorSineAnimation> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&MaterialColorSineAnimation::_renderer));
    }

    MaterialColorSineAnimation();

    // Hooks the shared per-frame update after the first scene has loaded.
    static void RegisterLoadTimeHooks();
    // The per-frame update of every animated instance; the hook calls it.
    static void UpdateAll();
    // Whether this instance is animated now.
    bool IsAnimated() const;

    float Frequency() const noexcept { return _frequency; }
    void SetFrequency(float value) noexcept { _frequency = value; }
    Engine::Color Color() const noexcept { return _color; }
    void SetColor(Engine::Color value) noexcept { _color = value; }
    Engine::Renderer* renderer() const noexcept { return _renderer.Get(); }

    // Editor data.
    std::string _colorPropertyName = "_EmissionColor";

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void OnBecameVisible() override;
    void OnBecameInvisible() override;

private:
    void Join();
    void Leave();

    Engine::Handle<Engine::Renderer> _renderer;
    float _frequency = 1.0f;
    Engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    int _nameID = 0;
};

} // namespace WildWeave
