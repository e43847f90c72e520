#pragma once
// While present, the entity's renderers are highlighted in the colour, faded in and out.
#include <cstdint>

#include "engine/math/Color.h"
#include "packages/highlighting/HighlightManager.h"

namespace WildWeave {

// Who sees the highlight: the highlighting service's own flags.
using VisionMask = ::HighlightManager::VisionMask;

struct HighlightComponent {
    Engine::Color Color = Engine::Color::white();
    float FadeInDuration = 0.0f;
    float FadeOutDuration = 0.0f;
    WildWeave::VisionMask VisionMask = WildWeave::VisionMask::All;

    constexpr HighlightComponent() noexcept = default;
    constexpr HighlightComponent(Engine::Color color, float fadeInDuration, float fadeOutDuration,
                                 WildWeave::VisionMask visionMask) noexcept
        : Color(color), FadeInDuration(fadeInDuration), FadeOutDuration(fadeOutDuration), VisionMask(visionMask) {}
};

} // namespace WildWeave
