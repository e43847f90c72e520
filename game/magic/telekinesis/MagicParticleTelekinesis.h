#pragma once
// Marking for telekinesis: a magic particle that hits an object while the user keeps an empty hand
// closed (or holds the mouse's primary button on the flat screen), with the held magic on its default
// settings, puts a hover mark on the object when it has a physics body that is not kinematic, or
// re-marks it (the mark's changed event) when it hovers already. Boosted magic marks nothing; an
// object whose root is immune to explosion force is never marked. Main thread only.
#include "engine/core/Ref.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "game/courtyard/MagicParticleHitEntityEvent.h"
#include "game/magic/held/WildWeaveBehavior.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class MagicParticleTelekinesis : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    ~MagicParticleTelekinesis() override;

    void InjectMembers(Engine::DI::Injector& in) override;
    void SetWildWeave(Engine::Ref<WildWeaveBehavior> wildWeave) { _wildWeave = std::move(wildWeave); }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnMagicParticleHitEntity(MagicParticleHitEntityEvent& hit, Verrin::Entities::Entity target);

    Engine::Ref<WildWeaveBehavior> _wildWeave;
    bool _listening = false;
};

} // namespace WildWeave
