#pragma once
// The golem's waking pose. Asleep, the golem lies slumped as its template placed it, with dim eyes (the
// shared material's "_EmissionColor" at 0.25 × its start colour from its start). AnimateWakeup (once)
// switches its bodies off and tweens fourteen local moves and rotations of bodies 0 and 5 to 11 of
// _ArticulationBodies, all in one sequence; when it completes it records every body's local pose,
// switches every body on (physics takes over from the pose) and runs _OnFinish. Indices the list lacks
// are skipped. SetBodiesEnabled does nothing before that; enabling first puts every body but the one on
// this object back to its recorded pose. Runs after most components (execution order 100), so the
// shared material exists when it dims the eyes. Main thread only.
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/Handle.h"
#include "engine/core/Ref.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/physics/ArticulationBody.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "engine/tween/Tween.h"
#include "game/courtyard/CombineMaterialsToSingleInstance.h"
#include "packages/common/wiring/IGetComponentAttributeContainer.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave::Agents::Golem {

struct LocalPose {
    Engine::Vector3 position = Engine::Vector3::zero();
    Engine::Quaternion rotation = Engine::Quaternion::identity();
};

class GolemWakeUpAnimation : public Engine::SceneComponent,
                             public Engine::IInjectableComponent,
                             public Common::IGetComponentAttributeContainer {
public:
    static constexpr int ExecutionOrder = 100;
    static constexpr float AsleepEmissionFactor = 0.25f;

    GolemWakeUpAnimation();
    GolemWakeUpAnimation(const GolemWakeUpAnimation& other);
    static void CopyFields(const GolemWakeUpAnimation& from, GolemWakeUpAnimation& to);

    void InjectMembers(Engine::DI::Injector& in) override;
    // Finds the entity of this object.
    void Run() override;

    // "Wake Up".
    void AnimateWakeup();
    void SetBodiesEnabled(bool enabled);

    bool HasStartedAnimating() const noexcept { return _hasStartedAnimating; }
    bool HasEnabledBodies() const noexcept { return _hasEnabledBodies; }
    const std::vector<LocalPose>& DefaultPoses() const noexcept { return _defaultPoses; }

    // Editor data.
    std::vector<Engine::Handle<Engine::ArticulationBody>> _ArticulationBodies;
    std::vector<Engine::Action> _OnFinish;
    Engine::AnimationCurve _easeType;
    Engine::AnimationCurve _headEaseType;
    Engine::AnimationCurve _handEaseType;
    float endvalue1 = 0.2f;
    float endvalue2 = 0.2f;
    float duration = 1.0f;
    float headDuration = 1.0f;
    float handDuration = 1.0f;
    float delay1 = 0.3f;
    float delay2 = 0.3f;
    float delay3 = 0.3f;
    Engine::Vector3 _chestPos{0.0f, -0.079f, 0.0f};
    Engine::Vector3 _chestRotation{0.0f, 0.0f, 0.0f};
    Engine::Vector3 _headPos{0.0f, -0.071f, -0.082f};
    Engine::Vector3 _headRotation{0.0f, 0.0f, 0.0f};
    Engine::Vector3 l_upperarmPos{0.427f, -0.244f, -0.082f};
    Engine::Vector3 l_upperarmRot{19.284f, -93.371f, -93.082f};
    Engine::Vector3 l_lowerarmPos{-0.12f, 0.304f, -0.353f};
    Engine::Vector3 l_lowerarmRot{19.066f, 70.207f, 52.699f};
    Engine::Vector3 r_upperarmPos{-0.41f, -0.257f, -0.079f};
    Engine::Vector3 r_upperarmRot{24.25f, 92.07f, 67.813f};
    Engine::Vector3 r_lowerarmPos{-0.038f, 0.142f, -0.2159f};
    Engine::Vector3 r_lowerarmRot{26.133f, -11.676f, -2.672f};

protected:
    void OnComponentCreated() override;
    void Start() override;

private:
    Engine::Transform* BodyTransform(size_t index) const;
    void OnSequenceComplete();

    bool _hasStartedAnimating = false;
    bool _hasEnabledBodies = false;
    std::vector<LocalPose> _defaultPoses;
    Verrin::Entities::Entity _entity;
    Engine::Ref<::WildWeave::CombineMaterialsToSingleInstance> _combinedMaterials;
    Engine::Sequence _sequence;
};

} // namespace Verrin::WildWeave::Agents::Golem
