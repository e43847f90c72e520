#pragma once
// Shaken while the scavenger hunt's next clue is ShakeBonewick, the skull complains, and shaken long
// enough it coughs up the cabinet key, which flies out of its mouth and reveals the next clue, Cabinet.
// A scene component on the skull's object, beside its Skull, Grabbable and entity proxy (all wired at
// creation) and its ObjectShakeDetector; the key is a switched-off child of the skull with a body.
//
// Each frame: outside the shake step every count and flag is reset and nothing else happens. The
// shake's time grows by the scaled frame time unless no shake is in progress. Shaking is the
// detector's in virtual reality and the held interact input's on a flat screen. A pause in the shaking
// longer than _stoppedDuration seconds of game time ends the shake: its time goes back to 0 and the
// skull is cut off; a shorter pause keeps counting. Past _minShakeDurationForAudio the skull says
// _shakenAudio once per shake, past _minShakeDurationForKey _coughUpKeyAudio (both uninterruptible,
// cutting off what it was saying), and _enableKeyDelay unscaled seconds later the key drops: the
// skull's colliders ignore the key's for 0.1 s of game time, the key is switched on, detached, and
// pushed out along its backward axis at _keyEjectionForce m/s; the hunt's achievement unlocks a second
// later and the next clue becomes Cabinet, so the key comes out once.
//
// On a flat screen the skull held by the player's hand offers the custom interaction "Shake"
// (priority 11) on the injected interaction handler while the clue is ShakeBonewick; holding its
// input shakes the skull, releasing it stops the shake at once. Main thread only.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/RigidBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/scavenger/ScavengerManager.h"
#include "game/skull/Skull.h"
#include "game/skull/shake/ObjectShakeDetector.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/timing/DelayedInvoke.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/input/actions/IInputAction_Boolean.h"
#include "packages/interaction-indirect/IIndirectInteraction.h"
#include "packages/interaction-indirect/IIndirectInteractionHandler.h"
#include "packages/interaction/interactables/Grabbable.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class BonewickShakeBehavior final : public Verrin::Common::WiredComponent<BonewickShakeBehavior>,
                                    public Engine::IInjectableComponent {
public:
    static constexpr int InteractionPriority = 11;
    static constexpr const char* InteractionLabel = "Shake";
    static constexpr float AchievementDelay = 1.0f;
    static constexpr float KeyCollisionGrace = 0.1f;

    // The flat screen's "Shake": a custom interaction on the held skull, held to shake it.
    class BonewickShakeInteraction final : public Verrin::Interaction::Indirect::IIndirectInteraction {
    public:
        BonewickShakeInteraction(BonewickShakeBehavior& owner, std::shared_ptr<Verrin::Input::IInputAction_Boolean> inputAction)
            : _bonewickShakeBehavior(&owner), _inputAction(std::move(inputAction)) {}

        Verrin::Input::IInputAction_Boolean* InputAction() const override { return _inputAction.get(); }
        Verrin::Interaction::Indirect::IndirectInteractionSelectionType InteractionSelectionType() const override {
            return Verrin::Interaction::Indirect::IndirectInteractionSelectionType::Custom;
        }
        bool TryGetCustomSelectedEntity(Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler,
                                        Verrin::Entities::Entity& targetEntity, std::string& label) override;
        // Not a reach interaction: NotImplementedException.
        bool IsValidForReachSelection(Verrin::Entities::Entity targetEntity,
                                      Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler, Engine::Ray ray,
                                      std::string& label) override;
        void StartInteraction(Verrin::Entities::Entity targetEntity,
                              Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler,
                              Verrin::Interaction::Indirect::InteractionInputStartType startType,
                              Verrin::Interaction::Indirect::InteractionInputType& inputType) override;
        void StopInteraction(Verrin::Entities::Entity targetEntity,
                             Verrin::Interaction::Indirect::IIndirectInteractionHandler& handler,
                             Verrin::Interaction::Indirect::InteractionStopReason& reason) override;

    private:
        // The owner withdraws and drops its interaction as the grab ends or it is disabled; a call after
        // the owner is gone does nothing.
        Engine::Handle<BonewickShakeBehavior> _bonewickShakeBehavior;
        std::shared_ptr<Verrin::Input::IInputAction_Boolean> _inputAction;
    };

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&BonewickShakeBehavior::_entity),
                                          Verrin::Common::GetComponentAttribute(&BonewickShakeBehavior::_grabbable),
                                          Verrin::Common::GetComponentAttribute(&BonewickShakeBehavior::_skull),
                                          Verrin::Common::GetComponentAttribute(&BonewickShakeBehavior::_shakeDetector));
    }

    BonewickShakeBehavior();
    static void CopyFields(const BonewickShakeBehavior& from, BonewickShakeBehavior& to);
    void OnAfterClone(const Engine::ComponentRemap& remap) override;
    void InjectMembers(Engine::DI::Injector& in) override;

    Engine::Handle<Verrin::Audio::AudioAsset> _shakenAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _coughUpKeyAudio;
    float _minShakeDurationForAudio = 0.5f;
    float _minShakeDurationForKey = 3.0f;
    float _stoppedDuration = 0.3f;
    Engine::Handle<Engine::RigidBody> _key;
    float _enableKeyDelay = 0.5f;
    float _keyEjectionForce = 2.0f;

    float timeShaken() const noexcept { return _timeShaken; }
    bool hasStopped() const noexcept { return _hasStopped; }
    bool isCoughingUpKey() const noexcept { return _isCoughingUpKey; }
    bool desktopShaking() const noexcept { return _desktopShaking; }
    // The flat-screen interaction while a flat-screen hand holds the skull, else null.
    BonewickShakeInteraction* shakeInteraction() const noexcept { return _bonewickShakeInteraction.get(); }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    bool IsShakeStep() const;
    bool IsShaking() const;
    void ResetShake();
    void Say(Verrin::Audio::AudioAsset* line);
    void DropKey();
    void OnStartGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                     Verrin::Interaction::Handlers::IGrabHandler& handler);
    void OnStopGrab(Verrin::Interaction::Interactables::IGrabbable& grabbable,
                    Verrin::Interaction::Handlers::IGrabHandler& handler);
    void EndDesktopGrab();

    float _timeShaken = 0.0f;
    float _timeWhenStopped = 0.0f;
    bool _isStopping = false;
    bool _hasStopped = true;
    bool _isCoughingUpKey = false;
    bool _shakeAudioActive = false;
    bool _desktopShaking = false;
    bool _subscribed = false;

    Verrin::Entities::Entity _entity;
    Engine::Handle<Verrin::Interaction::Interactables::Grabbable> _grabbable;
    Engine::Handle<Skull> _skull;
    Engine::Handle<ObjectShakeDetector> _shakeDetector;
    std::shared_ptr<Verrin::Interaction::Indirect::IIndirectInteractionHandler> _indirectInteractionHandler;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _interactAction;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    std::shared_ptr<Scavenger_Update::ScavengerManager> _scavengerManager;
    std::unique_ptr<BonewickShakeInteraction> _bonewickShakeInteraction;
    Verrin::Common::DelayedInvoke _dropKey;
};

} // namespace WildWeave
