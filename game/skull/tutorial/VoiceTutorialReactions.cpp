// The skull tutorial's reactions: what each takes as the player's right or wrong answer.
#include "game/skull/tutorial/SpellActivatedReaction.h"
#include "game/skull/tutorial/VoiceTutorialReaction.h"

#include "packages/common/collections/ComparisonExtensions.h"

namespace WildWeave {

using Verrin::Entities::Entity;
using Action = BonewickVoiceTutorial::Action;

// All four checks are worked out before any decision, because the correction depends on which of
// them failed. Heavier said at the ball when grow is asked gives command false and the rest true,
// hence WrongCommandRightObject.
bool VoiceTutorialReaction::IsValid(Verrin::WildWeave::Voice::VoiceEventInvokedEvent& entityEvent, Entity target, Entity) {
    const bool command = IsCommandRight(entityEvent);
    const bool targetRight = IsTargetValid(entityEvent, target);
    const bool targeting = IsTargetingRight(entityEvent.TargetQueryData);
    // An unset number passes. With Equal 3, a ball with one match nearby counts 2, so this is
    // false.
    const bool number = !_targetNumber.ShouldOverride() ||
                        Verrin::Common::Compare(_targetNumber.Value().Comparison, TargetCount(target), _targetNumber.Value().Number);
    if (command && targetRight && targeting && number) return true;

    if (!IsMagicCommand(entityEvent)) {
        BonewickVoiceTutorial::SetNextAction(Action::UnrelatedVoiceEvent);
    } else if (!command && !(targetRight && targeting && number)) {
        // Past this branch the command is right, or target, aim and number all are; the branches
        // below rely on that.
        BonewickVoiceTutorial::SetNextAction(Action::WrongCommandWrongObject);
    } else if (targeting) {
        // With aim and number right, a right target means the command was wrong, since otherwise
        // the method had returned true; a wrong target means the command was right.
        if (!number)
            BonewickVoiceTutorial::SetNextAction(Action::WrongNumberOfObjects);
        else if (targetRight)
            BonewickVoiceTutorial::SetNextAction(Action::WrongCommandRightObject);
        else if (target.IsNull())
            BonewickVoiceTutorial::SetNextAction(Action::UnknownTarget);
        else
            BonewickVoiceTutorial::SetNextAction(Action::WrongObjectRightCommand);
    } else if (_targetingType.Value() == Verrin::WildWeave::Voice::TargetingType::Holding) {
        BonewickVoiceTutorial::SetNextAction(Action::NotHolding);
    } else if (_targetingType.Value() == Verrin::WildWeave::Voice::TargetingType::PointingAt) {
        BonewickVoiceTutorial::SetNextAction(Action::NotPointing);
    }
    return false;
}

void SpellActivatedReaction::Execute(Verrin::WildWeave::Voice::ActivateTowerSpellVoiceEvent& entityEvent, Entity, Entity) {
    // An unset clip is written too and so clears an earlier dialog.
    BonewickVoiceTutorial::SetNextDialog(entityEvent.Spell == _spell ? _correctSpellReaction : _incorrectSpellReaction);
    BonewickVoiceTutorial::SetNextAction(Action::NextLine);
}

} // namespace WildWeave
