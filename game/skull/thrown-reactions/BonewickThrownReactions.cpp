/*
 * Chooses a line by how fast the skull's body moves when it is let go, and keeps a short history
 * of throws for a remark on repeated throwing. OnStopGrab filters the release, looks for a
 * matching speed range, speaks and then records the time. Once the history is full it schedules
 * CheckForRepeatedThrows, which judges the same _timeOfThrows and empties it after speaking.
 */
#include "game/skull/thrown-reactions/BonewickThrownReactions.h"

#include <algorithm>

#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "game/skull/reactions/ReactionLine.h"
#include "game/skull/reactions/SkullReactionGates.h"
#include "packages/entities/core/components/EntityComponentsRegistryNonGeneric.h"

namespace WildWeave {

using Verrin::Entities::BoxedValue;
using Verrin::Interaction::Interactables::GrabEventHandler;
using Requirement = BonewickThrownReactions::ComponentBasedThrowAudio::VelocityRequirement;

BonewickThrownReactions::BonewickThrownReactions() {
    static const bool registered =
        (Engine::ComponentTypes::Register<BonewickThrownReactions>(&BonewickThrownReactions::CopyFields), true);
    (void)registered;
}

void BonewickThrownReactions::CopyFields(const BonewickThrownReactions& from, BonewickThrownReactions& to) {
    to._componentBasedThrowAudios = from._componentBasedThrowAudios;
    to._baseThrowAudios = from._baseThrowAudios;
    to._forbiddenComponents = from._forbiddenComponents;
    to._repeatedThrowsReactionAudio = from._repeatedThrowsReactionAudio;
    to._amountOfThrowsNeededForReaction = from._amountOfThrowsNeededForReaction;
    to._timeRangeNeededForRepeatedThrowReaction = from._timeRangeNeededForRepeatedThrowReaction;
}

// List order settles overlapping ranges. Both bounds are exclusive, so with ranges 1 to 3 and 3 to
// 6 a speed of exactly 3 matches neither. The result points into the given vector and is valid
// only while that vector is unchanged.
const Requirement* BonewickThrownReactions::Match(const std::vector<Requirement>& ranges, float speed) {
    for (const Requirement& requirement : ranges)
        if (speed > requirement.VelocityRange.min && speed < requirement.VelocityRange.max) return &requirement;
    return nullptr;
}

void BonewickThrownReactions::OnEnable() {
    auto* grabbable = _grabbable.Get();
    if (_subscribed.Get() != nullptr || grabbable == nullptr) return;
    _subscribed = grabbable;
    grabbable->SubscribeStopGrabEvent(GrabEventHandler::From<&BonewickThrownReactions::OnStopGrab>(this));
}

void BonewickThrownReactions::OnDisable() {
    if (auto* grabbable = _subscribed.Get())
        grabbable->UnsubscribeStopGrabEvent(GrabEventHandler::From<&BonewickThrownReactions::OnStopGrab>(this));
    _subscribed = nullptr;
}

// The type is known only at run time, hence the non-generic registry. An empty box counts as not
// carried, so a blank entry neither forbids a throw nor selects a line.
bool BonewickThrownReactions::Carries(const BoxedValue& component) const {
    return component.HasValue() && Verrin::Entities::Components::EntityComponentsRegistryNonGeneric::Has(_entity, component.Type());
}

void BonewickThrownReactions::OnStopGrab(Verrin::Interaction::Interactables::IGrabbable&, Verrin::Interaction::Handlers::IGrabHandler&) {
    if (_entity.IsNull() || _entity.IsDestroyed()) return;
    if (std::any_of(_forbiddenComponents.begin(), _forbiddenComponents.end(), [this](const BoxedValue& c) { return Carries(c); })) return;
    const Engine::RigidBody* body = _rigidbody.Get();
    // Without a body the speed is 0, which a range starting at 0 does not hold.
    const float speed = body != nullptr ? body->velocity().magnitude() : 0.0f;

    const Requirement* line = nullptr;
    ReactionLine::Options options;
    options.immediate = true;
    for (const ComponentBasedThrowAudio& entry : _componentBasedThrowAudios) {
        if (entry.VelocityRanges.empty() || !Carries(entry.RequiredComponent)) continue;
        // An entry whose component is carried but whose ranges miss the speed does not end the
        // search; later entries and then the base list still get their turn. The flags are taken
        // from the matching entry, so a base line keeps the defaults apart from immediate.
        if ((line = Match(entry.VelocityRanges, speed)) != nullptr) {
            options.uninterruptible = entry.Uninterruptible;
            options.forced = entry.Force;
            break;
        }
    }
    if (line == nullptr) line = Match(_baseThrowAudios, speed);
    if (line == nullptr) return;

    SkullReactionGates::Wake(_entity);
    ReactionLine::Say(_entity, line->Audio.Get(), options);

    // A negative amount is raised to 0 before the cast, which would otherwise make it huge. With 0
    // the loop empties the history and the push makes its size 1, so the test is never scheduled.
    // With 5 and five times held, one is dropped and one added, so the size is 5 again and the
    // test is rescheduled.
    const size_t needed = static_cast<size_t>(std::max(0, _amountOfThrowsNeededForReaction));
    while (!_timeOfThrows.empty() && _timeOfThrows.size() >= needed) _timeOfThrows.pop_front();
    _timeOfThrows.push_back(Engine::Time::time());
    if (_timeOfThrows.size() == needed) {
        _checkForRepeatedThrowsReactionDelayedInvoke.Cancel();
        const Engine::Handle<BonewickThrownReactions> self(this);
        _checkForRepeatedThrowsReactionDelayedInvoke = Verrin::Common::DelayedInvoke::DelayScaled(
            Engine::Action::FromLambda(this, [self] {
                if (BonewickThrownReactions* reactions = self.Get()) reactions->CheckForRepeatedThrows();
            }),
            _timeRangeNeededForRepeatedThrowReaction.min);
    }
}

void BonewickThrownReactions::CheckForRepeatedThrows() {
    const float now = Engine::Time::time();
    const float within = _timeRangeNeededForRepeatedThrowReaction.max;
    // With the defaults, throws at 0, 2, 4, 6 and 8 are tested at 9 and the oldest is 9 seconds
    // back, under 10, so the skull speaks. Had the last come at 9, the test at 10 would fail; the
    // times are then kept, and the next throw pushes out the oldest.
    if (!std::all_of(_timeOfThrows.begin(), _timeOfThrows.end(), [now, within](float t) { return now - t < within; })) return;
    ReactionLine::Options options;
    options.uninterruptible = true;
    ReactionLine::Say(_entity, _repeatedThrowsReactionAudio.Get(), options);
    _timeOfThrows.clear();
}

} // namespace WildWeave
