/*
 * Enabling and disabling register and remove the same handler, so sentences reach the store only
 * in between. Matches pass through one reused list into a newly built event.
 */
#include "game/voice/recorded/RecordedPhraseMatcher.h"

#include "game/voice/recorded/RecordedPhraseHeardEvent.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave::Voice {

void RecordedPhraseMatcher::OnEnable() {
    ::Verrin::Entities::Events::EntityEvents::Implement<&RecordedPhraseMatcher::OnUserFinishedSpeaking>(this, Order);
}

void RecordedPhraseMatcher::OnDisable() {
    ::Verrin::Entities::Events::EntityEvents::Unimplement<&RecordedPhraseMatcher::OnUserFinishedSpeaking>(this);
}

void RecordedPhraseMatcher::OnUserFinishedSpeaking(::Verrin::Speech::UserFinishedSpeakingEvent& entityEvent) {
    if (_recordedPhrases == nullptr) return;
    // The list still holds the previous sentence's matches. The event raised below gets its own
    // copy, so clearing here cannot change one already built.
    _matches.clear();
    _recordedPhrases->TryGetRecordedPhrases(entityEvent.Sentence, _matches);
    if (_matches.empty()) return;
    ::Verrin::Entities::Events::EntityEvents::Invoke(RecordedPhraseHeardEvent{entityEvent.Sentence, _matches});
}

} // namespace Verrin::WildWeave::Voice
