#pragma once
// The golem's headless-chicken end: after a 1.5 s pause it mumbles (MumblingToSelfAudio, attached to
// AudioParent) and, once the clip's length has passed (scaled time), collapses: EntityKilledEvent on
// ThisEntity from the null entity, then success. Meanwhile, after an optional glance aside (LookAround:
// 45 to 90 degrees either way for 1.75 to 2 s), it chases the scene object "Golem Headless Chicken
// Target", which wanders every frame within WanderDistance of where the mumbling began along two Perlin
// noises (PerlinXMultiplier and PerlinYMultiplier give each its two sampling rates). Its speed is capped
// at 4.5: the motion must be the golem's GolemMover (InvalidCastException at the start otherwise).
//
// The target lives exactly as long as the action: ending it (collapse or interruption) stops the wander
// and destroys the target, so no stray object outlives the golem. The collapse timer cannot be
// cancelled; once the golem's entity is gone it does nothing. Made with std::make_shared.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/Vector3.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "packages/ai/actions/BaseAction.h"
#include "packages/ai/interfaces/IGaze.h"
#include "packages/ai/interfaces/IMotion.h"
#include "packages/ai/interfaces/IPerception.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Golem {

class GolemHeadlessChicken final : public AI::Actions::BaseAction, public std::enable_shared_from_this<GolemHeadlessChicken> {
public:
    static constexpr float MaxVelocity = 4.5f;
    static constexpr float PauseBeforeWander = 1.5f;
    static constexpr const char* TargetName = "Golem Headless Chicken Target";

    void InjectMembers(Engine::DI::Injector& in) override;
    void OnStart() override;
    void OnEnd() override;

    float WanderDistance = 0.0f;
    Common::Range PerlinXMultiplier;
    Common::Range PerlinYMultiplier;
    // Carried for the template's sake; the clip decides when it collapses.
    Common::Range CollapseTimer;
    bool LookAround = false;
    Verrin::Entities::Entity ThisEntity;
    Engine::Handle<Audio::AudioAsset> MumblingToSelfAudio;
    Engine::Handle<Engine::Transform> AudioParent;

    // The wandering point, null before the wander began and once the action ended.
    Engine::SceneObject* WanderTarget() const noexcept { return _target.Get(); }
    Engine::Vector3 StartPosition() const noexcept { return _startPosition; }

private:
    static Engine::Routine Wander(std::weak_ptr<GolemHeadlessChicken> self);
    void Collapse();
    void PlaceTarget(float time);

    Engine::Ref<AI::Interfaces::IPerception> _perception;
    Engine::Ref<AI::Interfaces::IMotion> _motion;
    Engine::Ref<AI::Interfaces::IGaze> _gaze;
    Engine::RoutineHandle _wander;
    Engine::Handle<Engine::SceneObject> _target;
    Engine::Vector3 _startPosition = Engine::Vector3::zero();
};

} // namespace Verrin::WildWeave::Agents::Golem
