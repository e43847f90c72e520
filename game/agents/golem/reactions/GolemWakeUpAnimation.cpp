/*
 * Raises the sleeping golem into its waking pose with tweens and hands its limbs back to physics
 * afterwards. Start sets the asleep emission, AnimateWakeup switches the articulation bodies off
 * and plays one sequence over their transforms, and OnSequenceComplete records the reached pose,
 * switches the bodies on and runs _OnFinish. SetBodiesEnabled works only after that, using the
 * recorded pose. _hasStartedAnimating and _hasEnabledBodies keep these stages in order and the
 * waking from running twice.
 */
#include "game/agents/golem/reactions/GolemWakeUpAnimation.h"

#include "engine/di/Injector.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Tweens.h"
#include "game/agents/golem/reactions/EmissionPulse.h"
#include "packages/entities/proxies/EntitySceneObjectExtensions.h"

namespace Verrin::WildWeave::Agents::Golem {

namespace {
Engine::Tween& Eased(Engine::Tween& tween, const Engine::AnimationCurve& curve) {
    // An empty curve leaves the tween on the default ease.
    if (!curve.keys().empty()) tween.SetEase(curve);
    return tween;
}
} // namespace

GolemWakeUpAnimation::GolemWakeUpAnimation() {
    static const bool registered = (Engine::ComponentTypes::Register<GolemWakeUpAnimation>(&GolemWakeUpAnimation::CopyFields), true);
    (void)registered;
}

GolemWakeUpAnimation::GolemWakeUpAnimation(const GolemWakeUpAnimation& other)
    : Engine::SceneComponent(other), Engine::IInjectableComponent(other), Common::IGetComponentAttributeContainer(other) {
    // The flags, the running sequence and the recorded poses are not passed to the copy.
    CopyFields(other, *this);
}

void GolemWakeUpAnimation::CopyFields(const GolemWakeUpAnimation& from, GolemWakeUpAnimation& to) {
    to._ArticulationBodies = from._ArticulationBodies;
    to._OnFinish = from._OnFinish;
    to._easeType = from._easeType;
    to._headEaseType = from._headEaseType;
    to._handEaseType = from._handEaseType;
    to.endvalue1 = from.endvalue1;
    to.endvalue2 = from.endvalue2;
    to.duration = from.duration;
    to.headDuration = from.headDuration;
    to.handDuration = from.handDuration;
    to.delay1 = from.delay1;
    to.delay2 = from.delay2;
    to.delay3 = from.delay3;
    to._chestPos = from._chestPos;
    to._chestRotation = from._chestRotation;
    to._headPos = from._headPos;
    to._headRotation = from._headRotation;
    to.l_upperarmPos = from.l_upperarmPos;
    to.l_upperarmRot = from.l_upperarmRot;
    to.l_lowerarmPos = from.l_lowerarmPos;
    to.l_lowerarmRot = from.l_lowerarmRot;
    to.r_upperarmPos = from.r_upperarmPos;
    to.r_upperarmRot = from.r_upperarmRot;
    to.r_lowerarmPos = from.r_lowerarmPos;
    to.r_lowerarmRot = from.r_lowerarmRot;
}

void GolemWakeUpAnimation::InjectMembers(Engine::DI::Injector& in) { in.Optional(_combinedMaterials); }

void GolemWakeUpAnimation::OnComponentCreated() {
    Engine::SceneComponent::OnComponentCreated();
    Run();
}

void GolemWakeUpAnimation::Run() {
    Verrin::Entities::Entity entity;
    Entities::TryGetEntity(sceneObject(), entity);
    _entity = entity;
}

void GolemWakeUpAnimation::Start() { SetEmission(_combinedMaterials.Get(), AsleepEmissionFactor); }

Engine::Transform* GolemWakeUpAnimation::BodyTransform(size_t index) const {
    // The steps reach up to index 11, so the full pose takes 12 list entries; a shorter list or a
    // lost body gives null and only drops the steps concerned.
    if (index >= _ArticulationBodies.size()) return nullptr;
    Engine::ArticulationBody* body = _ArticulationBodies[index].Get();
    return body == nullptr ? nullptr : &body->transform();
}

void GolemWakeUpAnimation::AnimateWakeup() {
    if (_hasStartedAnimating) return;
    _hasStartedAnimating = true;
    // Enabled bodies would let physics move the same transforms that the tweens are about to set.
    for (const auto& handle : _ArticulationBodies)
        if (Engine::ArticulationBody* body = handle.Get(); body != nullptr && body->enabled()) body->SetEnabled(false);

    _sequence = Engine::Tweens::CreateSequence();
    bool first = true;
    const auto add = [&](Engine::Tween tween) {
        // Join starts a tween alongside the last appended one, so the steps overlap rather than
        // queue up. The flag goes by the first tween actually added, so a missing body 0 leaves
        // the next present one to be appended.
        if (first) _sequence.Append(tween);
        else _sequence.Join(tween);
        first = false;
    };
    struct Step {
        size_t body;
        bool rotate;
        bool relative;
        Engine::Vector3 target;
        float length;
        const Engine::AnimationCurve* ease;
        float delay;
    };
    // Relative rows shift from where the body lies: an endvalue1 of 0.5 raises body 0 by 0.5. The
    // others give local positions or rotations to reach. delay1, delay2 and delay3 hold back only
    // the position rows of bodies 5, 6 and 7; the rotations beside them start at once.
    const Step steps[] = {
        {0, false, true, Engine::Vector3::up() * endvalue1, duration, &_easeType, 0.0f},
        {11, false, true, Engine::Vector3::up() * endvalue2, duration, &_easeType, 0.0f},
        {5, false, false, _chestPos, duration, &_easeType, delay1},
        {5, true, false, _chestRotation, duration, &_easeType, 0.0f},
        {6, false, false, _headPos, headDuration, &_headEaseType, delay2},
        {6, true, false, _headRotation, headDuration, &_headEaseType, 0.0f},
        {7, false, false, l_upperarmPos, handDuration, &_handEaseType, delay3},
        {7, true, false, l_upperarmRot, handDuration, &_handEaseType, 0.0f},
        {8, false, false, l_lowerarmPos, handDuration, &_handEaseType, 0.0f},
        {8, true, false, l_lowerarmRot, handDuration, &_handEaseType, 0.0f},
        {9, false, false, r_upperarmPos, handDuration, &_handEaseType, 0.0f},
        {9, true, false, r_upperarmRot, handDuration, &_handEaseType, 0.0f},
        {10, false, false, r_lowerarmPos, handDuration, &_handEaseType, 0.0f},
        {10, true, false, r_lowerarmRot, handDuration, &_handEaseType, 0.0f},
    };
    for (const Step& step : steps) {
        Engine::Transform* transform = BodyTransform(step.body);
        if (transform == nullptr) continue;
        Engine::Tween tween = step.rotate ? Engine::Tweens::LocalRotate(*transform, step.target, step.length, Engine::RotateMode::Fast)
                                          : Engine::Tweens::LocalMove(*transform, step.target, step.length);
        if (step.relative) tween.SetRelative();
        if (step.delay > 0.0f) tween.SetDelay(step.delay);
        add(Eased(tween, *step.ease));
    }
    // The callback keeps a handle and resolves it on completion, since the component may be gone
    // by then.
    _sequence.OnComplete(Engine::Action::FromLambda(this, [self = Engine::Handle<GolemWakeUpAnimation>(this)] {
        if (GolemWakeUpAnimation* wakeUp = self.Get()) wakeUp->OnSequenceComplete();
    }));
    // A golem without any of the listed bodies still wakes, on the next pass.
    _sequence.SetTarget(this);
}

void GolemWakeUpAnimation::OnSequenceComplete() {
    if (_hasEnabledBodies) return;
    _defaultPoses.clear();
    _defaultPoses.reserve(_ArticulationBodies.size());
    for (const auto& handle : _ArticulationBodies) {
        Engine::ArticulationBody* body = handle.Get();
        // A lost body still gets an entry, so that _defaultPoses and _ArticulationBodies share
        // their indices. The poses are read before the bodies are enabled, while the tweens' end
        // values are untouched.
        _defaultPoses.push_back(body == nullptr ? LocalPose{} : LocalPose{body->transform().localPosition(), body->transform().localRotation()});
    }
    for (const auto& handle : _ArticulationBodies)
        if (Engine::ArticulationBody* body = handle.Get()) body->SetEnabled(true);
    // Set before _OnFinish runs, so an action there may already call SetBodiesEnabled and have it
    // take effect.
    _hasEnabledBodies = true;
    for (const Engine::Action& action : _OnFinish)
        if (action) action();
}

void GolemWakeUpAnimation::SetBodiesEnabled(bool enabled) {
    // Before the waking is complete there is no recorded pose, and enabling bodies would disturb
    // the tweens.
    if (!_hasEnabledBodies) return;
    for (size_t i = 0; i < _ArticulationBodies.size(); ++i) {
        Engine::ArticulationBody* body = _ArticulationBodies[i].Get();
        if (body == nullptr) continue;
        // Limbs return to the recorded pose, but a body on this component's own scene object stays
        // where it is, so the golem isn't moved back to where it woke.
        if (enabled && &body->sceneObject() != &sceneObject() && i < _defaultPoses.size())
            body->transform().SetLocalPositionAndRotation(_defaultPoses[i].position, _defaultPoses[i].rotation);
    }
    // A separate pass, so every limb is in place before the first body is enabled.
    for (const auto& handle : _ArticulationBodies)
        if (Engine::ArticulationBody* body = handle.Get()) body->SetEnabled(enabled);
}

} // namespace Verrin::WildWeave::Agents::Golem
