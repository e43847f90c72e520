/*
 * Keeps a mixer's parameters in one flat list and lets groups, snapshots and exposed names refer
 * to them by index. A transition computes a target for each parameter from weighted snapshots, and
 * Advance then moves the driven values there frame by frame. Readers get the override if one is
 * set, otherwise the driven value, and a group multiplies its own values with those of its
 * parents. The indices hold because parameters are appended and not removed or reordered; code
 * that changes this must update all three users.
 */
#include "engine/audio/AudioMixer.h"

#include <cmath>
#include <numeric>
#include <string>

#include "engine/audio/detail/AudioSystem.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {
// At or below this level a group counts as fully silent, not merely very quiet.
constexpr float kSilentDecibels = -80.0f;
}

// ---- Groups ----

AudioMixerGroup::AudioMixerGroup(std::string name, AudioMixer* mixer, AudioMixerGroup* parent)
    : Object(name), _mixer(mixer), _parent(parent), _path(parent != nullptr ? parent->_path + "/" + name : name) {}

// The mixer holds its groups in unique_ptrs, so destroying one on its own would leave the mixer
// with a dangling pointer and a second delete. Refusing here keeps ownership in one place.
bool AudioMixerGroup::CanDestroy() const {
    Log::Error("The mixer group '" + _path + "' is released with its mixer, not on its own.", this);
    return false;
}

// The index is filled in by the mixer right after it constructs the group; until then it is -1 and
// must not be read through.
float AudioMixerGroup::volumeDecibels() const { return _mixer->ValueAt(_volumeIndex); }
float AudioMixerGroup::pitch() const { return _mixer->ValueAt(_pitchIndex); }

// Multiplies linear gains from this group up to the master. With -20 dB here and -20 dB on the
// parent, each step gives 0.1 and the result is 0.01. One group at -80 dB makes the whole chain
// exactly 0.
float AudioMixerGroup::chainGain() const {
    float gain = 1.0f;
    for (const AudioMixerGroup* g = this; g != nullptr; g = g->_parent) {
        const float db = g->volumeDecibels();
        gain *= db <= kSilentDecibels ? 0.0f : std::pow(10.0f, db / 20.0f);
    }
    return gain;
}

float AudioMixerGroup::chainPitch() const {
    float pitch = 1.0f;
    for (const AudioMixerGroup* g = this; g != nullptr; g = g->_parent) pitch *= g->pitch();
    return pitch;
}

// ---- Snapshots ----

bool AudioMixerSnapshot::CanDestroy() const {
    Log::Error("The mixer snapshot '" + name() + "' is released with its mixer, not on its own.", this);
    return false;
}

// Stores a value by parameter index, growing the list as far as that index; the gaps stay empty
// and keep meaning "use the default". The mixer's current values do not move, because a snapshot
// is read when a transition to it is requested.
void AudioMixerSnapshot::SetParameter(const std::string& parameterId, float value) {
    const int index = _mixer->IndexOf(parameterId);
    if (index < 0) throw ArgumentException("The mixer '" + _mixer->name() + "' has no parameter '" + parameterId + "'.", "parameterId");
    if (!std::isfinite(value)) throw ArgumentException("A snapshot value must be finite.", "value");
    if (_values.size() <= static_cast<std::size_t>(index)) _values.resize(static_cast<std::size_t>(index) + 1);
    _values[static_cast<std::size_t>(index)] = value;
}

float AudioMixerSnapshot::GetParameter(const std::string& parameterId) const {
    const int index = _mixer->IndexOf(parameterId);
    if (index < 0) throw ArgumentException("The mixer '" + _mixer->name() + "' has no parameter '" + parameterId + "'.", "parameterId");
    return ValueAt(static_cast<std::size_t>(index));
}

// The list can be shorter than the mixer's, for instance when a parameter was added after the
// snapshot was last written, so the length is checked before the slot.
float AudioMixerSnapshot::ValueAt(std::size_t index) const {
    if (index < _values.size() && _values[index]) return *_values[index];
    return _mixer->_parameters[index].defaultValue;
}

