#pragma once
// Flight from a transform: the agent keeps picking a point _forwardDistance ahead in a fan around its
// eye direction pulled a quarter of the way toward "away from the target", the first whose wall
// distance (the dungeon's scene volumes) exceeds _wallDistanceRequirement; the angles tried are 0, then
// +-i, -+i, +-2i, ... (i = _angleIncrements, the first sign drawn) while the offset stays below
// _angleRange. It picks again on arrival, after a failed pick (every frame) and at least every
// _fallbackTimer seconds of game time; between picks it glances back at the target now and then. A pick
// that finds nothing stops the agent. It never ends by itself. Needs a target; without the scene volume
// system every point counts as against a wall. Main thread only.
#include <functional>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Transform.h"
#include "game/dungeon/volumes/SceneVolumeSystem.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/actions/IPosition.h"
#include "packages/ai/assets/ActionAssets.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"

namespace Verrin::AI::Actions::Navigation {

class FleeFromTransform : public BaseAction, public Interfaces::IPosition<Engine::Transform*> {
public:
    Engine::Transform* Target() const override { return _target.Get(); }
    void SetTarget(Engine::Transform* target) override { _target = target; }

    Engine::Handle<FleeFromTransformScriptableObject> settings;

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnUpdate() override;

    // The candidate search; false (and the zero vector) when no direction is free. `r` is the draw that
    // picks the first side (above 0.5: positive offsets first); `wallDistance` answers a point's
    // distance to the nearest wall. A zero increment tries straight ahead only.
    bool FindNewWanderPos(float r, const std::function<float(Engine::Vector3)>& wallDistance, Engine::Vector3& candidate);
    bool DidFindPos() const noexcept { return didFindPos; }

private:
    void PickNewPosition();
    bool SetDestination(Engine::Vector3 point);

    Engine::Handle<Engine::Transform> _target;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::Ref<AI::Interfaces::IPerception> _perception;
    std::shared_ptr<::WildWeave::SceneVolumeSystem> _sceneVolumeSystem;
    bool didFindPos = false;
    float timeOfNextFallback = 0.0f;
    float timeOfNextGlance = 0.0f;
};

} // namespace Verrin::AI::Actions::Navigation
