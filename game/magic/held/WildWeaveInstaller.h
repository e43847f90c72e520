#pragma once
// An installer component that binds the scene's held magic: every component of the scene that asks for
// WildWeaveBehavior receives the instance in its field, and null once that is gone. Installing without
// one throws NullReferenceException naming the installer's object. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/held/WildWeaveBehavior.h"

namespace WildWeave {

class WildWeaveInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    // Editor data.
    void SetWildWeaveBehavior(WildWeaveBehavior* behavior) { _wildWeaveBehavior = behavior; }

    void InstallBindings() override;

private:
    friend void RegisterHeldMagicFieldTables(); // the stored fields' table
    Engine::Handle<WildWeaveBehavior> _wildWeaveBehavior;
};

} // namespace WildWeave
