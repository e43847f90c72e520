#pragma once
// The bindings of a platform without input devices: every input action id bound to an action of its
// kind that never changes, and the null hand, finger, eye, gaze, cursor and keyboard services. A
// platform installer that has real devices binds its own in their place.
#include "engine/di/Installer.h"

namespace Verrin::Input {

class EmptyInputInstaller final : public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace Verrin::Input
