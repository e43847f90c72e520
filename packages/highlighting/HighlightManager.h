#pragma once
// Outline highlights of scene objects: one outline per object at most, in a colour, for the cameras of
// a vision mask (-1: every camera). Nothing is drawn here; the renderer reads the outlines.
//
// StartHighlight replaces the outline the object already had; StopHighlight switches off only the
// outline it names, so stopping an outline that a later start replaced leaves the newer one alone.
// StartAndFadeInHighlight starts the outline at zero alpha and tweens the alpha to the colour's over
// the fade time (unscaled time; at once for a time of 0 or less); a replaced or stopped outline's fade
// ends with it. An object's outline goes with the object. Main thread only.
#include <cstdint>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "packages/highlighting/Highlight.h"

namespace Verrin::Highlighting {

class HighlightManager {
public:
    static constexpr int32_t AllViewers = -1;

    // Who sees an outline (flags).
    enum class VisionMask : int32_t {
        None = 0,
        VRUser = 1,
        CoopUser = 2,
        // Every viewer, also kinds added later.
        All = -1,
    };

    friend constexpr VisionMask operator|(VisionMask a, VisionMask b) noexcept {
        return static_cast<VisionMask>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
    }
    friend constexpr VisionMask operator&(VisionMask a, VisionMask b) noexcept {
        return static_cast<VisionMask>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
    }

    struct Outline {
        Engine::Handle<Engine::SceneObject> Target;
        Engine::Color Color;
        int32_t VisionMask = AllViewers;
    };

    HighlightManager() = delete;

    static Highlight StartHighlight(Engine::SceneObject& target, Engine::Color color, int32_t visionMask);
    static Highlight StartAndFadeInHighlight(Engine::SceneObject& target, Engine::Color color, float fadeDuration,
                                             VisionMask visionMask);
    // Nothing for the null highlight or one that is off already.
    static void StopHighlight(Highlight highlight);

    // Whether the highlight is on (its object still there and not given another outline since); a
    // disabled highlight is still on.
    static bool IsActive(Highlight highlight);
    // The object's outline while it has one that is drawn (enabled).
    static bool TryGetOutline(const Engine::SceneObject& target, Outline& outline);
    // Outlines drawn now.
    static int32_t ActiveCount();

private:
    friend struct Highlight;

    struct Record {
        Highlight Name;
        Outline Shown;
        bool Enabled = true;
        Engine::Tween Fade;
    };
    static void DropGone();
    // The live record of the highlight, or null.
    static Record* Find(Highlight highlight);
    // The records and the last id handed out, held by the engine's state.
    struct State;
    static State& Records();
};

} // namespace Verrin::Highlighting
