#pragma once
// The courtyard well: a crank (PhysicalCrankGrabProcessor) winds a rope of jointed parts that lowers
// and raises the bucket, and a list of story conditions drives the man in the well.
//
// Its crank turns nothing until the loose valve snaps on (ValveStickEntityEvent on the well's entity):
// then the fixed valve shows, the clang and the attach effect play, and turning gives feedback: a clang
// and _edgeHitHaptic on entering 10 degrees of either end of the crank's range (at most once per
// _edgeHitMaxTimer, each entry restarting the window), _turnHaptic on the turning hand scaled by the turn,
// the crank's loop at the ends and a click every _valueToPlayAudio degrees between them (a random
// _desktopValueToPlayAudio on the flat screen, the first turning frame clicking at once), and dust until
// the particles' budget _maxEmissionParticles is spent.
//
// Each frame the rope parts stretch along their local Y to 1 + t (_ropeMaxScale - 1), t the crank's
// position over its range's maximum, and the line follows the chain's joints. A chain joint that
// breaks leaves the well broken for good: the line draws the rest, the rope stretches no more and the
// story stops. While not broken and the story's feature (_featureType) is free on the world entity,
// every valid condition runs in list order, stopping the reactions of the one that ran before; a
// reservation of the feature stops them too.
//
// BucketFullyExtended and WellGuyFinished are set only by editor calls; the well's voice
// (TriggerTheWellMan) reads WellGuyFinished and stays silent once it is true. Main thread only.
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Joint.h"
#include "engine/render/LineRenderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/concepts/features/FeatureType.h"
#include "game/courtyard/well/PhysicalCrankGrabProcessor.h"
#include "game/courtyard/well/WellEvents.h"
#include "game/courtyard/well/WellStory.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/haptics/HapticActionSO.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class WellFunctionality : public Engine::SceneComponent,
                          public Verrin::Common::IGetComponentAttributeContainer,
                          public Engine::IInjectableComponent {
public:
    WellFunctionality();
    ~WellFunctionality() override;
    static void CopyFields(const WellFunctionality& from, WellFunctionality& to);

    // Finds the well's entity on its own object.
    void Run() override;
    void InjectMembers(Engine::DI::Injector& in) override;

    bool BucketFullyExtended() const noexcept { return _bucketFullyExtended; }
    void SetBucketFullyExtended(bool value) noexcept { _bucketFullyExtended = value; }
    bool WellGuyFinished() const noexcept { return _wellGuyFinished; }
    void SetWellGuyFinished(bool value) noexcept { _wellGuyFinished = value; }

    bool CanRotate() const noexcept { return _canRotate; }
    bool IsBroken() const noexcept { return _isBroken; }
    bool EdgeReached() const noexcept { return _edgeReached; }
    bool CanEmit() const noexcept { return _canEmit; }
    const std::shared_ptr<Well::Condition>& RunningCondition() const noexcept { return _runningCondition; }
    // The chain the line draws: the editor's joints, or what is left of them once one broke.
    const std::vector<Engine::Handle<Engine::Joint>>& Joints() const noexcept { return _joints; }

    // Editor data. General:
    Engine::Handle<Engine::Collider> _machineCollider;
    Engine::Handle<Engine::Collider> _crankCollider;
    Engine::Handle<Engine::Collider> _bucketHandleCollider;
    std::vector<Engine::Handle<Engine::Collider>> _ropeColliders;
    // Crank attaching:
    Engine::Handle<Engine::ParticleSystem> _attachEffect;
    // Rope:
    std::vector<Engine::Handle<Engine::Joint>> _ropeParts;
    std::vector<Engine::Handle<Engine::Joint>> _joints;
    Engine::Handle<Engine::LineRenderer> _ropeLineRenderer;
    // Turning handle:
    Engine::Handle<PhysicalCrankGrabProcessor> _physicalCrankGrabProcessor;
    Engine::Handle<Engine::Transform> _valve;
    Engine::Handle<Engine::AudioSource> _crankAudioSource;
    Engine::Handle<Engine::ParticleSystem> _crankingParticles;
    float _maxEmissionParticles = 500.0f;
    float _ropeMaxScale = 37.8185f;
    float _edgeHitMaxTimer = 0.5f;
    Engine::Handle<Verrin::Input::HapticActionSO> _turnHaptic;
    Engine::Handle<Verrin::Audio::AudioAsset> _metalClangAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _edgeHitAudio;
    Engine::Handle<Verrin::Audio::AudioAsset> _degreeHitAudio;
    float _valueToPlayAudio = 180.0f;
    Verrin::Common::Range _desktopValueToPlayAudio{85.0f, 105.0f};
    Verrin::Common::Range _volumeRange{0.0f, 0.65f};
    Verrin::Common::Range _pitchRange{0.8f, 1.0f};
    Engine::Handle<Verrin::Input::HapticActionSO> _edgeHitHaptic;
    // Well guy event:
    Engine::Handle<FeatureType> _featureType;
    std::vector<std::shared_ptr<Well::Condition>> _conditions;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

private:
    void OnValveStick(ValveStickEntityEvent& entityEvent);
    void OnFeatureReservationChanged(Verrin::Entities::Entity entity, const FeatureType* featureType, bool isReserved,
                                     FeatureReservation* reservation);
    bool IsFeatureReserved() const;
    bool IsVR() const;
    void RunConditions();
    void InitializeLine();
    void StretchRope(float degree);
    void UpdateLine();
    void EdgeHit(float degree);
    void RotationHaptics(float angle);
    void RotationAudio(float angle);
    void RotationEffects(float angle);

    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    bool _bucketFullyExtended = false;
    bool _wellGuyFinished = false;
    bool _canRotate = false;
    bool _edgeReached = false;
    bool _canEmit = true;
    bool _isBroken = false;
    bool _hasPlayedFirstDegreeHitAudio = false;
    float _edgeLastHit = 0.0f;
    float _totalRotationForParticles = 0.0f;
    float _rotationValueAudio = 0.0f;
    std::vector<Engine::Vector3> _originalAnchors;
    Verrin::Input::InputSource _inputSource = Verrin::Input::InputSource::None;
    std::shared_ptr<Well::Condition> _runningCondition;
    Verrin::Entities::Entity _implementedEntity;
    Engine::Handle<FeatureType> _subscribedFeature;
};

} // namespace WildWeave
