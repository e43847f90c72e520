/*
 * Binds the shared marker highlighting to the reach-interaction hover marker and supplies its
 * default fades.
 */
#pragma once
// Outlines the object hovered for a reach interaction.
#include "game/reach-assist/MarkerHighlighting.h"
#include "packages/interaction-indirect/IsReachInteractHighlightedComponent.h"

namespace WildWeave {

class ReachInteractionHighlighting final
    : public MarkerHighlighting<Verrin::Interaction::Indirect::IsReachInteractHighlightedComponent> {
public:
    // Starting values only; the inherited setters, which the field table also uses, can replace
    // them.
    static constexpr float DefaultFadeInDuration = 0.3f;
    static constexpr float DefaultFadeOutDuration = 0.15f;
    ReachInteractionHighlighting() : MarkerHighlighting(DefaultFadeInDuration, DefaultFadeOutDuration) {}
};

} // namespace WildWeave
