#pragma once
// Removes its own entity some time after it appears: each time it is enabled it schedules the entity's
// destruction, from the entity itself, after _delay seconds of real time. Main thread only.
#include "engine/scene/SceneComponent.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Explosive {

class DestroyEffect : public Engine::SceneComponent, public Common::IGetComponentAttributeContainer {
public:
    DestroyEffect();
    static void CopyFields(const DestroyEffect& from, DestroyEffect& to) { to._delay = from._delay; }

    // Editor data.
    float _delay = 0.0f;

    // Finds the entity of its object.
    void Run() override;

protected:
    void OnComponentCreated() override;
    void OnEnable() override;

private:
    Verrin::Entities::Entity _entity;
};

} // namespace Verrin::WildWeave::Explosive
