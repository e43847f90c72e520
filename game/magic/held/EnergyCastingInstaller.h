#pragma once
// An installer component that binds the scene's energy casting effect: whoever asks for
// EnergyCastingEffect receives the instance, and null once that is gone. Installing without one throws
// NullReferenceException naming the installer's object. Main thread only.
#include "engine/core/Handle.h"
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/held/EnergyCastingEffect.h"

namespace WildWeave {

class EnergyCastingInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    // Editor data.
    void SetEnergyCastingEffect(EnergyCastingEffect* effect) { _energyCastingEffect = effect; }

    void InstallBindings() override;

private:
    friend void RegisterHeldMagicFieldTables(); // the stored fields' table
    Engine::Handle<EnergyCastingEffect> _energyCastingEffect;
};

} // namespace WildWeave
