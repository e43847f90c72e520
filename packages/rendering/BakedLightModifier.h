#pragma once
// The baked-light tint and minimum brightness, as shader globals ("_BakedLightMultiplier",
// "_MinBrightness", "_MinBrightnessSpecular", "_MinBrightnessFinal"). The values are global: the last
// component to wake, be edited or be destroyed wins, and the dungeon level set-up also tints through
// SetColor. Before the first scene loads and when a component is destroyed the globals go back to white
// and no minimum. Main thread only.
#include <vector>

#include "engine/math/Color.h"
#include "engine/scene/SceneComponent.h"
#include "packages/modifiable/OverrideProperty.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::Rendering {

struct PlatformSpecificColor {
    Engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    WildWeave::PlatformMask _platformMask;
};

class BakedLightModifier : public Engine::SceneComponent {
public:
    static void SetColor(Engine::Color color);
    // Each term is raised to the fifth power, so the shaders get a gentle curve near zero.
    static void SetMinBrightness(float minBrightness, float minBrightnessSpecular, float minBrightnessFinal);
    // Puts the globals at their neutral values before the first scene (the runner calls this once).
    static void RegisterLoadTimeHooks();

    // The tint this component applies on the given platform: `_color`, or the last listed colour whose
    // mask includes the platform while the override is on.
    Engine::Color TintFor(WildWeave::Platform platform) const;

    // Editor data; a change applies at once once the component is awake. Brightness terms are kept
    // within 0 .. 1.
    Engine::Color Color() const noexcept { return _color; }
    void SetColorField(Engine::Color color);
    const Common::OverrideProperty<std::vector<PlatformSpecificColor>>& PlatformSpecificColors() const noexcept {
        return _platformSpecificColors;
    }
    void SetPlatformSpecificColors(Common::OverrideProperty<std::vector<PlatformSpecificColor>> colors);
    float MinBrightness() const noexcept { return _minBrightness; }
    float MinBrightnessSpecular() const noexcept { return _minBrightnessSpecular; }
    float MinBrightnessFinal() const noexcept { return _minBrightnessFinal; }
    void SetMinBrightnessFields(float minBrightness, float minBrightnessSpecular, float minBrightnessFinal);
    void SetMinBrightnessField(float value);
    void SetMinBrightnessSpecularField(float value);
    void SetMinBrightnessFinalField(float value);

    void Awake() override;
    void OnDestroy() override;

private:
    void Apply() const;
    void Edited() const;

    Engine::Color _color{1.0f, 1.0f, 1.0f, 1.0f};
    Common::OverrideProperty<std::vector<PlatformSpecificColor>> _platformSpecificColors;
    float _minBrightness = 0.0f;
    float _minBrightnessSpecular = 0.0f;
    float _minBrightnessFinal = 0.0f;
    bool _awake = false;
};

} // namespace Verrin::Rendering
