#pragma once
// The shield's own life; a component of the shield template, beside WildWeaveShieldHit.
//
// Spawned, it waits frame by frame until the spell has given it a hand (HandEntity and CurrentHand),
// then comes up: it moves onto the hand (the settings' PositionalVector in the hand's frame, turned to
// look along the hand's up axis and tilted RotationalAngle degrees about its right axis), plays the
// cast sound, spawns its start particles (gone after 3 s of real time), fades its "_HighlightColor"
// in and scales its renderer from 1 % up to its start scale times the user's scale over FadeDuration,
// and plays the shield haptics on the hand. It stays until the hand lets go of its grab input (the
// stop sound) or the shield entity is killed (the break sound), and then goes once: the dissolve
// effect in the colour of the shield's health, the hand's in-use mark released under the owner key
// the spell marked it with, the shield haptics again, a fade out over FadeDuration seconds of game
// time and the shield entity destroyed. A break ends the wait for the release too, so nothing of
// the ending runs twice. A reused pooled copy starts again from the wait.
//
// The spell hands over the grab input and the rig with the hand (the template is spawned, not
// injected). Main thread only; the sequences stop with the object.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/shield/WildWeaveShieldHit.h"
#include "game/magic/shield/WildWeaveShieldSettings.h"
#include "packages/common/assets/Prefab.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/ObjectKey.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/input/actions/InputSource.h"
#include "packages/scene/user/IUserInfo.h"

namespace Engine {
class Material;
class Renderer;
}

namespace WildWeave {

class WildWeaveSpectralShield : public Engine::SceneComponent, public Verrin::Common::ISpawnable {
public:
    static constexpr const char* HighlightColorProperty = "_HighlightColor";
    static constexpr float StartParticlesLifetime = 3.0f;
    static constexpr float DissolveLifetime = 5.0f;
    static constexpr float StartScaleFraction = 0.01f;

    WildWeaveSpectralShield();

    // Editor data a template copy takes over.
    static void CopyFields(const WildWeaveSpectralShield& from, WildWeaveSpectralShield& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;

    // Editor data.
    void SetSettings(WildWeaveShieldSettings* settings) { _settings = settings; }
    void SetStartParticles(Verrin::Common::Prefab prefab) { _startParticles = std::move(prefab); }
    void SetShieldHit(WildWeaveShieldHit* hit);

    // Set by the spell.
    void SetCurrentHand(Verrin::Input::InputSource hand) noexcept { _currentHand = hand; }
    void SetHandEntity(Verrin::Entities::Entity hand) noexcept { _handEntity = hand; }
    // The key under which the hand's in-use mark was requested, released when the shield goes.
    void SetHandInUseOwner(Verrin::Entities::ObjectKey owner) { _handInUseOwner = std::move(owner); }
    void SetServices(std::shared_ptr<Verrin::Input::IInputAction_Boolean> grabAction,
                     std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) {
        _grabAction = std::move(grabAction);
        _userInfo = std::move(userInfo);
    }

    bool ShieldActive() const noexcept { return _shieldActive; }
    // True from the start of the ending on.
    bool IsDisabling() const noexcept { return _disabling; }
    Verrin::Input::InputSource CurrentHand() const noexcept { return _currentHand; }
    Verrin::Entities::Entity HandEntity() const noexcept { return _handEntity; }

    void OnSpawned(bool firstSpawn) override;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterShieldFieldTables(); // the stored fields' table
    Engine::Routine DelayedStartShield();
    Engine::Routine Shield();
    Engine::Routine ShieldDisable();
    void SetShieldSettings();
    void OnShieldStop();
    void OnShieldBreakEvent();
    void WildWeaveShieldHitOnShieldHitEvent();
    // Starts the ending unless it has started.
    void BeginDisable();
    bool IsGrabHeld() const;
    float UserScale() const;
    void PlayHaptics(Verrin::Input::IHapticAction* haptics) const;
    void PlayAtShield(Verrin::Audio::AudioAsset* audio) const;
    Engine::Material* ShieldMaterial() const;

    Engine::Handle<WildWeaveShieldSettings> _settings;
    Verrin::Common::Prefab _startParticles;
    bool _shieldActive = false;
    bool _disabling = false;
    Engine::Color _startColor;
    Engine::Handle<Engine::Renderer> _shieldRenderer;
    Engine::Vector3 _startScale = Engine::Vector3::one();
    Verrin::Input::InputSource _currentHand = Verrin::Input::InputSource::None;
    Verrin::Entities::Entity _handEntity;
    Verrin::Entities::ObjectKey _handInUseOwner;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _grabAction;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::Handle<WildWeaveShieldHit> _shieldHit;
    Engine::Handle<WildWeaveShieldHit> _subscribedHit;
    Verrin::Entities::Entity _entity;
    Engine::Routine _shieldRoutine;
};

} // namespace WildWeave
