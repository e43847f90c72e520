#pragma once
// The story of the man in the well, as the well's editor lists it: conditions, each with the reactions
// it runs and sub-conditions that must hold too. Plain objects held by reference in the well's list.
//
// A condition is valid only while it has not executed and every sub-condition is valid; each kind adds
// its own test. Execute runs the reactions in order (once, unless _executeOnce is false); StopReactions
// stops them in order. A DelayReaction's pending action is not cancelled by a stop. Namespace
// WildWeave::Well. Main thread only.
#include <memory>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Transform.h"
#include "engine/scene/data/MemberReference.h"
#include "engine/scene/data/StoredEvent.h"
#include "game/courtyard/well/PhysicalCrankGrabProcessor.h"
#include "game/entities/AudioEntity.h"
#include "packages/audio/AudioAsset.h"

namespace WildWeave::Well {

class Reaction {
public:
    virtual ~Reaction() = default;
    virtual void Action() = 0;
    virtual void Stop() {}
};

class Condition {
public:
    virtual ~Condition() = default;
    virtual bool IsValid() = 0;

    // Runs every reaction's Action in order unless executed already; marks it executed if _executeOnce.
    void Execute();
    // True when every sub-condition is valid (an empty list is); stops at the first that is not.
    bool SubConditionsValidate();
    void StopReactions();
    bool HasExecuted() const noexcept { return _hasExecuted; }

    bool _executeOnce = true;
    std::vector<std::shared_ptr<Reaction>> Reactions;
    std::vector<std::shared_ptr<Condition>> SubConditions;

protected:
    // Not executed and every sub-condition valid: the part of IsValid every kind shares.
    bool CanRun() { return !_hasExecuted && SubConditionsValidate(); }

private:
    bool _hasExecuted = false;
};

// Valid while the crank's clamped position is within _threshold degrees of distanceToTrigger (strictly).
class RopeDistanceCondition final : public Condition {
public:
    bool IsValid() override;

    Engine::Handle<::WildWeave::PhysicalCrankGrabProcessor> _crankGrabProcessor;
    float distanceToTrigger = 0.0f;
    float _threshold = 30.0f;
};

// Valid while the referenced bool member reads _boolValue; a member not bound or not a bool is never
// valid.
class BoolCondition final : public Condition {
public:
    bool IsValid() override;

    Engine::MemberReference _boolInput;
    bool _boolValue = false;
};

// Valid while _objectToCompare is within _distanceAmount of _pointOfReference; never without it.
class DistanceCondition final : public Condition {
public:
    bool IsValid() override;

    Engine::Handle<Engine::Transform> _pointOfReference;
    Engine::Handle<Engine::Transform> _objectToCompare;
    float _distanceAmount = 3.0f;
};

// Plays the line as a sound entity at the spawn point, from no entity; Stop stops it while it plays.
class VoiceLineReaction final : public Reaction {
public:
    void Action() override;
    void Stop() override;
    const ::WildWeave::AudioEntity& CurrentLine() const noexcept { return _currentLine; }

    Engine::Handle<Engine::Transform> _spawnPoint;
    Engine::Handle<Verrin::Audio::AudioAsset> _voiceLine;

private:
    ::WildWeave::AudioEntity _currentLine;
};

// Rattles the bucket: an instant velocity change of a random vector in the unit sphere times _force.
class BucketNoiseReaction final : public Reaction {
public:
    void Action() override;

    Engine::Handle<Engine::RigidBody> _bucket;
    float _force = 2.0f;
};

// Runs the editor's calls.
class VanticEventReaction final : public Reaction {
public:
    void Action() override { _vanticEvent.Invoke(); }

    Engine::StoredEvent _vanticEvent;
};

// Runs another reaction's Action after _delay seconds of scaled, pause-aware game time.
class DelayReaction final : public Reaction {
public:
    void Action() override;

    std::shared_ptr<Reaction> _reactionToDelay;
    float _delay = 5.0f;
};

} // namespace WildWeave::Well
