/*
 * Runs the well frame by frame. Update lets the story conditions run, checks the chain's joints,
 * stretches the rope by the crank's position and redraws the line; turning feedback follows only
 * once OnValveStick has set _canRotate. EdgeHit has to come before RotationHaptics and
 * RotationAudio, as both read the _edgeReached it sets. _implementedEntity and _subscribedFeature
 * record what OnEnable attached, so that it can be detached once. Reactions reach outside this
 * class, so Update and RunConditions hold a handle to the well and return when it reads null.
 */
#include "game/courtyard/well/WellFunctionality.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Random.h"
#include "engine/di/Injector.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "game/concepts/features/FeatureReservations.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/components/ValueComponentExtensions.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/events/EntityEventListenerDelegateExtensions.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace WildWeave {

using ::Verrin::Entities::Entity;
using ::Verrin::Entities::Events::EntityEventListenerDelegateExtensions;
using Verrin::Input::InputSource;

namespace {

using ChangedHandler = FeatureReservationChangedEventHandler;

float ClampInto(float value, Verrin::Common::Range range) { return Engine::Mathf::Clamp(value, range.min, range.max); }

} // namespace

WellFunctionality::WellFunctionality() {
    static const bool registered =
        (Engine::ComponentTypes::Register<WellFunctionality>(&WellFunctionality::CopyFields), true);
    (void)registered;
}


// After OnDisable both records are empty and this does nothing; otherwise it detaches what is
// still bound to this object.
WellFunctionality::~WellFunctionality() {
    if (!_implementedEntity.IsNull())
        EntityEventListenerDelegateExtensions::Unimplement<&WellFunctionality::OnValveStick>(_implementedEntity, this);
    if (FeatureType* featureType = _subscribedFeature.Get())
        FeatureReservations::UnsubscribeFromFeatureReservationChangedEvent(
            Entity::World, featureType, ChangedHandler::From<&WellFunctionality::OnFeatureReservationChanged>(this));
}

// Copies the editor data and the two story flags. Run state such as the entity, the listener
// records, _canRotate and _isBroken keeps the target's own values. An editor field added to the
// class has to be added here too, or a copy keeps its default.
void WellFunctionality::CopyFields(const WellFunctionality& from, WellFunctionality& to) {
    to._machineCollider = from._machineCollider;
    to._crankCollider = from._crankCollider;
    to._bucketHandleCollider = from._bucketHandleCollider;
    to._ropeColliders = from._ropeColliders;
    to._attachEffect = from._attachEffect;
    to._ropeParts = from._ropeParts;
    to._joints = from._joints;
    to._ropeLineRenderer = from._ropeLineRenderer;
    to._physicalCrankGrabProcessor = from._physicalCrankGrabProcessor;
    to._valve = from._valve;
    to._crankAudioSource = from._crankAudioSource;
    to._crankingParticles = from._crankingParticles;
    to._maxEmissionParticles = from._maxEmissionParticles;
    to._ropeMaxScale = from._ropeMaxScale;
    to._edgeHitMaxTimer = from._edgeHitMaxTimer;
    to._turnHaptic = from._turnHaptic;
    to._metalClangAudio = from._metalClangAudio;
    to._edgeHitAudio = from._edgeHitAudio;
    to._degreeHitAudio = from._degreeHitAudio;
    to._valueToPlayAudio = from._valueToPlayAudio;
    to._desktopValueToPlayAudio = from._desktopValueToPlayAudio;
    to._volumeRange = from._volumeRange;
    to._pitchRange = from._pitchRange;
    to._edgeHitHaptic = from._edgeHitHaptic;
    to._featureType = from._featureType;
    // A copy shares the story's conditions and their state: the well is one of a kind.
    to._conditions = from._conditions;
    to._bucketFullyExtended = from._bucketFullyExtended;
    to._wellGuyFinished = from._wellGuyFinished;
}

void WellFunctionality::Run() { Verrin::Entities::TryGetEntity(static_cast<const Engine::Component&>(*this), _entity); }

void WellFunctionality::InjectMembers(Engine::DI::Injector& in) { in(_userInfo); }

