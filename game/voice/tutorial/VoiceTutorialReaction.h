#pragma once
// The tutorial's judge of a delivered voice command (VoiceEventInvokedEvent). Valid when the command's
// event is of the required type (any type when none is set) and its target passes the target test:
// the set ones of desired size, specificity and plural equal the command's, and, when a label or a
// specifier is asked for, the target (and every further matching entity of a group command) carries a
// LabelsComponent with that label or specifier (exact, case-sensitive).
//
// A reaction that asks for ReactionIfBonewickIsTarget is never valid (the flag's value is not read).
//
// Not valid, it may still point the tutorial on: a command without the required targeting (a flag
// outside it) sets NotHolding for Holding and NotPointing for PointingAt; then, unless the type
// matched, a magic command sets WrongCommand (it wins over the targeting's action).
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "game/voice/tutorial/BaseVoiceTutorialReaction.h"
#include "game/voice/tutorial/TutorialCommandCheck.h"
#include "packages/modifiable/OverrideProperty.h"

namespace Verrin::WildWeave::Voice {

// The command settings and their tests are TutorialCommandCheck's.
class VoiceTutorialReaction : public BaseVoiceTutorialReaction<VoiceEventInvokedEvent>, public TutorialCommandCheck {
public:
    ::Verrin::Common::OverrideProperty<bool> _reactionIfBonewickIsTarget{false};

    bool IsValid(VoiceEventInvokedEvent& entityEvent, Verrin::Entities::Entity target,
                 Verrin::Entities::Entity source) override;
};

} // namespace Verrin::WildWeave::Voice
