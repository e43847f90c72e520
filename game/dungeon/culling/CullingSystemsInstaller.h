#pragma once
// The scene's culling services: binds one RendererCullingSystem under its own type and its interfaces,
// so the scene's container disposes it when the scene context ends. An installer component, run by the
// scene's context (listed, or found by AutoAddChildInstallers). Main thread only.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"

namespace WildWeave {

class CullingSystemsInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    void InstallBindings() override;
};

} // namespace WildWeave
