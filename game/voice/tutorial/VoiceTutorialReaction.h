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
#include <optional>
#include <string>

#include "engine/base/TypeId.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "game/voice/dispatch/VoiceEventTargetQueryData.h"
#include "game/voice/intents/IntentComponents.h"
#include "game/voice/tutorial/BaseVoiceTutorialReaction.h"
#include "packages/modifiable/OverrideProperty.h"

namespace Verrin::WildWeave::Voice {

class VoiceTutorialReaction : public BaseVoiceTutorialReaction<VoiceEventInvokedEvent> {
public:
    // The null type asks for no type.
    Engine::TypeId _requiredEventType;
    ::Verrin::Common::OverrideProperty<std::string> _targetLabel;
    ::Verrin::Common::OverrideProperty<std::string> _targetSpecifier;
    ::Verrin::Common::OverrideProperty<Voice::TargetingType> _targetingType{Voice::TargetingType::None};
    ::Verrin::Common::OverrideProperty<Intents::TargetSpecificity> _targetType{Intents::TargetSpecificity::Specific};
    ::Verrin::Common::OverrideProperty<bool> _reactionIfBonewickIsTarget{false};
    ::Verrin::Common::OverrideProperty<bool> _plural{false};
    ::Verrin::Common::OverrideProperty<Voice::DesiredSize> _desiredSize{Voice::DesiredSize::None};

    template <class TVoiceEvent>
    void RequireEventType() {
        _requiredEventType = Engine::TypeId::Of<TVoiceEvent>();
    }

    bool IsValid(VoiceEventInvokedEvent& entityEvent, Verrin::Entities::Entity target,
                 Verrin::Entities::Entity source) override;

private:
    bool IsTargetValid(const VoiceEventInvokedEvent& entityEvent, Verrin::Entities::Entity target) const;
    bool IsEntityValid(Verrin::Entities::Entity entity) const;
};

} // namespace Verrin::WildWeave::Voice
