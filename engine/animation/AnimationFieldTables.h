#pragma once
// The field tables of animation for scene and template files: the animator ("Engine.Animator"), the
// blending player ("Engine.AnimationPlayer": speed, update mode), the look-at animator
// ("Engine.LookAtAnimator": head, eyes target, turn speed, blinking) and a linear mixer transition as a
// struct value ("Engine.LinearMixerTransition": clips by data-asset id, thresholds, default parameter,
// fade duration, speed). Guarded: every caller may call it; the first call registers.
namespace Engine {

void RegisterAnimationFieldTables();

} // namespace Engine
