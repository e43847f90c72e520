// The tutorial's reactions: what each takes as the player's right or wrong answer.
#include "game/voice/tutorial/DelayedTutorialReaction.h"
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
constexpr bool HasFlagOutside(Voice::TargetingType used, Voice::TargetingType allowed) noexcept {
    return (static_cast<int32_t>(used) & ~static_cast<int32_t>(allowed)) != 0;
}
bool AnyEquals(const std::vector<::Verrin::Common::WeightedItem<std::string>>& words, const std::string& value) {
    return std::any_of(words.begin(), words.end(),
                       [&value](const ::Verrin::Common::WeightedItem<std::string>& word) { return word._item == value; });
}
} // namespace

// ---- VoiceTutorialReaction

bool VoiceTutorialReaction::IsValid(VoiceEventInvokedEvent& entityEvent, Entity target, Entity) {
    const ::Verrin::Entities::BoxedValue& voiceEvent = entityEvent.VoiceEvent;
    bool typeMatch = true;
    if (!_requiredEventType.IsNull() && voiceEvent.HasValue()) typeMatch = voiceEvent.Type() == _requiredEventType;
    const bool targetValid = IsTargetValid(entityEvent, target);
    const bool targetingOk = !_targetingType.ShouldOverride() ||
                             !HasFlagOutside(entityEvent.TargetQueryData.TargetingType, _targetingType.Value());

    if (typeMatch && targetValid && !_reactionIfBonewickIsTarget.ShouldOverride()) return true;

    if (!targetingOk) {
        if (_targetingType.Value() == Voice::TargetingType::Holding)
            VoiceTutorial::SetNextAction(VoiceTutorial::Action::NotHolding);
        else if (_targetingType.Value() == Voice::TargetingType::PointingAt)
            VoiceTutorial::SetNextAction(VoiceTutorial::Action::NotPointing);
    }
    if (typeMatch) return false;
    if (voiceEvent.HasValue() && VoiceEventInstance::IsMagicCommandType(voiceEvent.Type()))
        VoiceTutorial::SetNextAction(VoiceTutorial::Action::WrongCommand);
    return false;
}

bool VoiceTutorialReaction::IsTargetValid(const VoiceEventInvokedEvent& entityEvent, Entity target) const {
    const VoiceEventTargetQueryData& query = entityEvent.TargetQueryData;
    if (_desiredSize.ShouldOverride() && query.DesiredSize != _desiredSize.Value()) return false;
    if (_targetType.ShouldOverride() && query.TargetSpecificity != _targetType.Value()) return false;
    if (_plural.ShouldOverride() && query.Plural != _plural.Value()) return false;
    if (!_targetLabel.ShouldOverride() && !_targetSpecifier.ShouldOverride()) return true;

    if (!IsEntityValid(target)) return false;
    ::Verrin::Voice::NearbyMatchingEntities nearby;
    if (!target.IsNull() && target.TryGet(nearby))
        return std::all_of(nearby.Entities.begin(), nearby.Entities.end(), [this](Entity e) { return IsEntityValid(e); });
    return true;
}

bool VoiceTutorialReaction::IsEntityValid(Entity entity) const {
    ::Verrin::Voice::LabelsComponent labels;
    if (entity.IsNull() || !entity.TryGet(labels)) return false;
    if (_targetLabel.ShouldOverride() && !AnyEquals(labels.Labels, _targetLabel.Value())) return false;
    if (_targetSpecifier.ShouldOverride() && !AnyEquals(labels.Specifiers, _targetSpecifier.Value())) return false;
    return true;
}

// ---- UserSummonedSuccessfulReaction

bool UserSummonedSuccessfulReaction::IsValid(::Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity, Entity source) {
    return !source.IsNull() && source.Has<::Verrin::Entities::Components::UserComponent>();
}

void UserSummonedSuccessfulReaction::Execute(::Verrin::Entities::Spawning::EntitySpawnedEvent&, Entity target, Entity) {
    ::Verrin::Voice::LabelsComponent labels;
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
    VoiceTutorial::SetCommandSuccessful(true);
    VoiceTutorial::SetNextAction(VoiceTutorial::Action::NextLine);
}

// ---- DelayedTutorialReaction

DelayedTutorialReaction::DelayedTutorialReaction(const DelayedTutorialReaction& other)
    : ::WildWeave::Reaction(), _action(other._action), _delay(other._delay) {}

DelayedTutorialReaction::~DelayedTutorialReaction() {
    if (_routine.IsRunning()) ::Verrin::Common::CoroutineStarter::Stop(_routine);
}

void DelayedTutorialReaction::OnEnable() { _routine = ::Verrin::Common::CoroutineStarter::Start(Count()); }

void DelayedTutorialReaction::OnDisable() {
    if (_routine.IsRunning()) ::Verrin::Common::CoroutineStarter::Stop(_routine);
    _routine = {};
}

Engine::Routine DelayedTutorialReaction::Count() {
    _time = _delay;
    for (;;) {
        co_yield nullptr;
        _time -= ::Verrin::Common::VerrinTime::unscaledDeltaTime().Value;
        if (!(_time > 0.0f)) break;
    }
    VoiceTutorial::SetNextAction(_action);
}

} // namespace Verrin::WildWeave::Voice
