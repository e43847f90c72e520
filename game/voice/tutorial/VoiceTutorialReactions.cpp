// The voice ring tutorial's reactions (what each takes as the player's right or wrong answer), and the
// command reading and countdown that the tutorials share.
#include "game/voice/tutorial/DelayedTutorialReaction.h"
#include "game/voice/tutorial/TutorialCommandCheck.h"
#include "game/voice/tutorial/TutorialCountdownReaction.h"
#include "game/voice/tutorial/RingPutOnReaction.h"
#include "game/voice/tutorial/UserSummonedSuccessfulReaction.h"
#include "game/voice/tutorial/VoiceTutorialReaction.h"

#include <algorithm>

#include "game/voice/dispatch/VoiceEventInstance.h"
#include "packages/common/timing/CoroutineStarter.h"
#include "packages/common/timing/VerrinTime.h"
#include "packages/entities/core/components/EntityComponentExtensions.h"
#include "packages/entities/hierarchy/UserComponent.h"
#include "packages/voice/LabelsComponent.h"
#include "packages/voice/NearbyMatchingEntities.h"

namespace Verrin::WildWeave::Voice {

using ::Verrin::Entities::Entity;

namespace {
// True when `used` has a bit that `allowed` lacks. With allowed 0b010, used 0b110 leaves 0b100 and
// gives true, while used 0b010 or 0 gives false, so a command with no targeting bits is within any
// setting.
constexpr bool HasFlagOutside(Voice::TargetingType used, Voice::TargetingType allowed) noexcept {
    return (static_cast<int32_t>(used) & ~static_cast<int32_t>(allowed)) != 0;
}
// Compares the whole string and ignores the weight; an empty list matches nothing.
bool AnyEquals(const std::vector<::Verrin::Common::WeightedItem<std::string>>& words, const std::string& value) {
    return std::any_of(words.begin(), words.end(),
                       [&value](const ::Verrin::Common::WeightedItem<std::string>& word) { return word._item == value; });
}
} // namespace

// ---- TutorialCommandCheck

bool TutorialCommandCheck::IsCommandRight(const VoiceEventInvokedEvent& entityEvent) const {
    const ::Verrin::Entities::BoxedValue& voiceEvent = entityEvent.VoiceEvent;
    // An event without a value passes as right; testing HasValue first keeps Type() from being
    // read on an empty box.
    return _requiredEventType.IsNull() || !voiceEvent.HasValue() || voiceEvent.Type() == _requiredEventType;
}

// Does not decide validity: IsValid uses the result just to choose a hint once a command has
// failed.
bool TutorialCommandCheck::IsTargetingRight(const VoiceEventTargetQueryData& query) const {
    return !_targetingType.ShouldOverride() || !HasFlagOutside(query.TargetingType, _targetingType.Value());
}

bool TutorialCommandCheck::IsMagicCommand(const VoiceEventInvokedEvent& entityEvent) {
    return entityEvent.VoiceEvent.HasValue() && VoiceEventInstance::IsMagicCommandType(entityEvent.VoiceEvent.Type());
}

// Counts the target itself plus its further matches: a ball with two more balls nearby gives 3, a
// ball alone 1, a null target 0.
int32_t TutorialCommandCheck::TargetCount(Entity target) {
    if (target.IsNull()) return 0;
    ::Verrin::Voice::NearbyMatchingEntities nearby;
    return 1 + (target.TryGet(nearby) ? static_cast<int32_t>(nearby.Entities.size()) : 0);
}

// Tests the command's own words first and looks at the target last, and then just when a label or
// specifier is set. Without either, even a null target passes.
bool TutorialCommandCheck::IsTargetValid(const VoiceEventInvokedEvent& entityEvent, Entity target) const {
    const VoiceEventTargetQueryData& query = entityEvent.TargetQueryData;
    if (_desiredSize.ShouldOverride() && query.DesiredSize != _desiredSize.Value()) return false;
    if (_targetType.ShouldOverride() && query.TargetSpecificity != _targetType.Value()) return false;
    if (_plural.ShouldOverride() && query.Plural != _plural.Value()) return false;
    if (!_targetLabel.ShouldOverride() && !_targetSpecifier.ShouldOverride()) return true;

    // The target is checked apart from the list. This call also rejects a null target, so the
    // TryGet below runs on a real entity.
    if (!IsEntityValid(target)) return false;
    ::Verrin::Voice::NearbyMatchingEntities nearby;
    if (target.TryGet(nearby))
        return std::all_of(nearby.Entities.begin(), nearby.Entities.end(), [this](Entity e) { return IsEntityValid(e); });
    return true;
}

// When both are set, one entity must carry both the label and the specifier; "red" on one entity
// and "ball" on another does not pass.
bool TutorialCommandCheck::IsEntityValid(Entity entity) const {
    ::Verrin::Voice::LabelsComponent labels;
    if (entity.IsNull() || !entity.TryGet(labels)) return false;
    if (_targetLabel.ShouldOverride() && !AnyEquals(labels.Labels, _targetLabel.Value())) return false;
    if (_targetSpecifier.ShouldOverride() && !AnyEquals(labels.Specifiers, _targetSpecifier.Value())) return false;
    return true;
}

// ---- VoiceTutorialReaction

bool VoiceTutorialReaction::IsValid(VoiceEventInvokedEvent& entityEvent, Entity target, Entity) {
    const bool typeMatch = IsCommandRight(entityEvent);
    const bool targetValid = IsTargetValid(entityEvent, target);
    const bool targetingOk = IsTargetingRight(entityEvent.TargetQueryData);

    // Targeting is left out here: the right command on the right target passes even when it was
    // gazed at and pointing was asked for, and no hint is set.
    if (typeMatch && targetValid && !_reactionIfBonewickIsTarget.ShouldOverride()) return true;

    // Being outside the allowed flags implies that the targeting setting is on, so Value() is
    // meaningful below. The comparisons are exact, so a combination of flags sets no hint.
    if (!targetingOk) {
        if (_targetingType.Value() == Voice::TargetingType::Holding)
            VoiceTutorial::SetNextAction(VoiceTutorial::Action::NotHolding);
        else if (_targetingType.Value() == Voice::TargetingType::PointingAt)
            VoiceTutorial::SetNextAction(VoiceTutorial::Action::NotPointing);
    }
    // The right type ends here and keeps a targeting hint set above. A wrong magic command goes on
    // and overwrites that hint, so this order decides which one wins.
    if (typeMatch) return false;
    if (IsMagicCommand(entityEvent)) VoiceTutorial::SetNextAction(VoiceTutorial::Action::WrongCommand);
    return false;
}

// ---- UserSummonedSuccessfulReaction

bool UserSummonedSuccessfulReaction::IsValid(::Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity source) {
    // Looks at the summoner alone. What was summoned is judged in Execute, so that a wrong
    // summoning can still be answered with WrongCommand.
    return !source.IsNull() && source.Has<::Verrin::Entities::Components::UserComponent>();
}

void UserSummonedSuccessfulReaction::Execute(::Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity) {
    ::Verrin::Voice::LabelsComponent labels;
    // With no label asked for, or nothing labelled to compare, the shared tutorial state stays as
    // it was.
    if (!_targetLabel.ShouldOverride() || target.IsNull() || !target.TryGet(labels)) return;
    for (const ::Verrin::Common::WeightedItem<std::string>& label : labels.Labels) {
        if (label._item != _targetLabel.Value()) continue;
        VoiceTutorial::SetCommandSuccessful(true);
        VoiceTutorial::SetNextAction(VoiceTutorial::Action::NextLine);
    }
    if (!VoiceTutorial::CommandSuccessful()) VoiceTutorial::SetNextAction(VoiceTutorial::Action::WrongCommand);
}

// ---- RingPutOnReaction

void RingPutOnReaction::Execute(Scavenger_Update::RingPutOnEvent&, Entity, Entity) {
    // The event itself is the success, so neither entity is looked at.
    VoiceTutorial::SetCommandSuccessful(true);
    VoiceTutorial::SetNextAction(VoiceTutorial::Action::NextLine);
}

// ---- TutorialCountdownReaction

TutorialCountdownReaction::TutorialCountdownReaction(const TutorialCountdownReaction& other)
    : ::WildWeave::Reaction(), _delay(other._delay) {}

TutorialCountdownReaction::~TutorialCountdownReaction() {
    // The routine works on this object's members and must not outlive it.
    if (_routine.IsRunning()) ::Verrin::Common::CoroutineStarter::Stop(_routine);
}

void TutorialCountdownReaction::OnEnable() { _routine = ::Verrin::Common::CoroutineStarter::Start(Count()); }

void TutorialCountdownReaction::OnDisable() {
    if (_routine.IsRunning()) ::Verrin::Common::CoroutineStarter::Stop(_routine);
    // Dropping the handle leaves nothing for the destructor to stop; the next OnEnable starts a
    // new routine.
    _routine = {};
}

Engine::Routine TutorialCountdownReaction::Count() {
    // Reset at the start of the routine, so switching off and on again gives the full delay rather
    // than the rest of the old one.
    _time = _delay;
    for (;;) {
        // Waits before the first subtraction, so even a zero delay does not end in the step that
        // began the count.
        co_yield nullptr;
        if (ShouldRestartCountdown())
            _time = _delay;
        else
            _time -= ::Verrin::Common::VerrinTime::unscaledDeltaTime().Value;
        // Written as a negated comparison so that a NaN time also ends the loop instead of keeping
        // it running.
        if (!(_time > 0.0f)) break;
    }
    OnCountedDown();
}

} // namespace Verrin::WildWeave::Voice