// A single snapshot is the weighted case with one entry of weight 1, so the checks and the timing
// stay in TransitionToSnapshots.
void AudioMixerSnapshot::TransitionTo(float timeToReach) {
    AudioMixerSnapshot* self = this;
    const float weight = 1.0f;
    _mixer->TransitionToSnapshots(std::span<AudioMixerSnapshot* const>(&self, 1), std::span<const float>(&weight, 1), timeToReach);
}

// ---- Mixer ----

AudioMixer* AudioMixer::Create(std::string name) {
    WW_ASSERT_MAIN_THREAD("AudioMixer::Create");
    auto* mixer = new AudioMixer(std::move(name));
    Detail::AudioSystem::RegisterMixer(*mixer);
    return mixer;
}

// The master group and the start snapshot must each be the first in their lists, because
// masterGroup() and startSnapshot() return the front element. The group is built before its
// parameters since their ids derive from its path.
AudioMixer::AudioMixer(std::string name) : Object(std::move(name)) {
    auto master = std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup("Master", this, nullptr));
    master->_volumeIndex = AddParameter(master->volumeParameter(), 0.0f);
    master->_pitchIndex = AddParameter(master->pitchParameter(), 1.0f);
    _groups.push_back(std::move(master));
    _snapshots.push_back(std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot("Snapshot", this)));
    _lastTransition.snapshots.push_back(_snapshots.front().get());
    _lastTransition.weights.push_back(1.0f);
}

AudioMixer::~AudioMixer() { Detail::AudioSystem::UnregisterMixer(*this); }

// Setting all four values to the default matters when a transition is running: the new parameter
// then interpolates from its default to its default and stays put.
int AudioMixer::AddParameter(std::string id, float defaultValue) {
    Parameter p;
    p.id = std::move(id);
    p.defaultValue = p.driven = p.from = p.to = defaultValue;
    _parameters.push_back(std::move(p));
    return static_cast<int>(_parameters.size()) - 1;
}

// A linear search that returns the first match, or -1 when the id is unknown.
int AudioMixer::IndexOf(std::string_view parameterId) const {
    for (std::size_t i = 0; i < _parameters.size(); ++i)
        if (_parameters[i].id == parameterId) return static_cast<int>(i);
    return -1;
}

AudioMixerGroup* AudioMixer::AddGroup(std::string name, AudioMixerGroup* parent) {
    WW_ASSERT_MAIN_THREAD("AudioMixer::AddGroup");
    if (parent == nullptr) parent = masterGroup();
    if (parent->_mixer != this) throw ArgumentException("The parent group belongs to another mixer.", "parent");
    // A slash separates the levels of a path, so a name holding one would look like a nested
    // group.
    if (name.empty() || name.find('/') != std::string::npos)
        throw ArgumentException("A mixer group needs a name without \"/\".", "name");
    // Names have to be unique among siblings only: "Master/A/Hit" and "Master/B/Hit" can coexist.
    for (const auto& g : _groups)
        if (g->_parent == parent && g->name() == name)
            throw ArgumentException("The group '" + parent->_path + "' already has a group '" + name + "'.", "name");
    auto group = std::unique_ptr<AudioMixerGroup>(new AudioMixerGroup(name, this, parent));
    group->_volumeIndex = AddParameter(group->volumeParameter(), 0.0f);
    group->_pitchIndex = AddParameter(group->pitchParameter(), 1.0f);
    _groups.push_back(std::move(group));
    // The pointer stays valid as more groups are added, since the vector moves the unique_ptrs and
    // not the groups.
    return _groups.back().get();
}

// This is a plain substring test on the full path: "SFX" finds "Master/SFX" and also
// "Master/SFX/Footsteps", and an empty string finds every group.
std::vector<AudioMixerGroup*> AudioMixer::FindMatchingGroups(std::string_view subPath) const {
    WW_ASSERT_MAIN_THREAD("AudioMixer::FindMatchingGroups");
    std::vector<AudioMixerGroup*> out;
    for (const auto& g : _groups)
        if (g->_path.find(subPath) != std::string::npos) out.push_back(g.get());
    return out;
}

