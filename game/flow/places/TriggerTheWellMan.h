#pragma once
// The voice of the courtyard well, on the trigger at its bottom: a thing dropped in makes the man down
// there answer with his next line (back to the first after the last), unless another holder of the
// well man's feature (reserved on the world entity) has the stage.
//
// A contact counts unless its collider's entity has an enabled IgnoreWellGuyTriggerComponent or the
// IdentifierComponent `_boneIdentifier` (the well man's own bones); it starts an answer only while the
// trigger is armed, the well's WellGuyFinished is false and the feature is free, and disarms it. After
// `_delayStartClip` seconds of game time:
//   - the bucket's first fall is only noted (HasBucketHit); the trigger re-arms 3 s later;
//   - otherwise, outside the story (IsInStoryTrigger false), the next line plays as a sound entity at
//     the trigger, from the trigger's entity (AudioSourceForWell), and the trigger re-arms after the
//     line's full length, even when the line is stopped sooner;
//   - inside the story nothing is said and the trigger re-arms at once (see README).
// A reservation of the feature while a line plays stops the line. With no lines nothing is ever said
// and the first answer leaves the trigger disarmed. Disabling drops an answer not yet finished and
// re-arms. A missing or unregistered feature type is logged and counts as never reserved.
// Main thread only.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "game/concepts/features/FeatureReservation.h"
#include "game/concepts/features/FeatureType.h"
#include "game/courtyard/well/WellFunctionality.h"
#include "game/entities/AudioEntity.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave {

class TriggerTheWellMan : public Engine::SceneComponent {
    friend void RegisterFlowPlacesFieldTables();
public:
    static constexpr float BucketRearmDelay = 3.0f;
    static constexpr const char* DefaultBoneIdentifier = "well-guy/bones";

    // Editor data, set before the component is created.
    void SetLines(std::vector<Engine::Handle<Audio::AudioAsset>> lines) { _audioAssetsManInTheWell = std::move(lines); }
    void SetReferences(::WildWeave::WellFunctionality* well, Engine::SceneObject* bucket,
                       ::WildWeave::FeatureType* featureType) {
        _wellFunctionality = well;
        _bucketObject = bucket;
        _featureType = featureType;
    }
    void SetDelayStartClip(float seconds) noexcept { _delayStartClip = seconds; }
    void SetBoneIdentifier(std::string identifier) { _boneIdentifier = std::move(identifier); }

    bool HasBucketHit() const noexcept { return _hasBucketHit; }
    bool IsInStoryTrigger() const noexcept { return _isInStoryTrigger; }
    // Set by the well's story.
    void SetIsInStoryTrigger(bool value) noexcept { _isInStoryTrigger = value; }
    // The line being spoken, or the last one.
    const ::WildWeave::AudioEntity& AudioSourceForWell() const noexcept { return _audioSourceForWell; }
    bool CanTrigger() const noexcept { return _canTrigger; }
    int32_t NumberOfClip() const noexcept { return _numberOfClip; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    bool IsIgnored(const Engine::Collider& other) const;
    bool IsFeatureReserved() const;
    Engine::Routine Answer(Engine::Handle<Engine::SceneObject> colliderObject);
    void OnFeatureReservationChanged(Verrin::Entities::Entity entity, const ::WildWeave::FeatureType* featureType,
                                     bool isReserved, ::WildWeave::FeatureReservation* reservation);

    Verrin::Entities::Entity _entity;
    std::vector<Engine::Handle<Audio::AudioAsset>> _audioAssetsManInTheWell;
    Engine::Handle<::WildWeave::WellFunctionality> _wellFunctionality;
    float _delayStartClip = 2.5f;
    Engine::Handle<Engine::SceneObject> _bucketObject;
    std::string _boneIdentifier = DefaultBoneIdentifier;
    Engine::Handle<::WildWeave::FeatureType> _featureType;
    bool _canTrigger = true;
    int32_t _numberOfClip = 0;
    bool _hasBucketHit = false;
    bool _isInStoryTrigger = false;
    ::WildWeave::AudioEntity _audioSourceForWell;

    // The feature type subscribed to while enabled, and whether an answer is under way.
    Engine::Handle<::WildWeave::FeatureType> _subscribedFeature;
    bool _answering = false;
};

} // namespace Verrin::WildWeave
