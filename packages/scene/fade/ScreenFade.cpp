/*
 * Runs a timed opacity fade in Update and shows it once the camera has rendered. Fade and
 * SetFadeAmount only set fields; Update advances the timer and computes the alpha, and either
 * OnCameraRendered or the raw image shows VisibleAlpha. The enabled instances, the found material
 * and the log-once flag sit in engine state shared by all fades. A held amount masks a running
 * fade without stopping its timer.
 */
#include "packages/scene/fade/ScreenFade.h"

#include <algorithm>

#include "engine/camera/GL.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/math/Mathf.h"
#include "engine/scene/ComponentRemap.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "packages/common/assets/AssetRegistry.h"

namespace {
struct ScreenFadeState {
    std::vector<Engine::Handle<ScreenFade>> instances; // in order of enabling
    Engine::Handle<Engine::Material> fadeMaterial;
    // Shared by all fades, so a missing material is reported once rather than per frame and
    // camera.
    bool missingMaterialLogged = false;
};

ScreenFadeState& Fades() { return Engine::EngineState::Get<ScreenFadeState>(Engine::TeardownRank::LiveObjects); }

void RegisterCopy() {
    // The static initialiser runs once however many fades are constructed; the comma expression
    // supplies the bool it needs.
    static const bool registered = (Engine::ComponentTypes::Register<ScreenFade>(&ScreenFade::CopyFields), true);
    (void)registered;
}
} // namespace

ScreenFade::ScreenFade() { RegisterCopy(); }

const std::vector<Engine::Handle<ScreenFade>>& ScreenFade::Instances() { return Fades().instances; }

// Fade progress, the held amount and the camera subscription are left out on purpose of this copy
// step: they belong to the running instance.
void ScreenFade::CopyFields(const ScreenFade& from, ScreenFade& to) { to._uiRawImage = from._uiRawImage; }

// CopyFields leaves the handle on the source's image; the remap swaps it for the counterpart in
// the clone while the override flag stays as it was.
void ScreenFade::OnAfterClone(const Engine::ComponentRemap& remap) {
    const Engine::Handle<Engine::RawImage> image(remap.Map(_uiRawImage.Value().Get()));
    _uiRawImage = Verrin::Common::OverrideProperty<Engine::Handle<Engine::RawImage>>(image, _uiRawImage.ShouldOverride());
}

// Replaces a running fade instead of queueing after it. CurrentAlpha keeps its old value until the
// next Update.
void ScreenFade::Fade(float duration, float from, float to) {
    WW_ASSERT_MAIN_THREAD("ScreenFade::Fade");
    _forceFade = false;
    _isFading = true;
    _fadeTimer = 0.0f;
    _totalFadeTime = duration;
    _startingAlpha = from;
    _targetAlpha = to;
}

void ScreenFade::SetFadeAmount(float amount) {
    WW_ASSERT_MAIN_THREAD("ScreenFade::SetFadeAmount");
    _forcedValue = amount;
    _forceFade = true;
}

void ScreenFade::FadeIn(float duration, float from, float to) {
    WW_ASSERT_MAIN_THREAD("ScreenFade::FadeIn");
    for (const Engine::Handle<ScreenFade>& fade : Fades().instances)
        if (ScreenFade* f = fade.Get()) f->Fade(duration, from, to);
}

void ScreenFade::FadeOut(float duration, float from, float to) {
    WW_ASSERT_MAIN_THREAD("ScreenFade::FadeOut");
    FadeIn(duration, from, to);
}

void ScreenFade::SetFadeValue(float value) {
    WW_ASSERT_MAIN_THREAD("ScreenFade::SetFadeValue");
    for (const Engine::Handle<ScreenFade>& fade : Fades().instances)
        if (ScreenFade* f = fade.Get()) f->SetFadeAmount(value);
}

