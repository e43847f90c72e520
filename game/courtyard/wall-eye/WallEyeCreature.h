#pragma once
// A cluster of eyes living in a wall. Each eye mesh under it carries an EyeBlinking and a look-at
// animator. The eyelids blink at random; objects of _layersToUse inside its trigger are watched: the
// eyes turn one by one (0.5 to 1 s apart, scaled time, in a random order) toward the last-listed one that
// is nearer than what they follow now, and back to the first animator's starting look target once the
// trigger is empty. A target change in progress holds new candidates back until it ends; leaving the
// trigger empty restarts it at once.
//
// Damage on its entity (after band) picks one of _eyes at random: the blinker it belongs to shuts, the
// eye pops out of the wall as a loose grabbable ball on layer 8 (pushed along the creature's forward with
// 2 to 4 N s), and every other blinker squints and shakes for 6 s, ignoring further hits for 1 s. A hit
// whose eye belongs to a recovering blinker pops nothing. After the last eye it is dead and does nothing
// more. Main thread only.
#include <vector>

#include "engine/animation/LookAtAnimator.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/physics/PhysicMaterial.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"
#include "game/courtyard/wall-eye/EyeBlinking.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class WallEyeCreature final : public Verrin::Common::WiredComponent<WallEyeCreature> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&WallEyeCreature::_entity));
    }
    static constexpr int PoppedEyeLayer = 8;
    static constexpr float PoppedEyeScale = 0.65f;

    WallEyeCreature();
    ~WallEyeCreature() override;

    // Editor data.
    std::vector<Engine::Handle<Engine::SceneObject>> _eyes;
    Engine::Handle<Verrin::Audio::AudioAsset> _popSound;
    Engine::Handle<Engine::PhysicMaterial> physicMaterial;
    Engine::LayerMask _layersToUse;

    Engine::Transform* FollowedTransform() const noexcept { return _followedTransform.Get(); }
    // Sets the target and starts a target change toward it, replacing one in progress.
    void SetFollowedTransform(Engine::Transform* target);
    const std::vector<Engine::Handle<::WildWeave::EyeBlinking>>& EyeBlinking() const noexcept { return _eyeBlinking; }
    void SetEyeBlinking(std::vector<Engine::Handle<::WildWeave::EyeBlinking>> blinkers) { _eyeBlinking = std::move(blinkers); }
    void SetBlendShapeMovement(float force) const;

    bool IsDead() const noexcept { return _dead; }
    bool IsChangingTarget() const noexcept { return static_cast<bool>(_targetChangeRoutine); }
    const std::vector<Engine::Handle<Engine::Transform>>& CloseTransforms() const noexcept { return _closeTransforms; }
    const std::vector<Engine::Handle<Engine::LookAtAnimator>>& Animators() const noexcept { return _animators; }

    void OnEntityEvent(EntityDamagedEvent& damaged, Verrin::Entities::Entity target, Verrin::Entities::Entity source);

protected:
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void LateUpdate() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    Engine::Routine TargetChange(Engine::Handle<Engine::Transform> target);
    Engine::Transform* StartingTarget() const;
    float DistanceTo(const Engine::Transform& t) const;
    void PopOut(Engine::SceneObject& eye);

    Verrin::Entities::Entity _entity;
    Verrin::Entities::Entity _subscribed;
    bool _dead = false;
    bool _started = false;
    std::vector<Engine::Handle<::WildWeave::EyeBlinking>> _eyeBlinking;
    std::vector<Engine::Handle<Engine::LookAtAnimator>> _animators;
    std::vector<Engine::Handle<Engine::SkinnedMeshRenderer>> _renderers;
    std::vector<Engine::Handle<Engine::Transform>> _origTransforms;
    std::vector<Engine::LookAtAnimator::RandomMovementPreset> _types;
    std::vector<Engine::Handle<Engine::Transform>> _closeTransforms;
    Engine::Handle<Engine::Transform> _followedTransform;
    bool _hasFollowed = false; // a followed target was set, so a null handle means it was destroyed
    Engine::Handle<Engine::Transform> _oldTransform;
    Engine::RoutineHandle _targetChangeRoutine;
};

} // namespace WildWeave
