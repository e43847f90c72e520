#pragma once
// Tweens of a skinned mesh's blend shapes, as the eyelids, the courtyard's props and the hands' fingers
// use them. Ease and the other settings are the caller's.
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"

namespace WildWeave {

struct BlendShapeTweenExtensions {
    // Tweens one blend-shape weight from its current value to `value` (0..100) over `duration`
    // seconds; the renderer is the tween's target, so destroying it stops the tween.
    // ArgumentOutOfRangeException for an index the mesh does not have or a negative duration.
    static Engine::Tween TweenBlendShapeWeight(Engine::SkinnedMeshRenderer& skinnedMeshRenderer, int blendShapeIndex,
                                               float value, float duration) {
        return Engine::Tweens::BlendShapeWeight(skinnedMeshRenderer, blendShapeIndex, value, duration);
    }
};

} // namespace WildWeave
