#pragma once
// Makes a picked-up booster the active look of the user's magic: on MagicEffectGainedEvent (every
// target, After band, order 0, while enabled) the held magic takes the event's settings with the
// booster trail shown. An event without settings, or a scene without held magic, is logged and
// changes nothing. Main thread only.
#include <cstdint>

#include "engine/core/Ref.h"
#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/magic/MagicEffectGainedEvent.h"
#include "game/magic/held/WildWeaveBehavior.h"

namespace WildWeave {

class MagicEffectManager : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t ListenerOrder = 0;

    MagicEffectManager() = default;
    MagicEffectManager(const MagicEffectManager&) = default;
    // Also freed without its disable callback (an engine reset): no listener may stay.
    ~MagicEffectManager() override;

    // The held magic, optional.
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetWildWeaveBehavior(Engine::Ref<WildWeaveBehavior> wildWeave) { _wildWeave = std::move(wildWeave); }

    void OnMagicEffectGained(MagicEffectGainedEvent& gainedEvent);

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Ref<WildWeaveBehavior> _wildWeave;
};

} // namespace WildWeave
