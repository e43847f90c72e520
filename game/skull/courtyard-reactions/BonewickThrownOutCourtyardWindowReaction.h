#pragma once
// The skull shouts as it is thrown out of the courtyard's window and comments once it has landed. On the
// skull's template; the skull entity is that of its object or the nearest parent with one.
//
// Each SkullFallingCourtyardWindowEvent on the skull (After band, order 0) starts one fall: the shout
// (immediate, forced), then _delayUntilPossibleLandingReaction scaled seconds. From then on, each frame,
// the landing line is said as soon as the skull is not speaking and is either slower than
// _magnitudeThresholdForStillness or held by anyone; after _maxWaitForBonewickBeingStill scaled seconds
// of waiting the fall ends without a line. The landing line is the first-visit one until the "startup"
// record's HasVisitedCourtyard is set, else the scene-load one for a throw at the scene's load, else the
// respawn one (immediate). Every fall ends by setting HasVisitedCourtyard.
//
// The first collision of a fall (before the landing wait ended) thuds with _impactAudio at the skull's
// position when its relative speed exceeds ImpactSpeed and the other object lies on ImpactLayer; every
// first collision ends the chance to thud. Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/physics/Collision.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "game/save/StartupSaveData.h"
#include "game/skull/courtyard/BonewickCourtyardEvents.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class BonewickThrownOutCourtyardWindowReaction final
    : public Verrin::Common::WiredComponent<BonewickThrownOutCourtyardWindowReaction>,
      public Engine::IInjectableComponent {
public:
    static constexpr float ImpactSpeed = 10.0f;
    static constexpr int ImpactLayer = 13;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(
            Verrin::Common::GetComponentInParentsAttribute(&BonewickThrownOutCourtyardWindowReaction::_entity));
    }

    BonewickThrownOutCourtyardWindowReaction();
    static void CopyFields(const BonewickThrownOutCourtyardWindowReaction& from, BonewickThrownOutCourtyardWindowReaction& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    Engine::Handle<Verrin::Audio::AudioAsset> _fallingFromWindowReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _landedReactionFirstTime;
    Engine::Handle<Verrin::Audio::AudioAsset> _landedReaction;
    Engine::Handle<Verrin::Audio::AudioAsset> _landedReactionRespawn;
    Engine::Handle<Verrin::Audio::AudioAsset> _impactAudio;
    float _delayUntilPossibleLandingReaction = 3.0f;
    float _maxWaitForBonewickBeingStill = 5.0f;
    float _magnitudeThresholdForStillness = 1.0f;

    bool isFalling() const noexcept { return _isFalling; }
    bool hasPotentiallyLanded() const noexcept { return _hasPotentiallyLanded; }

protected:
    void OnEnable() override;
    void OnDisable() override;
    void OnCollisionEnter(const Engine::Collision& collision) override;

private:
    void OnFalling(SkullFallingCourtyardWindowEvent& falling);
    Engine::Routine Fall(bool initialSpawnAfterSceneLoad);
    bool IsStillOrHeld() const;
    void MarkVisited();

    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::WildWeave::Save::StartupSaveData> _startupSaveData;
    bool _hasPotentiallyLanded = false;
    bool _isFalling = false;
    Verrin::Entities::Entity _subscribed;
};

} // namespace WildWeave
