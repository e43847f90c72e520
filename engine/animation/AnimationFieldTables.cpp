/*
 * Describes the animation types to the scene data system, so that files can set their fields by
 * name. The component types are read and written through getters and setters, while the mixer
 * transition, a plain struct, exposes its members directly. The type and field strings are what
 * files contain, so renaming one breaks files that already use it.
 */
#include "engine/animation/AnimationFieldTables.h"

#include "engine/animation/AnimationPlayer.h"
#include "engine/animation/AnimationTransitions.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/LookAtAnimator.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

void RegisterAnimationFieldTables() {
    // One guard name covers the whole group, so a table for a further animation type belongs
    // inside this lambda.
    FieldTables::RegisterOnce("Engine.Animation", [] {
        // An update mode is written by the names paired here; a new enum value needs its own pair
        // before files can use it.
        FieldTableBuilder<Animator>("Engine.Animator")
            .Field("controller", &Animator::runtimeAnimatorController, &Animator::SetController)
            .Field("speed", &Animator::speed, &Animator::SetSpeed)
            .Field("updateMode", &Animator::updateMode, &Animator::SetUpdateMode,
                   Codecs::Enum<AnimatorUpdateMode>({{"Normal", AnimatorUpdateMode::Normal},
                                                     {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}}))
            .Register();
        // Playing states and their weights are not fields, so the table alone leaves a player with
        // nothing playing until Play is called.
        FieldTableBuilder<AnimationPlayer>("Engine.AnimationPlayer")
            .Field("speed", &AnimationPlayer::speed, &AnimationPlayer::SetSpeed)
            .Field("updateMode", &AnimationPlayer::updateMode, &AnimationPlayer::SetUpdateMode,
                   Codecs::Enum<AnimationPlayerUpdateMode>({{"Normal", AnimationPlayerUpdateMode::Normal},
                                                            {"UnscaledTime", AnimationPlayerUpdateMode::UnscaledTime}}))
            .Register();
        // "followTarget" is written through Follow, so loading the field makes the same call as
        // game code does.
        FieldTableBuilder<LookAtAnimator>("Engine.LookAtAnimator")
            .Field("head", &LookAtAnimator::head, &LookAtAnimator::SetHead)
            .Field("eyesTarget", &LookAtAnimator::eyesTarget, &LookAtAnimator::SetEyesTarget)
            .Field("followTarget", &LookAtAnimator::followTarget, &LookAtAnimator::Follow)
            .Field("turnSpeed", &LookAtAnimator::turnSpeed, &LookAtAnimator::SetTurnSpeed)
            .Field("blinking", &LookAtAnimator::isBlinking, &LookAtAnimator::SetBlinking)
            .Field("randomMovementPreset", &LookAtAnimator::randomMovementPreset, &LookAtAnimator::SetRandomMovementPreset,
                   Codecs::Enum<LookAtAnimator::RandomMovementPreset>({{"None", LookAtAnimator::RandomMovementPreset::None},
                                                                       {"Subtle", LookAtAnimator::RandomMovementPreset::Subtle},
                                                                       {"Lively", LookAtAnimator::RandomMovementPreset::Lively}}))
            .Field("randomizingSpeed", &LookAtAnimator::randomizingSpeed, &LookAtAnimator::SetRandomizingSpeed)
            .Field("randomAxisScale", &LookAtAnimator::randomAxisScale, &LookAtAnimator::SetRandomAxisScale)
            .Field("randomMovementAmount", &LookAtAnimator::randomMovementAmount, &LookAtAnimator::SetRandomMovementAmount)
            .Register();
        // With no setters, nothing is checked here: AnimationPlayer::Play refuses unequal counts
        // or thresholds that do not ascend when it first builds the mixer.
        FieldTableBuilder<LinearMixerTransition>("Engine.LinearMixerTransition")
            .Field("clips", &LinearMixerTransition::clips)
            .Field("thresholds", &LinearMixerTransition::thresholds)
            .Field("defaultParameter", &LinearMixerTransition::defaultParameter)
            .Field("fadeDuration", &LinearMixerTransition::fadeDuration)
            .Field("speed", &LinearMixerTransition::speed)
            .Register();
    });
}

} // namespace Engine
