/*
 * Turns one component's tint and brightness floors into values that shaders read globally. Field
 * setters store first and then go through Edited, which pushes the whole set once the component is
 * awake; Awake pushes it for the first time and OnDestroy restores the neutral values. The static
 * setters write straight to the globals and leave the component's fields alone, so the next Apply
 * overwrites what they wrote.
 */
#include "packages/rendering/BakedLightModifier.h"

#include <algorithm>

#include "engine/render/Shader.h"
#include "engine/scene/RuntimeInitialize.h"
#include "packages/scene/platforms/PlatformSpecificObject.h"

namespace Verrin::Rendering {

namespace {
constexpr Engine::Color White{1.0f, 1.0f, 1.0f, 1.0f};

// Keeps 0 and 1 where they are and pushes values between them down: 0.5 becomes 0.03125.
float Fifth(float value) { return value * value * value * value * value; }
float Unit(float value) { return std::clamp(value, 0.0f, 1.0f); }

void ResetGlobals() {
    BakedLightModifier::SetColor(White);
    BakedLightModifier::SetMinBrightness(0.0f, 0.0f, 0.0f);
}
} // namespace

void BakedLightModifier::SetColor(Engine::Color color) {
    static const int id = Engine::Shader::PropertyToID("_BakedLightMultiplier");
    Engine::Shader::SetGlobalColor(id, color);
}

// Does not clamp, unlike the field setters: a direct call with 2 would send 32 to the shader. Each
// property id is looked up on the first call and then reused.
void BakedLightModifier::SetMinBrightness(float minBrightness, float minBrightnessSpecular, float minBrightnessFinal) {
    static const int minId = Engine::Shader::PropertyToID("_MinBrightness");
    static const int specularId = Engine::Shader::PropertyToID("_MinBrightnessSpecular");
    static const int finalId = Engine::Shader::PropertyToID("_MinBrightnessFinal");
    Engine::Shader::SetGlobalFloat(minId, Fifth(minBrightness));
    Engine::Shader::SetGlobalFloat(specularId, Fifth(minBrightnessSpecular));
    Engine::Shader::SetGlobalFloat(finalId, Fifth(minBrightnessFinal));
}

void BakedLightModifier::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::BeforeSceneLoad, "Verrin.Rendering.BakedLightModifier", &ResetGlobals);
}

Engine::Color BakedLightModifier::TintFor(WildWeave::Platform platform) const {
    Engine::Color tint = _color;
    if (_platformSpecificColors.ShouldOverride())
        for (const PlatformSpecificColor& entry : _platformSpecificColors.Value())
            if (entry._platformMask.Includes(platform)) tint = entry._color;
    return tint;
}

void BakedLightModifier::SetColorField(Engine::Color color) {
    _color = color;
    Edited();
}

void BakedLightModifier::SetPlatformSpecificColors(Common::OverrideProperty<std::vector<PlatformSpecificColor>> colors) {
    _platformSpecificColors = std::move(colors);
    Edited();
}

void BakedLightModifier::SetMinBrightnessFields(float minBrightness, float minBrightnessSpecular, float minBrightnessFinal) {
    _minBrightness = Unit(minBrightness);
    _minBrightnessSpecular = Unit(minBrightnessSpecular);
    _minBrightnessFinal = Unit(minBrightnessFinal);
    Edited();
}

// The single-value setters pass the other two stored terms back in. Those are already within 0 ..
// 1, so clamping them again changes nothing.
void BakedLightModifier::SetMinBrightnessField(float value) { SetMinBrightnessFields(value, _minBrightnessSpecular, _minBrightnessFinal); }
void BakedLightModifier::SetMinBrightnessSpecularField(float value) { SetMinBrightnessFields(_minBrightness, value, _minBrightnessFinal); }
void BakedLightModifier::SetMinBrightnessFinalField(float value) { SetMinBrightnessFields(_minBrightness, _minBrightnessSpecular, value); }

void BakedLightModifier::Awake() {
    _awake = true;
    Apply();
}

void BakedLightModifier::OnDestroy() {
    // Cleared so that a setter called after this point stores its value without touching the
    // globals again.
    _awake = false;
    ResetGlobals();
}

void BakedLightModifier::Apply() const {
    SetColor(TintFor(WildWeave::PlatformSpecificObject::CurrentPlatform()));
    SetMinBrightness(_minBrightness, _minBrightnessSpecular, _minBrightnessFinal);
}

// Before Awake a change is only stored, so loading a component's data does not disturb the
// globals.
void BakedLightModifier::Edited() const {
    if (_awake) Apply();
}

} // namespace Verrin::Rendering