void WellFunctionality::Awake() {
    // Run may have found the entity already. OnEnable attaches the valve listener only when
    // _entity is set, so the lookup comes first.
    if (_entity.IsNull()) Run();
    Engine::Collider* machine = _machineCollider.Get();
    Engine::Collider* crank = _crankCollider.Get();
    if (machine != nullptr && crank != nullptr) Engine::Physics::IgnoreCollision(crank, machine);
    if (Engine::Collider* handle = _bucketHandleCollider.Get())
        for (const Engine::Handle<Engine::Collider>& rope : _ropeColliders)
            if (Engine::Collider* collider = rope.Get()) Engine::Physics::IgnoreCollision(collider, handle);
    if (Engine::Transform* valve = _valve.Get()) valve->sceneObject().SetActive(false);
    // One entry per rope part, zero for an empty handle, so StretchRope can use the same index in
    // both lists. Read before the first stretch changes a part's scale.
    _originalAnchors.clear();
    for (const Engine::Handle<Engine::Joint>& part : _ropeParts) {
        const Engine::Joint* joint = part.Get();
        _originalAnchors.push_back(joint != nullptr ? joint->anchor() : Engine::Vector3::zero());
    }
    InitializeLine();
}

void WellFunctionality::OnEnable() {
    if (_implementedEntity.IsNull() && !_entity.IsNull()) {
        _implementedEntity = _entity;
        EntityEventListenerDelegateExtensions::Implement<&WellFunctionality::OnValveStick>(_implementedEntity, this, 0);
    }
    FeatureType* featureType = _featureType.Get();
    int32_t index = 0;
    if (featureType != nullptr && _subscribedFeature.Get() == nullptr &&
        FeatureReservations::TryGetFeatureIndex(featureType, index)) {
        FeatureReservations::SubscribeToFeatureReservationChangedEvent(
            Entity::World, featureType, ChangedHandler::From<&WellFunctionality::OnFeatureReservationChanged>(this));
        // Kept apart from _featureType so that unsubscribing names the feature subscribed to, even
        // if the editor field has changed since.
        _subscribedFeature = featureType;
    }
}

// Leaves _canRotate and the valve's object alone, so a well disabled and enabled again still has
// its valve on. Clearing both records lets OnEnable attach afresh.
void WellFunctionality::OnDisable() {
    if (!_implementedEntity.IsNull()) {
        EntityEventListenerDelegateExtensions::Unimplement<&WellFunctionality::OnValveStick>(_implementedEntity, this);
        _implementedEntity = Entity::Null;
    }
    if (FeatureType* featureType = _subscribedFeature.Get())
        FeatureReservations::UnsubscribeFromFeatureReservationChangedEvent(
            Entity::World, featureType, ChangedHandler::From<&WellFunctionality::OnFeatureReservationChanged>(this));
    _subscribedFeature = {};
}

void WellFunctionality::OnValveStick(ValveStickEntityEvent&) {
    if (Engine::Transform* valve = _valve.Get()) valve->sceneObject().SetActive(true);
    _canRotate = true;
    if (Verrin::Audio::AudioAsset* clang = _metalClangAudio.Get())
        AudioClipComponentExtensions::AsNewEntity(*clang).WithPosition(transform().position()).SpawnedBy(_entity);
    if (Engine::ParticleSystem* effect = _attachEffect.Get()) effect->Play();
}

// Only a new reservation acts here. Once the feature is free, Update's own check lets the
// conditions go on, but a line stopped here is not resumed.
void WellFunctionality::OnFeatureReservationChanged(Entity, const FeatureType*, bool isReserved, FeatureReservation*) {
    if (isReserved && _runningCondition != nullptr) _runningCondition->StopReactions();
}

bool WellFunctionality::IsFeatureReserved() const {
    const FeatureType* featureType = _featureType.Get();
    return featureType != nullptr && FeatureReservations::IsFeatureReserved(Entity::World, featureType);
}

bool WellFunctionality::IsVR() const { return _userInfo != nullptr && _userInfo->IsVR(); }

void WellFunctionality::RunConditions() {
    // A reaction's editor call may change the list: walk a copy, and stop if the well went.
    const std::vector<std::shared_ptr<Well::Condition>> conditions = _conditions;
    const Engine::Handle<WellFunctionality> self(this);
    // Validity is asked at each condition's own turn, so reactions run earlier in the pass can
    // change a later answer. A condition with _executeOnce false that stays valid runs again on
    // each pass, stopping its own reactions first.
    for (const std::shared_ptr<Well::Condition>& condition : conditions) {
        if (condition == nullptr || !condition->IsValid()) continue;
        if (_runningCondition != nullptr) _runningCondition->StopReactions();
        condition->Execute();
        // The local copy keeps the condition alive through the call, but not the well, so this
        // check comes before the write to a member.
        if (self.Get() == nullptr) return;
        _runningCondition = condition;
    }
}

