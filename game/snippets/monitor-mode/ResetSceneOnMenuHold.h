#pragma once
// Holding "default/Menu" (any source) for longer than the hold duration in unscaled time reloads the
// active scene by its build index, straight through the engine's scene manager (no save, no
// transition: a developer's reset). Letting go earlier starts the count again; after asking for the
// reload the count starts again too, so a reload that cannot happen is not asked for every frame.
// Without the action it does nothing. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/input/actions/IInputAction_Boolean.h"

namespace Snippets {

class ResetSceneOnMenuHold : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    ResetSceneOnMenuHold();

    void InjectMembers(Engine::DI::Injector& in) override;
    static void CopyFields(const ResetSceneOnMenuHold& from, ResetSceneOnMenuHold& to);

    // Editor data.
    void SetHoldDuration(float seconds) noexcept { _holdDuration = seconds; }
    float HoldTimer() const noexcept { return _holdTimer; }

protected:
    void Update() override;

private:
    float _holdDuration = 1.0f;
    std::shared_ptr<Verrin::Input::IInputAction_Boolean> _menuAction;
    float _holdTimer = 0.0f;
};

} // namespace Snippets
