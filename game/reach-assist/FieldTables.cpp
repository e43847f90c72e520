/*
 * Registers the editable colour and fade durations of both highlighters under one guard key. Both
 * go through the same template, which relies on the accessors they inherit from
 * MarkerHighlighting.
 */
#include "game/reach-assist/FieldTables.h"

#include "engine/scene/data/FieldTable.h"
#include "game/reach-assist/HighlightReachAssistedEntities.h"
#include "game/reach-assist/ReachInteractionHighlighting.h"

namespace WildWeave {

namespace {

template <class T>
void RegisterHighlighter(const char* name) {
    // The field name strings identify the data, so renaming a C++ member leaves them alone. A
    // further highlighter type must offer these six accessors to compile here.
    Engine::FieldTableBuilder<T>(name, "WildWeave")
        .Field("_highlightColor", &T::HighlightColor, &T::SetHighlightColor)
        .Field("_fadeInDuration", &T::FadeInDuration, &T::SetFadeInDuration)
        .Field("_fadeOutDuration", &T::FadeOutDuration, &T::SetFadeOutDuration)
        .Register();
}

} // namespace

void RegisterReachAssistHighlightingFieldTables() {
    Engine::FieldTables::RegisterOnce("WildWeave.ReachAssist", [] {
        RegisterHighlighter<HighlightReachAssistedEntities>("WildWeave.HighlightReachAssistedEntities");
        RegisterHighlighter<ReachInteractionHighlighting>("WildWeave.ReachInteractionHighlighting");
    });
}

} // namespace WildWeave
