#pragma once
// Carries out a size change of the golem (ScaleEntityEvent on its entity, During band at order -99,
// consumed, so no later handler rescales it). The golem's object is switched off for the change and on
// again, so every component on it and below runs its disable and enable steps.
//
// The scale is set on all three axes and the object is lifted by what _wheelFloorAnchor sank (or
// lowered by what it rose), so the wheel stays on the floor. With m the entity's size multiplier:
// every listed body with its own entity takes mass = its original mass / m (the original recorded on
// start as OriginalMassComponent unless one was there), so resizing again never drifts; above
// _scaleThresholdToDisableSeverable the severable parts still attached are switched off for good; the
// support forces take m (at least 1) or, below 1, _forceRange at 1 - m; the mover's sideways force and
// arrival distance scale by m.
// Namespace Verrin::WildWeave::Agents::Golem. Main thread only.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/Transform.h"
#include "game/agents/golem/GolemMover.h"
#include "game/agents/sever/SeverableArticulation.h"
#include "game/concepts/events/ScaleEntityEvent.h"
#include "game/courtyard/ArticulationConstantForce.h"
#include "packages/common/math/Range.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Golem {

class GolemSizeHandler : public Engine::SceneComponent, public Common::IGetComponentAttributeContainer {
public:
    static constexpr int32_t ScaleOrder = -99;

    GolemSizeHandler();
    GolemSizeHandler(const GolemSizeHandler& other);
    ~GolemSizeHandler() override;
    static void CopyFields(const GolemSizeHandler& from, GolemSizeHandler& to);

    // Finds the golem's entity on this object or above it.
    void Run() override;

    // The support force multiplier for size multiplier m.
    static float SupportForceMultiplier(float m, const Common::Range& forceRange);

    // Editor data.
    Engine::Handle<Engine::Transform> _wheelFloorAnchor;
    std::vector<Engine::Handle<Engine::ArticulationBody>> _articulationBodies;
    std::vector<Engine::Handle<Sever::SeverableArticulation>> _severableArticulations;
    float _scaleThresholdToDisableSeverable = 3.0f;
    std::vector<Engine::Handle<::WildWeave::ArticulationConstantForce>> _articulationConstantForces;
    Engine::Handle<GolemMover> _golemMover;
    Common::Range _forceRange;

protected:
    void OnComponentCreated() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void OnScaleEntity(::WildWeave::ScaleEntityEvent& scale);

    ::Verrin::Entities::Entity _entity;
    ::Verrin::Entities::Entity _listeningEntity;
};

} // namespace Verrin::WildWeave::Agents::Golem