void WellFunctionality::InitializeLine() {
    Engine::LineRenderer* line = _ropeLineRenderer.Get();
    if (line == nullptr) return;
    // One point fewer than the joints, as the last gets none: 12 joints give 11 points, one joint
    // gives an empty line.
    const int count = _joints.empty() ? 0 : static_cast<int>(_joints.size()) - 1;
    line->SetPositionCount(count);
    UpdateLine();
}

void WellFunctionality::UpdateLine() {
    Engine::LineRenderer* line = _ropeLineRenderer.Get();
    if (line == nullptr) return;
    const int count = std::min(line->positionCount(), static_cast<int>(_joints.size()));
    for (int i = 0; i < count; ++i)
        if (const Engine::Joint* joint = _joints[static_cast<size_t>(i)].Get())
            line->SetPosition(i, joint->transform().localPosition());
}

void WellFunctionality::StretchRope(float degree) {
    const PhysicalCrankGrabProcessor* crank = _physicalCrankGrabProcessor.Get();
    const float maximum = crank != nullptr ? crank->DegreeRange().max : 0.0f;
    // No crank, or a maximum of 0, leaves the rope unstretched instead of dividing by zero. With a
    // maximum of 720 and the default _ropeMaxScale, position 360 gives t = 0.5 and a Y scale of 1
    // + 0.5 * 36.8185, about 19.41.
    const float t = maximum != 0.0f ? Engine::Mathf::Clamp01(degree / maximum) : 0.0f;
    const Engine::Vector3 scale{1.0f, 1.0f + t * (_ropeMaxScale - 1.0f), 1.0f};
    for (size_t i = 0; i < _ropeParts.size(); ++i) {
        Engine::Joint* joint = _ropeParts[i].Get();
        if (joint == nullptr) continue;
        joint->transform().SetLocalScale(scale);
        // The editor's anchor where it lies on the stretched part: anchors are local points that the
        // part's scale carries, so that is the anchor as recorded.
        joint->SetAnchor(i < _originalAnchors.size() ? _originalAnchors[i] : joint->anchor());
    }
}

void WellFunctionality::Update() {
    const Engine::Handle<WellFunctionality> self(this);
    if (!_isBroken && !IsFeatureReserved()) {
        RunConditions();
        if (self.Get() == nullptr) return;
    }
    const PhysicalCrankGrabProcessor* crank = _physicalCrankGrabProcessor.Get();
    const float degree = crank != nullptr ? ClampInto(crank->CurrentCirclePosition(), crank->DegreeRange()) : 0.0f;

    // An empty handle counts as a lost joint, even a slot left empty in the editor. The lost ones
    // are filtered out, so the next frame finds none missing, and _isBroken alone then keeps the
    // rope and the story stopped.
    bool missing = false;
    for (const Engine::Handle<Engine::Joint>& joint : _joints) missing = missing || joint.Get() == nullptr;
    if (missing) {
        std::vector<Engine::Handle<Engine::Joint>> remaining;
        for (const Engine::Handle<Engine::Joint>& joint : _joints)
            if (joint.Get() != nullptr) remaining.push_back(joint);
        _joints = std::move(remaining);
        InitializeLine();
        _isBroken = true;
    } else if (!_isBroken) {
        StretchRope(degree);
    }
    UpdateLine();

    if (!_canRotate) return;
    const float angle = crank != nullptr ? std::fabs(crank->ActualRotationAngle()) : 0.0f;
    EdgeHit(degree);
    RotationHaptics(angle);
    RotationAudio(angle);
    if (self.Get() == nullptr) return;
    RotationEffects(angle);
    // Fetched again, as the earlier pointer may be stale after the feedback calls. Clearing the
    // flag when the interaction ends lets the next flat-screen run click at once.
    crank = _physicalCrankGrabProcessor.Get();
    if (!IsVR() && _hasPlayedFirstDegreeHitAudio && (crank == nullptr || !crank->IsInteracting()))
        _hasPlayedFirstDegreeHitAudio = false;
}

