/*
 * Opens jaws in step with the loudness of an audio source. Drive measures the level, lets the
 * entity's components scale it or override the pose, then turns each jaw and tells its listeners.
 * Joints come from the stored jaw list on first use and from AddJoint, and are addressed by index.
 */
#include "packages/snippets/LipSync.h"

#include <algorithm>
#include <cmath>
#include <span>

#include "engine/audio/Audio.h"
#include "engine/base/Exceptions.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/snippets/LipSyncComponents.h"

namespace Verrin::Snippets {

LipSync::LipSync() : _samples(SampleCount, 0.0f) {
    // A local static runs its initializer once, so only the first instance registers the type with
    // its copy function.
    static const bool registered = (Engine::ComponentTypes::Register<LipSync>(&LipSync::CopyFields), true);
    (void)registered;
}

// Of this class's own fields only the jaws, strength and maximum angle are copied. The joints and
// their listeners stay with the source.
LipSync::LipSync(const LipSync& other) : Common::WiredComponent<LipSync>(other), _samples(SampleCount, 0.0f) {
    CopyFields(other, *this);
}

void LipSync::CopyFields(const LipSync& from, LipSync& to) {
    to._jaws = from._jaws;
    to._strength = from._strength;
    to._maximumAngle = from._maximumAngle;
}

void LipSync::BuildStoredJoints() {
    if (_storedJointsBuilt) return;
    // Set before the loop, because AddJoint calls this method again and would otherwise recurse
    // without end.
    _storedJointsBuilt = true;
    std::vector<std::unique_ptr<Joint>> added = std::move(_joints);
    _joints.clear();
    for (const Engine::Handle<Engine::Transform>& jaw : _jaws) AddJoint(jaw.Get(), _strength, _maximumAngle);
    for (auto& joint : added) _joints.push_back(std::move(joint));
}

int32_t LipSync::JointCount() {
    BuildStoredJoints();
    return static_cast<int32_t>(_joints.size());
}

int32_t LipSync::AddJoint(Engine::Transform* jaw, float strength, float maximumAngle) {
    // The stored jaws take the first indices: with two of them, the first added joint gets index
    // 2.
    BuildStoredJoints();
    auto joint = std::make_unique<Joint>();
    joint->Jaw = jaw;
    joint->Strength = strength;
    joint->MaximumAngle = maximumAngle;
    _joints.push_back(std::move(joint));
    return JointCount() - 1;
}

LipSync::Joint& LipSync::JointAt(int32_t joint) {
    if (joint < 0 || joint >= JointCount())
        throw Engine::ArgumentOutOfRangeException("joint", "There is no lip-sync joint " + std::to_string(joint) + ".");
    return *_joints[static_cast<std::size_t>(joint)];
}

// Each joint has its own heap object, so the reference survives growth of the list.
LipSync::JointEvent& LipSync::JointAngleChanged(int32_t joint) { return JointAt(joint).AngleChanged; }

float LipSync::JointAngle(int32_t joint) { return JointAt(joint).Angle; }

float LipSync::MeasureLevel() {
    const Engine::AudioSource* source = _audioSource.Get();
    if (source == nullptr) return 0.0f;
    float level = 0.0f;
    for (int32_t channel = 0; channel < Engine::Audio::outputChannels; ++channel) {
        source->GetOutputData(std::span<float>(_samples), channel);
        float sum = 0.0f;
        for (const float sample : _samples) sum += std::fabs(sample);
        level += sum / static_cast<float>(SampleCount);
    }
    return level;
}

void LipSync::Drive() {
    BuildStoredJoints();
    float level = MeasureLevel();
    bool hasOverride = false;
    LipSyncOverrideJawComponent jawOverride;
    if (!_entity.IsNull() && !_entity.IsDestroyed()) {
        LipSyncMultiplierComponent multiplier;
        if (_entity.TryGet(multiplier)) level *= multiplier.Multiplier;
        hasOverride = _entity.TryGet(jawOverride);
    }
    // Listeners may add joints or destroy this object: walk by index and re-read each joint.
    for (std::size_t i = 0; i < _joints.size(); ++i) {
        Joint& joint = *_joints[i];
        // Strength 100 at level 0.5 gives 50, cut to a maximum of 30. The maximum must not be
        // negative, as std::clamp needs ordered bounds.
        joint.Angle = std::clamp(joint.Strength * level, 0.0f, joint.MaximumAngle);
        // An override changes the jaw's pose only: OpenAmount 0.5 with maximum 30 poses it at 15,
        // while listeners still get the angle from the sound.
        const float pose = hasOverride ? jawOverride.OpenAmount * joint.MaximumAngle : joint.Angle;
        if (Engine::Transform* jaw = joint.Jaw.Get()) jaw->SetLocalRotation(Engine::Quaternion::Euler(Engine::Vector3(pose, 0, 0)));
        joint.AngleChanged.Invoke(joint.Angle);
    }
}

void RegisterLipSyncFieldTables() {
    Engine::FieldTables::RegisterOnce("Verrin.Snippets", [] {
        using T = LipSync;
        // These strings name the fields in stored data, so they must stay as they are when a
        // member is renamed.
        Engine::FieldTableBuilder<T>("Verrin.Snippets.LipSync", "Verrin.Snippets")
            .Field("_jaws", &T::_jaws)
            .Field("_strength", &T::_strength)
            .Field("_maximumAngle", &T::_maximumAngle)
            .Register();
    });
}

} // namespace Verrin::Snippets
