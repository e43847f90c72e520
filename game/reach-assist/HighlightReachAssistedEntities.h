#pragma once
// Outlines the objects the hands have selected for reach assist.
#include "game/reach-assist/MarkerHighlighting.h"
#include "packages/reach-assist/ReachAssistComponents.h"

namespace WildWeave {

class HighlightReachAssistedEntities final : public MarkerHighlighting<Verrin::ReachAssist::ReachAssistSelectedComponent> {
public:
    static constexpr float DefaultFadeInDuration = 0.3f;
    static constexpr float DefaultFadeOutDuration = 0.15f;
    HighlightReachAssistedEntities() : MarkerHighlighting(DefaultFadeInDuration, DefaultFadeOutDuration) {}
};

} // namespace WildWeave
