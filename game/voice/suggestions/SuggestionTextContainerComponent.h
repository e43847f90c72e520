#pragma once
// The mark of a floating suggestion text: which suggestion it shows, about which entity, and the
// laid-out size of its words (0 until the container has laid them out). The text is being removed
// once the component is gone, so whatever places or refreshes texts looks for it.
#include "engine/math/Vector2.h"
#include "game/voice/suggestions/VoiceSuggestion.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Voice {

struct SuggestionTextContainerComponent {
    VoiceSuggestionPtr VoiceSuggestion;
    ::Verrin::Entities::Entity TargetEntity;
    Engine::Vector2 Size;
};

// Asks a suggestion text to change one of its words to another variant.
struct MakeWordRefreshEvent {};

} // namespace Verrin::WildWeave::Voice
