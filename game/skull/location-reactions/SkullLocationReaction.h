#pragma once
// A place where the skull says a line when it is left or held there for a while: a trigger volume (the
// collider on the same object) with its line, the stay it needs and its conditions. The skull's
// SkullLocationBasedReactions does the testing; an enabled location takes part, a disabled one not.
//
// A use puts the location on cooldown for _cooldown pause-aware real seconds (not saved, so each run
// starts afresh). A location with a save id (its flag on) is once-only: its use is stored in the save
// record "location-reactions", and it can never be used again once the record holds its id.
// `_entity` is the entity of the volume's object or of its nearest parent with one; the record is
// injected. Main thread only.
#include <cstdint>
#include <memory>
#include <string>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/save/LocationReactionSaveData.h"
#include "game/skull/EntityEmotion.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/modifiable/OverrideProperty.h"

namespace WildWeave {

// Raised on a location's entity as its line plays.
struct SkullLocationReactionTriggeredEvent {};

class SkullLocationReaction final : public Verrin::Common::WiredComponent<SkullLocationReaction>,
                                    public Engine::IInjectableComponent {
public:
    enum class BonewickOrientation : int32_t { Upright = 1, Sideways = 2, UpsideDown = 4, FaceDown = 8, Any = -1 };

    // A point this near the collider's closest point counts as inside.
    static constexpr float InsideTolerance = 1e-5f;

    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&SkullLocationReaction::_entity),
                                          Verrin::Common::GetComponentAttribute(&SkullLocationReaction::_triggerCollider));
    }

    SkullLocationReaction();
    static void CopyFields(const SkullLocationReaction& from, SkullLocationReaction& to);
    void InjectMembers(Engine::DI::Injector& in) override;

    Verrin::Audio::AudioAsset* AudioAsset() const noexcept { return _audioAsset.Get(); }
    void SetAudioAsset(Verrin::Audio::AudioAsset* asset) noexcept { _audioAsset = asset; }
    Verrin::Entities::Entity Entity() const noexcept { return _entity; }
    float MinDuration() const noexcept { return _minDuration; }
    bool MustBeGrabbed() const noexcept { return _mustBeGrabbed; }
    bool MustBeStill() const noexcept { return _mustBeStill; }
    BonewickOrientation AllowedOrientations() const noexcept { return _allowedOrientations; }
    bool Allows(BonewickOrientation orientation) const noexcept {
        return (static_cast<int32_t>(_allowedOrientations) & static_cast<int32_t>(orientation)) != 0;
    }
    const Verrin::Common::OverrideProperty<EmotionalEffect>& EmotionalEffectOnEnter() const noexcept { return _emotionalEffectOnEnter; }
    const Verrin::Common::OverrideProperty<EmotionalEffect>& EmotionalEffectOnStay() const noexcept { return _emotionalEffectOnStay; }
    // False for a once-only location the record holds; else true when never used or strictly past its cooldown.
    bool CanBeUsed() const;
    // Whether the point lies inside or on the collider.
    bool IsPointInsideVolume(Engine::Vector3 point) const;
    // Starts the cooldown; a once-only location's id goes into the record.
    void WasUsed();

    Engine::Handle<Verrin::Audio::AudioAsset> _audioAsset;
    float _minDuration = 0.5f;
    bool _mustBeGrabbed = true;
    bool _mustBeStill = false;
    BonewickOrientation _allowedOrientations = BonewickOrientation::Any;
    float _cooldown = 60.0f;
    Verrin::Common::OverrideProperty<std::string> _locationSaveDataID;
    Verrin::Common::OverrideProperty<EmotionalEffect> _emotionalEffectOnEnter;
    Verrin::Common::OverrideProperty<EmotionalEffect> _emotionalEffectOnStay;

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    bool IsOnceOnly() const noexcept { return _locationSaveDataID.ShouldOverride(); }

    Verrin::Entities::Entity _entity;
    std::shared_ptr<Verrin::WildWeave::Save::LocationReactionSaveData> _locationReactionSaveData;
    Engine::Handle<Engine::Collider> _triggerCollider;
    double _lastTimeUsed = -1.0;
};

} // namespace WildWeave
