#pragma once
// The lip-sync driver: after each frame's updates (LateUpdate) it measures its audio source's output
// level, the mean absolute value of the last SampleCount samples of each output channel, the channels'
// means added, and multiplies it by the entity's LipSyncMultiplierComponent when there is one. For
// every jaw joint the opening angle is clamp(strength x level, 0, maximum) degrees, reported to the
// joint's listeners; the joint turns about its local x axis to that angle, or, while the entity has a
// LipSyncOverrideJawComponent, to OpenAmount x maximum (its listeners still hear the level's angle).
//
// The audio source and the entity are the object's own (the entity: this object's or its nearest
// parent's). Without a source the level is 0; without an entity no component applies; a destroyed
// jaw is skipped. Measuring allocates nothing: the sample buffer is sized once. Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/audio/AudioSource.h"
#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/scene/Transform.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace Verrin::Snippets {

class LipSync final : public Common::WiredComponent<LipSync> {
public:
    static constexpr int32_t SampleCount = 2048;
    using JointEvent = Engine::CallbackList<void(float)>;

    static constexpr auto Wiring() {
        return Common::WireFields(Common::GetComponentInParentsAttribute(&LipSync::_entity),
                                  Common::GetComponentAttribute(&LipSync::_audioSource));
    }

    LipSync();
    LipSync(const LipSync& other);
    static void CopyFields(const LipSync& from, LipSync& to);

    // Adds a jaw joint after the stored ones; answers its index. A null jaw still measures and reports.
    int32_t AddJoint(Engine::Transform* jaw, float strength, float maximumAngle);
    int32_t JointCount();
    // The listeners of one joint's angle; ArgumentOutOfRangeException for a bad index.
    JointEvent& JointAngleChanged(int32_t joint);
    float JointAngle(int32_t joint);

    Engine::AudioSource* AudioSource() const noexcept { return _audioSource.Get(); }
    void SetAudioSource(Engine::AudioSource* source) { _audioSource = source; }
    Entities::Entity Entity() const noexcept { return _entity; }

    // The level measured now (before the entity's multiplier); what LateUpdate uses.
    float MeasureLevel();
    // One measurement and pose, as LateUpdate does it.
    void Drive();

protected:
    void LateUpdate() override { Drive(); }

private:
    friend void RegisterLipSyncFieldTables();

    struct Joint {
        Engine::Handle<Engine::Transform> Jaw;
        float Strength = 1.0f;
        float MaximumAngle = 20.0f;
        float Angle = 0.0f;
        JointEvent AngleChanged;
    };
    Joint& JointAt(int32_t joint);
    // The stored jaws become joints on first use, whichever component asks first.
    void BuildStoredJoints();

    // Stored: the jaws, sharing one strength and maximum.
    std::vector<Engine::Handle<Engine::Transform>> _jaws;
    float _strength = 1.0f;
    float _maximumAngle = 20.0f;

    Entities::Entity _entity;
    Engine::Handle<Engine::AudioSource> _audioSource;
    std::vector<std::unique_ptr<Joint>> _joints;
    std::vector<float> _samples;
    bool _storedJointsBuilt = false;
};

// The stored fields of LipSync ("Verrin.Snippets.LipSync": _jaws, _strength, _maximumAngle). Guarded.
void RegisterLipSyncFieldTables();

} // namespace Verrin::Snippets
