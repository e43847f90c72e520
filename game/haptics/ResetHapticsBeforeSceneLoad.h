#pragma once
// Stops every source of the haptics executor before a scene loads, so no vibration carries over.
// Amplitudes still queued keep counting in the executor's next passes.
#include <memory>
#include <string>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/input/haptics/IHapticsExecutor.h"

namespace WildWeave {

class ResetHapticsBeforeSceneLoad : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    ResetHapticsBeforeSceneLoad() = default;
    ResetHapticsBeforeSceneLoad(const ResetHapticsBeforeSceneLoad& other)
        : Engine::SceneComponent(other), Engine::IInjectableComponent(other) {}
    ~ResetHapticsBeforeSceneLoad() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    void OnBeforeSceneLoad(const std::string& sceneName);

    std::shared_ptr<Verrin::Input::IHapticsExecutor> _hapticsExecutor;

protected:
    void OnEnable() override;
    void OnDisable() override;
};

} // namespace WildWeave
