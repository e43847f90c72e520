#pragma once
// How a tutorial reads a delivered voice command (VoiceEventInvokedEvent): the command settings a
// tutorial line's command reaction is given in the editor, and the tests of one delivered command
// against them. The voice ring's and the skull's command reactions share it. Every test only reads.
//
// - IsCommandRight: true unless _requiredEventType names a type, the event carries a voice event, and
//   that event is of another type.
// - IsTargetValid: the set ones of desired size, specificity and plural equal the command's; then, when
//   a label or a specifier is asked for, the target (and every entity of its NearbyMatchingEntities list,
//   a group command's further matches) carries a LabelsComponent with that label and that specifier
//   (exact, case-sensitive). A null target fails that test.
// - IsTargetingRight: true unless _targetingType is set; then every flag the command was aimed with is
//   among the set ones.
// - IsMagicCommand: the delivered event is a magic command (VoiceEventInstance::IsMagicCommandType, which
//   knows every type the dispatch made an instance of).
// - TargetCount: 1 for a target (0 for none) plus the size of its NearbyMatchingEntities list.
//
// Main thread only.
#include <cstdint>
#include <string>

#include "engine/base/TypeId.h"
#include "game/voice/dispatch/VoiceEventInvokedEvent.h"
#include "game/voice/dispatch/VoiceEventTargetQueryData.h"
#include "game/voice/intents/IntentComponents.h"
#include "packages/entities/core/Entity.h"
#include "packages/modifiable/OverrideProperty.h"

namespace Verrin::WildWeave::Voice {

class TutorialCommandCheck {
public:
    // The null type asks for no type.
    Engine::TypeId _requiredEventType;
    ::Verrin::Common::OverrideProperty<std::string> _targetLabel;
    ::Verrin::Common::OverrideProperty<std::string> _targetSpecifier;
    ::Verrin::Common::OverrideProperty<Voice::TargetingType> _targetingType{Voice::TargetingType::None};
    ::Verrin::Common::OverrideProperty<Intents::TargetSpecificity> _targetType{Intents::TargetSpecificity::Specific};
    ::Verrin::Common::OverrideProperty<bool> _plural{false};
    ::Verrin::Common::OverrideProperty<Voice::DesiredSize> _desiredSize{Voice::DesiredSize::None};

    template <class TVoiceEvent>
    void RequireEventType() {
        _requiredEventType = Engine::TypeId::Of<TVoiceEvent>();
    }

    bool IsCommandRight(const VoiceEventInvokedEvent& entityEvent) const;
    bool IsTargetValid(const VoiceEventInvokedEvent& entityEvent, ::Verrin::Entities::Entity target) const;
    bool IsTargetingRight(const VoiceEventTargetQueryData& query) const;
    bool IsEntityValid(::Verrin::Entities::Entity entity) const;
    static bool IsMagicCommand(const VoiceEventInvokedEvent& entityEvent);
    static int32_t TargetCount(::Verrin::Entities::Entity target);
};

} // namespace Verrin::WildWeave::Voice
