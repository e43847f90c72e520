#pragma once
// The fade drawn over one camera: after the camera on its object renders, one black triangle covering
// the view at the current opacity, with the first pass of the "Screen Fade" material. With the raw-image
// override set it tints that image's alpha instead and draws nothing. Fades run in unscaled time, by at
// most MaxDelta per frame, so a long frame (a scene load) does not skip the fade.
//
// The static operations reach every enabled ScreenFade, in order of enabling. A copy keeps the raw-image
// override (pointed at its own tree's image). Main thread only.
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/RawImage.h"
#include "engine/scene/SceneComponent.h"
#include "packages/modifiable/OverrideProperty.h"
#include "packages/scene/fade/IScreenFade.h"

class ScreenFade : public Engine::SceneComponent, public Verrin::Scene::IScreenFade {
public:
    static constexpr float MaxDelta = 1.0f / 30.0f;
    static constexpr const char* FadeMaterialName = "Screen Fade";

    ScreenFade();
    static void CopyFields(const ScreenFade& from, ScreenFade& to);

    void Fade(float duration, float from, float to) override;
    void SetFadeAmount(float amount) override;

    // Both start the fade from `from` to `to` on every enabled fade; the caller gives the direction.
    static void FadeIn(float duration, float from, float to);
    static void FadeOut(float duration, float from, float to);
    static void SetFadeValue(float value);

    void SetUIRawImage(Verrin::Common::OverrideProperty<Engine::Handle<Engine::RawImage>> image) {
        _uiRawImage = std::move(image);
    }

    float CurrentAlpha() const noexcept { return _currentAlpha; }
    bool IsFading() const noexcept { return _isFading; }
    // The opacity the view shows: the held amount when one is held, else the fade's.
    float VisibleAlpha() const noexcept { return _forceFade ? _forcedValue : _currentAlpha; }

    // The enabled fades, in order of enabling (destroyed ones read null).
    static const std::vector<Engine::Handle<ScreenFade>>& Instances();

protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

private:
    void OnCameraRendered(Engine::Camera& camera);
    static Engine::Material* FadeMaterial();

    float _startingAlpha = 0.0f;
    float _targetAlpha = 0.0f;
    float _currentAlpha = 0.0f;
    bool _isFading = false;
    float _totalFadeTime = 0.0f;
    float _fadeTimer = 0.0f;
    bool _forceFade = false;
    float _forcedValue = 0.0f;
    Verrin::Common::OverrideProperty<Engine::Handle<Engine::RawImage>> _uiRawImage;
    Engine::Subscription _cameraSubscription;
};