std::string AudioMixer::AddEffectParameter(AudioMixerGroup& group, const std::string& name, float defaultValue) {
    WW_ASSERT_MAIN_THREAD("AudioMixer::AddEffectParameter");
    if (group._mixer != this) throw ArgumentException("The group belongs to another mixer.", "group");
    if (!std::isfinite(defaultValue)) throw ArgumentException("A parameter's default must be finite.", "defaultValue");
    std::string id = group._path + "/" + name;
    // The built-in ids are in the same list, so "Volume" and "Pitch" are refused as effect names
    // on a group.
    if (name.empty() || IndexOf(id) >= 0) throw ArgumentException("The mixer already has a parameter '" + id + "'.", "name");
    AddParameter(id, defaultValue);
    return id;
}

float AudioMixer::GetParameterValue(std::string_view parameterId) const {
    WW_ASSERT_MAIN_THREAD("AudioMixer::GetParameterValue");
    const int index = IndexOf(parameterId);
    if (index < 0) throw ArgumentException("The mixer '" + name() + "' has no parameter '" + std::string(parameterId) + "'.", "parameterId");
    return ValueAt(index);
}

// The name is bound to an index, not to a copy of the value. One parameter may be exposed under
// several names, which then share a single override.
void AudioMixer::ExposeParameter(std::string exposedName, std::string_view parameterId) {
    WW_ASSERT_MAIN_THREAD("AudioMixer::ExposeParameter");
    const int index = IndexOf(parameterId);
    if (index < 0) throw ArgumentException("The mixer '" + name() + "' has no parameter '" + std::string(parameterId) + "'.", "parameterId");
    if (exposedName.empty() || FindExposed(exposedName) != nullptr)
        throw ArgumentException("The name '" + exposedName + "' is empty or already exposed.", "exposedName");
    _exposed.push_back({std::move(exposedName), index});
}

// The result points into the vector, so it must not be kept across a call to ExposeParameter.
const AudioMixer::Exposed* AudioMixer::FindExposed(std::string_view name) const {
    for (const Exposed& e : _exposed)
        if (e.name == name) return &e;
    return nullptr;
}

bool AudioMixer::SetFloat(std::string_view exposedName, float value) {
    WW_ASSERT_MAIN_THREAD("AudioMixer::SetFloat");
    const Exposed* e = FindExposed(exposedName);
    if (e == nullptr || !std::isfinite(value)) return false;
    // The override sits beside the driven value, so a running transition carries on underneath it
    // unseen.
    _parameters[static_cast<std::size_t>(e->index)].overridden = value;
    return true;
}

bool AudioMixer::GetFloat(std::string_view exposedName, float& value) const {
    WW_ASSERT_MAIN_THREAD("AudioMixer::GetFloat");
    const Exposed* e = FindExposed(exposedName);
    if (e == nullptr) return false;
    value = ValueAt(e->index);
    return true;
}

bool AudioMixer::ClearFloat(std::string_view exposedName) {
    WW_ASSERT_MAIN_THREAD("AudioMixer::ClearFloat");
    const Exposed* e = FindExposed(exposedName);
    if (e == nullptr) return false;
    // The parameter jumps at once to wherever the snapshots have driven it by now, not to its
    // value from before the override.
    _parameters[static_cast<std::size_t>(e->index)].overridden.reset();
    return true;
}

AudioMixerSnapshot* AudioMixer::AddSnapshot(std::string name) {
    WW_ASSERT_MAIN_THREAD("AudioMixer::AddSnapshot");
    if (name.empty() || FindSnapshot(name) != nullptr)
        throw ArgumentException("A snapshot needs a name the mixer does not have yet.", "name");
    _snapshots.push_back(std::unique_ptr<AudioMixerSnapshot>(new AudioMixerSnapshot(std::move(name), this)));
    return _snapshots.back().get();
}