void ScreenFade::OnEnable() {
    // Entries of fades released without a disable (an engine reset) are dropped here.
    std::vector<Engine::Handle<ScreenFade>>& instances = Fades().instances;
    std::erase_if(instances, [](const Engine::Handle<ScreenFade>& h) { return h.Get() == nullptr; });
    instances.emplace_back(this);
    if (Engine::Camera* camera = sceneObject().GetComponent<Engine::Camera>())
        _cameraSubscription = camera->afterRender().Subscribe(
            Engine::Delegate<void(Engine::Camera&)>::From<&ScreenFade::OnCameraRendered>(this));
}

void ScreenFade::OnDisable() {
    // Without this a disabled fade would go on drawing after its camera.
    _cameraSubscription.Reset();
    std::erase_if(Fades().instances, [this](const Engine::Handle<ScreenFade>& h) {
        const ScreenFade* f = h.Get();
        return f == nullptr || f == this;
    });
}

void ScreenFade::Update() {
    // The alpha is computed before the timer advances, so the first frame shows the starting
    // value. For a 1 s fade from 0 to 1 at full steps, the frames show 0, 1/30, 2/30 and so on.
    if (_isFading) {
        // A zero-length fade is at its end at once (the ratio would be 0 / 0).
        const float t = _totalFadeTime > 0.0f ? Engine::Mathf::Clamp01(_fadeTimer / _totalFadeTime) : 1.0f;
        _currentAlpha = _startingAlpha + (_targetAlpha - _startingAlpha) * t;
        _fadeTimer += std::min(Engine::Time::unscaledDeltaTime(), MaxDelta);
        // The end frame jumps to the target. With a duration of 0.05 and frames of 0.02, the third
        // frame interpolates to 80 % but brings the timer to 0.06, so it shows the target instead.
        if (_fadeTimer > _totalFadeTime) {
            _currentAlpha = _targetAlpha;
            _isFading = false;
            _fadeTimer = 0.0f;
            _totalFadeTime = 0.0f;
        }
    }
    // Kept outside the fading branch so that a held amount reaches the image when no fade is
    // running. Only alpha changes; the image keeps its own colour.
    if (_uiRawImage.ShouldOverride()) {
        if (Engine::RawImage* image = _uiRawImage.Value().Get()) {
            Engine::Color color = image->color();
            color.a = VisibleAlpha();
            image->SetColor(color);
        }
    }
}

// A failed search is not cached, so a material registered later is still picked up.
Engine::Material* ScreenFade::FadeMaterial() {
    ScreenFadeState& state = Fades();
    if (Engine::Material* material = state.fadeMaterial.Get()) return material;
    Engine::Material* material = Verrin::Common::AssetRegistry::Find<Engine::Material>(FadeMaterialName);
    if (material != nullptr) {
        state.fadeMaterial = Engine::Handle<Engine::Material>(material);
    } else if (!state.missingMaterialLogged) {
        state.missingMaterialLogged = true;
        Engine::Log::Error("ScreenFade: no material named \"Screen Fade\" in the resources; the fade is not drawn.");
    }
    return material;
}

void ScreenFade::OnCameraRendered(Engine::Camera&) {
    if (_uiRawImage.ShouldOverride()) return;
    // A held amount is drawn even at 0.
    const float opacity = VisibleAlpha();
    if (!_forceFade && opacity <= 0.0f) return;
    Engine::Material* material = FadeMaterial();
    if (material == nullptr) return;
    Engine::GL::SetPass(*material, 0);
    // LoadOrtho replaces the current matrices; the push and pop give them back to whatever is
    // drawn next.
    Engine::GL::PushMatrix();
    Engine::GL::LoadOrtho();
    Engine::GL::Begin(Engine::GLMode::Triangles);
    Engine::GL::Color(Engine::Color(0.0f, 0.0f, 0.0f, opacity));
    // In the unit square of LoadOrtho the long edge runs along x + y = 3, while the far corner (1,
    // 1) sums to only 2, so one triangle covers the whole view.
    Engine::GL::Vertex3(0.0f, 0.0f, 0.0f);
    Engine::GL::Vertex3(0.0f, 3.0f, 0.0f);
    Engine::GL::Vertex3(3.0f, 0.0f, 0.0f);
    Engine::GL::End();
    Engine::GL::PopMatrix();
}
