#pragma once
// Makes an object's animator injectable in its context (see GenericComponentInstaller).
#include "engine/animation/Animator.h"
#include "game/flow/installers/injection/GenericComponentInstaller.h"

namespace Verrin::WildWeave {

class AnimatorInstaller final : public GenericComponentInstaller<Engine::Animator> {
public:
    AnimatorInstaller();
    static void CopyFields(const AnimatorInstaller& from, AnimatorInstaller& to) { to.CopyComponentFrom(from); }
};

} // namespace Verrin::WildWeave
