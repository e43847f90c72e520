#pragma once
// The skull tutorial's judge of a delivered voice command (VoiceEventInvokedEvent). The command, its
// target and its aim are read as TutorialCommandCheck says; the number of objects (the target, 1, plus
// its NearbyMatchingEntities; 0 without a target) must hold _targetNumber's comparison when that is set
// (the count on the left: GreaterThan means count > Number).
//
// Valid when all four hold (Execute then sets the action and the dialog). Otherwise it writes a
// correction as NextAction and is not valid:
// - not a magic command (IMagicCommandVoiceEvent, or no event): UnrelatedVoiceEvent;
// - else neither the command nor target, aim and number together are right: WrongCommandWrongObject;
// - else with the aim right: WrongNumberOfObjects for a wrong number; else WrongCommandRightObject when
//   the target is right; else UnknownTarget when there is no target; else WrongObjectRightCommand;
// - else (aimed wrong): NotHolding when only Holding is allowed, NotPointing when only PointingAt is;
//   otherwise NextAction is left as it was.
// Several reactions of one line judge the same event in the framework's order; the last correction
// written stands unless a valid one executes. A comparison outside the six throws (bad data).
#include <cstdint>

#include "game/skull/tutorial/BaseVoiceTutorialReaction.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "game/voice/tutorial/TutorialCommandCheck.h"
#include "packages/common/collections/Comparison.h"
#include "packages/modifiable/OverrideProperty.h"

namespace WildWeave {

struct TargetNumber {
    Verrin::Common::Comparison Comparison = Verrin::Common::Comparison::Equal;
    int32_t Number = 0;
};

class VoiceTutorialReaction : public BaseVoiceTutorialReaction<Verrin::WildWeave::Voice::VoiceEventInvokedEvent>,
                              public Verrin::WildWeave::Voice::TutorialCommandCheck {
public:
    Verrin::Common::OverrideProperty<TargetNumber> _targetNumber;

    bool IsValid(Verrin::WildWeave::Voice::VoiceEventInvokedEvent& entityEvent, Verrin::Entities::Entity target,
                 Verrin::Entities::Entity source) override;
};

} // namespace WildWeave
