/*
 * Finds which location volume the skull is in, times its stay there and triggers the location's
 * line and mood effects. Enabled locations add themselves to a list shared by all instances.
 * Update searches that list through Find, handles entering or a completed stay, then lets
 * StayIsBroken decide whether the timer grows or drops to 0. Saying a line runs outside code that
 * may destroy objects, so handles are checked again afterwards.
 */
#include "game/skull/location-reactions/SkullLocationBasedReactions.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/skull/reactions/ReactionLine.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/components/InteractionComponents.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEventInvokeBuilder.h"

namespace WildWeave {

using Engine::Vector3;

namespace {

struct LocationsState {
    std::vector<Engine::Handle<SkullLocationReaction>> locations;
};

LocationsState& State() { return Engine::EngineState::Get<LocationsState>(Engine::TeardownRank::LiveObjects); }

} // namespace

SkullLocationBasedReactions::SkullLocationBasedReactions() {
    static const bool registered =
        (Engine::ComponentTypes::Register<SkullLocationBasedReactions>(&SkullLocationBasedReactions::CopyFields), true);
    (void)registered;
}

// Copies the tuning value alone. The current location, the stay and the wired references belong to
// one instance.
void SkullLocationBasedReactions::CopyFields(const SkullLocationBasedReactions& from, SkullLocationBasedReactions& to) {
    to._maxVelocityToBeStill = from._maxVelocityToBeStill;
}

void SkullLocationBasedReactions::InjectMembers(Engine::DI::Injector& in) { in.Optional(_locationReactionSaveData); }

void SkullLocationBasedReactions::AddLocation(SkullLocationReaction& location) {
    std::vector<Engine::Handle<SkullLocationReaction>>& locations = State().locations;
    const Engine::Handle<SkullLocationReaction> handle(&location);
    // A location added twice keeps its first place. Position matters because Find returns the
    // first match.
    if (std::find(locations.begin(), locations.end(), handle) == locations.end()) locations.push_back(handle);
}

void SkullLocationBasedReactions::RemoveLocation(SkullLocationReaction& location) {
    std::vector<Engine::Handle<SkullLocationReaction>>& locations = State().locations;
    const Engine::Handle<SkullLocationReaction> handle(&location);
    // Dead handles go with it.
    std::erase_if(locations, [&handle](const Engine::Handle<SkullLocationReaction>& entry) {
        return entry.Get() == nullptr || entry == handle;
    });
}

// Builds a separate list, so the shared one may change while a caller iterates. The raw pointers
// are for immediate use and should not be stored across frames.
std::vector<SkullLocationReaction*> SkullLocationBasedReactions::Locations() {
    std::vector<SkullLocationReaction*> live;
    for (const Engine::Handle<SkullLocationReaction>& entry : State().locations)
        if (SkullLocationReaction* location = entry.Get()) live.push_back(location);
    return live;
}

// The order of tests matters where ranges overlap. At a pitch of 55 degrees, forward dot down is
// 0.82 and up dot up is 0.57, so both FaceDown and Upright would match, and FaceDown wins. At 40
// degrees the values are 0.64 and 0.77, which gives Upright.
SkullLocationBasedReactions::Orientation SkullLocationBasedReactions::OrientationOf(Vector3 up, Vector3 forward) noexcept {
    if (Vector3::Dot(up, Vector3::down()) > 0.8f) return Orientation::UpsideDown;
    if (Vector3::Dot(forward, Vector3::down()) > 0.8f) return Orientation::FaceDown;
    if (Vector3::Dot(up, Vector3::up()) > 0.5f) return Orientation::Upright;
    return Orientation::Sideways;
}

// A location on cooldown or already stored as used is passed over, so a later one overlapping it
// can become the current location.
SkullLocationReaction* SkullLocationBasedReactions::Find(Vector3 point, bool grabbed) const {
    for (SkullLocationReaction* location : Locations()) {
        if (location->MustBeGrabbed() && !grabbed) continue;
        if (location->CanBeUsed() && location->IsPointInsideVolume(point)) return location;
    }
    return nullptr;
}

// A missing body or skull skips its own condition and does not break the stay. Speed equal to the
// limit still counts as still.
bool SkullLocationBasedReactions::StayIsBroken(const SkullLocationReaction& location) const {
    const Engine::RigidBody* body = _rigidbody.Get();
    if (location.MustBeStill() && body != nullptr && body->velocity().magnitude() > _maxVelocityToBeStill) return true;
    if (const Skull* skull = _skull.Get(); skull != nullptr && skull->IsTalking()) return true;
    return !location.Allows(OrientationOf(transform().up(), transform().forward()));
}

void SkullLocationBasedReactions::Update() {
    const Engine::RigidBody* body = _rigidbody.Get();
    if (body == nullptr || _entity.IsNull()) return;
    // Taken before the event is invoked, because a listener may destroy this component; the check
    // after the branch then leaves before members are touched.
    const Engine::Handle<SkullLocationBasedReactions> self(this);
    const bool grabbed = _entity.Has<Verrin::Entities::Components::Interaction::IsGrabbedComponent>();
    SkullLocationReaction* found = Find(body->worldCenterOfMass(), grabbed);
    if (found != _currentLocation.Get()) {
        // The stay restarts on leaving too, so time from one volume never carries over into
        // another.
        _timeSpentInLocation = 0.0f;
        _currentLocation = found;
        if (found != nullptr && found->EmotionalEffectOnEnter().ShouldOverride())
            ReactionLine::PushEmotion(_entity, found->EmotionalEffectOnEnter().Value());
    } else if (found != nullptr && _timeSpentInLocation >= found->MinDuration()) {
        _timeSpentInLocation = 0.0f;
        // Listeners may also destroy the location, so it is looked up again before its line and
        // cooldown are used. Reading AudioAsset after the event means that a line set by a
        // listener is the one spoken.
        const Engine::Handle<SkullLocationReaction> location(found);
        found->Entity().Event(SkullLocationReactionTriggeredEvent{}).Invoke();
        if (SkullLocationReaction* live = location.Get()) {
            ReactionLine::Say(_entity, live->AudioAsset());
            live->WasUsed();
        }
    }
    if (self.Get() == nullptr) return;
    SkullLocationReaction* current = _currentLocation.Get();
    if (current == nullptr) return;
    // While paused the frame time is 0, so the stay cannot grow, but a broken stay is still reset.
    const float dt = Verrin::Common::VerrinTime::IsPaused() ? 0.0f : Engine::Time::unscaledDeltaTime();
    if (current->EmotionalEffectOnStay().ShouldOverride()) {
        // Works on a copy so the authored rate survives. A Valence of 0.5 over a 0.01 s frame adds
        // 0.005; the other members of the effect are not rates and stay unscaled.
        EmotionalEffect rate = current->EmotionalEffectOnStay().Value();
        rate.Valence *= dt;
        rate.Arousal *= dt;
        ReactionLine::PushEmotion(_entity, rate);
    }
    if (StayIsBroken(*current))
        _timeSpentInLocation = 0.0f;
    else
        _timeSpentInLocation += dt;
}

} // namespace WildWeave
