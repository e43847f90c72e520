#pragma once
// The Observer Vessel's fade at death, started by the template's death event (StartDeathEffect), once:
// the death sound from the vessel's entity and the death effect, _interval seconds later the body's
// material switched to alpha blending and faded out over _fadeOutTime, then the body hidden, and ten
// seconds later the vessel's object (the entity's, else this one) deactivated. Times are scaled game
// seconds. Namespace Verrin::WildWeave::Agents::Vessel. Main thread only.
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Vessel {

class ObserverVesselDeath : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr float HideDelay = 10.0f;

    ObserverVesselDeath();
    ObserverVesselDeath(const ObserverVesselDeath& other);
    static void CopyFields(const ObserverVesselDeath& from, ObserverVesselDeath& to);

    void InjectMembers(Engine::DI::Injector& in) override;

    void StartDeathEffect();
    bool HasStartedDying() const noexcept { return _hasStartedDying; }

    // Editor data.
    Engine::Handle<Audio::AudioAsset> _deathAudio;
    Engine::Handle<Engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    Engine::Handle<Engine::SceneObject> _deathEffect;
    float _interval = 0.15f;
    float _fadeOutTime = 0.25f;

private:
    static Engine::Routine DeathSequence(Engine::Handle<ObserverVesselDeath> self);

    bool _hasStartedDying = false;
    Verrin::Entities::Entity _entity;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
};

} // namespace Verrin::WildWeave::Agents::Vessel
