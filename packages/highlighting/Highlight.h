#pragma once
// Names one outline that HighlightManager started. A plain value: copies name the same outline. The
// default value names none. Its operations reach the outline through the manager and do nothing once
// the outline was stopped, replaced or went with its object (reads then give clear and false).
#include <cstdint>

#include "engine/math/Color.h"

namespace Verrin::Highlighting {

struct Highlight {
    uint64_t Id = 0;

    constexpr bool IsNull() const noexcept { return Id == 0; }
    constexpr friend bool operator==(Highlight a, Highlight b) noexcept { return a.Id == b.Id; }

    // The outline colour as drawn; its alpha is the fade state.
    Engine::Color Color() const;
    void SetColor(Engine::Color color) const;
    // Whether the outline is drawn. A disabled outline is kept and can be enabled again until stopped.
    bool IsEnabled() const;
    void SetIsEnabled(bool enabled) const;
    // Sets the alpha of the colour only; the setter of a fade tween.
    void UpdateFadeColor(float alpha) const;
};

} // namespace Verrin::Highlighting