AudioMixerSnapshot* AudioMixer::FindSnapshot(std::string_view name) const {
    WW_ASSERT_MAIN_THREAD("AudioMixer::FindSnapshot");
    for (const auto& s : _snapshots)
        if (s->name() == name) return s.get();
    return nullptr;
}

void AudioMixer::TransitionToSnapshots(std::span<AudioMixerSnapshot* const> snapshots, std::span<const float> weights,
                                       float timeToReach) {
    WW_ASSERT_MAIN_THREAD("AudioMixer::TransitionToSnapshots");
    // All arguments are checked before the first member is written, so an exception leaves the
    // running transition and lastTransition as they were.
    if (snapshots.empty() || snapshots.size() != weights.size())
        throw ArgumentException("Snapshots and weights must be given in pairs, at least one.", "weights");
    float total = 0.0f;
    for (std::size_t i = 0; i < snapshots.size(); ++i) {
        if (snapshots[i] == nullptr || snapshots[i]->_mixer != this)
            throw ArgumentException("Every snapshot must belong to the mixer '" + name() + "'.", "snapshots");
        if (!std::isfinite(weights[i]) || weights[i] < 0.0f) throw ArgumentException("Weights must not be negative.", "weights");
        total += weights[i];
    }
    if (total <= 0.0f) throw ArgumentException("The weights sum to 0.", "weights");
    if (!std::isfinite(timeToReach) || timeToReach < 0.0f)
        throw ArgumentOutOfRangeException("timeToReach", "A snapshot transition takes a finite time of 0 seconds or more (" +
                                                             std::to_string(timeToReach) + " was given).");
    _lastTransition.snapshots.assign(snapshots.begin(), snapshots.end());
    _lastTransition.weights.assign(weights.begin(), weights.end());
    _lastTransition.timeToReach = timeToReach;
    // The target is the weighted mean. Values 0 and -20 with weights 1 and 3 give (0 - 60) / 4 =
    // -15. Dividing by the total means the weights need not sum to 1.
    for (std::size_t p = 0; p < _parameters.size(); ++p) {
        float target = 0.0f;
        for (std::size_t i = 0; i < snapshots.size(); ++i) target += snapshots[i]->ValueAt(p) * weights[i];
        Parameter& param = _parameters[p];
        // Starts from the driven value, not the override, so a value set by game code does not
        // leak into the snapshots' motion.
        param.from = param.driven;
        param.to = target / total;
    }
    const bool timed = timeToReach > 0.0f;
    _transitionLength = timed ? timeToReach : 0.0f;
    _transitionLeft = _transitionLength;
    // With no time to spend the values land here, and Advance finds nothing left to do.
    if (!timed) {
        for (Parameter& param : _parameters) param.driven = param.to;
        return;
    }
    Detail::AudioSystem::EnsureFrameRecord();
}

// Counts the remaining time down on the chosen clock and derives every value from it, so rounding
// errors do not build up in the values.
void AudioMixer::Advance(float unscaledDeltaTime, float deltaTime) {
    if (_transitionLeft <= 0.0f) return;
    _transitionLeft -= _updateMode == AudioMixerUpdateMode::UnscaledTime ? unscaledDeltaTime : deltaTime;
    if (_transitionLeft <= 0.0f) {
        _transitionLeft = 0.0f;
        // Assigning the target itself makes the end exact, however far the last frame overshoots.
        for (Parameter& param : _parameters) param.driven = param.to;
        return;
    }
    // Reaching this line means time is left, so the length is above 0 and the division is valid.
    // With 0.5 s left of 2 s, t is 0.75, and a move from 0 to -20 stands at -15.
    const float t = 1.0f - _transitionLeft / _transitionLength;
    for (Parameter& param : _parameters) param.driven = param.from + (param.to - param.from) * t;
}

} // namespace Engine