void WellFunctionality::EdgeHit(float degree) {
    const PhysicalCrankGrabProcessor* crank = _physicalCrankGrabProcessor.Get();
    if (crank == nullptr) return;
    const Verrin::Common::Range range = crank->DegreeRange();
    // With a range of 0 to 720 the ends are 10 and below, 710 and above. A crank resting at 0
    // therefore counts as an entry on the first frame after the valve goes on.
    const bool atEdge = degree >= range.max - 10.0f || degree <= range.min + 10.0f;
    if (!atEdge) {
        _edgeReached = false;
        return;
    }
    if (_edgeReached) return;
    _edgeReached = true;
    const float now = Engine::Time::time();
    // With the default 0.5 s, entries at 1.0, 1.4 and 1.8 s sound only at 1.0: the silent one at
    // 1.4 moves the limit to 1.9.
    if (now > _edgeLastHit + _edgeHitMaxTimer) {
        if (Verrin::Input::HapticActionSO* haptic = _edgeHitHaptic.Get()) haptic->Execute(_inputSource);
        if (Verrin::Audio::AudioAsset* clang = _edgeHitAudio.Get())
            AudioClipComponentExtensions::AsNewEntity(*clang).WithPosition(transform().position()).SpawnedBy(_entity);
    }
    _edgeLastHit = now;
}

void WellFunctionality::RotationHaptics(float angle) {
    const PhysicalCrankGrabProcessor* crank = _physicalCrankGrabProcessor.Get();
    const Entity handle = crank != nullptr ? crank->Entity() : Entity::Null;
    ::Verrin::Entities::Components::Interaction::IsGrabbedComponent grabbed;
    // The remembered hand outlives the grab, so a crank still turning after release keeps driving
    // that hand's haptic, and Stop reaches the same hand once the turn falls to 0.1 or less.
    if (!handle.IsNull() && handle.TryGet(grabbed) && !grabbed.Grabber.IsNull()) {
        InputSource source = InputSource::None;
        if (grabbed.Grabber.TryGetValue(source)) _inputSource = source;
    }
    if (_inputSource == InputSource::None) return;
    Verrin::Input::HapticActionSO* haptic = _turnHaptic.Get();
    if (haptic == nullptr) return;
    if (angle > 0.1f) {
        if (!haptic->IsExecuting(_inputSource)) haptic->Execute(_inputSource);
        // A turn of 5 gives 0.5 between the ends but only 0.005 at them.
        haptic->SetAmplitudeMultiplier(_inputSource, _edgeReached ? angle * 0.001f : angle * 0.1f);
    } else if (haptic->IsExecuting(_inputSource)) {
        haptic->Stop(_inputSource);
        _inputSource = InputSource::None;
    }
}

void WellFunctionality::RotationAudio(float angle) {
    // With the default ranges a turn of 3 gives v = 0.75, so volume 0.65 and pitch 0.8. At a turn
    // of 0 the volume is 0, which silences a loop still playing at an end.
    const float v = angle * 0.25f;
    const float pitch = ClampInto(v, _pitchRange);
    Engine::AudioSource* source = _crankAudioSource.Get();
    if (source != nullptr) {
        source->SetVolume(ClampInto(v, _volumeRange));
        source->SetPitch(pitch);
    }
    if (angle <= 0.1f) return;
    if (_edgeReached) {
        if (source != nullptr && !source->isPlaying()) source->Play();
        return;
    }
    if (source != nullptr && source->isPlaying()) source->Stop();
    _rotationValueAudio += angle;
    const bool vr = IsVR();
    // The flat-screen interval is drawn anew on each turning frame between the ends, so by default
    // a click comes no earlier than 85 summed degrees and no later than the frame that reaches
    // 105.
    const float interval = vr ? _valueToPlayAudio : Engine::Random::Range(_desktopValueToPlayAudio.min, _desktopValueToPlayAudio.max);
    if (!vr && !_hasPlayedFirstDegreeHitAudio) {
        _rotationValueAudio = interval;
        _hasPlayedFirstDegreeHitAudio = true;
    }
    if (_rotationValueAudio < interval) return;
    _rotationValueAudio = 0.0f;
    if (Verrin::Audio::AudioAsset* click = _degreeHitAudio.Get()) {
        const Engine::Transform* valve = _valve.Get();
        AudioClipComponentExtensions::AsNewEntity(*click)
            .WithPosition(valve != nullptr ? valve->position() : transform().position())
            .WithPitchMultiplier(pitch)
            .SpawnedBy(_entity);
    }
}

// Each degree costs five of the budget, so the default 500 is spent after 100 degrees, with or
// without a particle system. Nothing sets _canEmit back to true.
void WellFunctionality::RotationEffects(float angle) {
    if (!_canEmit) return;
    Engine::ParticleSystem* particles = _crankingParticles.Get();
    if (particles != nullptr) particles->emission().SetRateOverTimeMultiplier(angle * 5.0f);
    _totalRotationForParticles += angle * 5.0f;
    if (_totalRotationForParticles < _maxEmissionParticles) return;
    if (particles != nullptr) particles->Stop();
    _canEmit = false;
}

} // namespace WildWeave
