#pragma once
// Switches snap turning of the play space off while it is enabled and on again when it is disabled.
// Without a play-space rotation in its context it does nothing. Main thread only.
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/locomotion/IPlaySpaceRotation.h"

namespace Snippets {

class DisableSnapRotation final : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    DisableSnapRotation();

    void InjectMembers(Engine::DI::Injector& in) override { in.Optional(_playSpaceRotation); }

protected:
    void OnEnable() override {
        if (_playSpaceRotation) _playSpaceRotation->SetIsEnabled(false);
    }
    void OnDisable() override {
        if (_playSpaceRotation) _playSpaceRotation->SetIsEnabled(true);
    }

private:
    std::shared_ptr<Verrin::Locomotion::IPlaySpaceRotation> _playSpaceRotation;
};

} // namespace Snippets
