#include "engine/animation/AnimationFieldTables.h"

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/scene/data/FieldTable.h"

namespace Engine {

void RegisterAnimationFieldTables() {
    FieldTables::RegisterOnce("Engine.Animation", [] {
        FieldTableBuilder<Animator>("Engine.Animator")
            .Field("controller", &Animator::runtimeAnimatorController, &Animator::SetController)
            .Field("speed", &Animator::speed, &Animator::SetSpeed)
            .Field("updateMode", &Animator::updateMode, &Animator::SetUpdateMode,
                   Codecs::Enum<AnimatorUpdateMode>({{"Normal", AnimatorUpdateMode::Normal},
                                                     {"UnscaledTime", AnimatorUpdateMode::UnscaledTime}}))
            .Register();
    });
}

} // namespace Engine
