#pragma once
// The bindings of a platform without input devices: every input action id bound to an action of its
// kind that never changes, and the null hand, finger, eye, gaze, cursor and keyboard services. A
// platform installer that has real devices binds its own in their place.
#include "engine/di/Installer.h"

namespace Engine::DI {
class DiContainer;
}

namespace Verrin::Input {

class EmptyInputInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;

    // A never-changing action for each id the container (or a parent) does not bind yet: for a
    // platform installer whose devices answer only some of the ids.
    static void BindMissingActions(Engine::DI::DiContainer& container);
};

} // namespace Verrin::Input
