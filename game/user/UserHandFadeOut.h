#pragma once
// Fades a user hand out while its entity carries IsHiddenComponent and back in when it goes: the
// opacity moves towards its target at one full fade per _fadeDuration of unscaled time, the material
// switches between its opaque and transparent set-up as needed, and the renderer is off while the hand
// is fully faded. A hidden hand does not collide; its colliders come back _collidersDisabledDuration
// seconds of real time (pauses included) after it is shown again, unless it is hidden again first. On
// the _transparencyPlatforms the hand is always drawn transparent. The pending collider comeback is
// cancelled when the component is destroyed. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/concepts/components/HandMarkerComponents.h"
#include "game/entities/HandEntity.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/interaction/hand/HandColliders.h"
#include "packages/scene/platforms/Platform.h"

namespace Verrin::WildWeave::User {

class UserHandFadeOut : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* DepthOnlyPass = "DepthOnly";
    static constexpr int TransparentRenderQueue = 3000;

    void InjectMembers(Engine::DI::Injector& in) override { in(_handEntity); }
    // The hand's parts, found on the hand by its installer.
    void SetReferences(Interaction::Hand::HandColliders* handColliders, Engine::Renderer* handRenderer,
                       ::WildWeave::HandEntity handEntity) {
        _handColliders = handColliders;
        _handRenderer = handRenderer;
        _handEntity = handEntity;
    }

    void Show() { _targetAlpha = 1.0f; }
    void Hide() { _targetAlpha = 0.0f; }

    float CurrentAlpha() const noexcept { return _currentAlpha; }
    float TargetAlpha() const noexcept { return _targetAlpha; }
    bool IsTransparent() const noexcept { return _isTransparent; }

    float _fadeDuration = 0.15f;
    float _collidersDisabledDuration = 0.3f;
    Verrin::WildWeave::PlatformMask _transparencyPlatforms;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;
    void Update() override;

private:
    void OnHidden();
    void OnShown();
    void SetTransparent(bool transparent);
    Engine::Material* HandMaterial() const;

    static int ColorId();
    static int ZWriteId();
    static int SrcBlendId();
    static int DstBlendId();

    Engine::Handle<Interaction::Hand::HandColliders> _handColliders;
    Engine::Handle<Engine::Renderer> _handRenderer;
    ::WildWeave::HandEntity _handEntity;
    Common::DelayedInvoke _delayEnableColliders;
    float _currentAlpha = 1.0f;
    float _targetAlpha = 1.0f;
    bool _isTransparent = false;
    int _opaqueRenderQueue = 0;
    bool _shouldAlwaysBeTransparent = false;
    ::Verrin::Entities::Entity _listeningEntity;
};

} // namespace Verrin::WildWeave::User
