#pragma once
// The skull's idle line for the scene it is in: an idle behaviour of weight 1 on the sibling
// BonewickIdleBehaviorManager.
//
// When enabled it is offered if the scene entity has a SceneComponent whose scene is in _activeSceneMask;
// the scene is looked at only then, so a later scene change does not offer or withdraw it until it is
// enabled again. Disabled, it is withdrawn. Triggered, it says _idleReaction as a new sound entity
// spoken by the skull's entity (the skull's speech gate decides whether it plays) and stays offered.
//
// The skull's entity is the entity proxy of its object and the manager the one on the same object
// (found on Awake, or at enabling; without them it is logged and never offered). Main thread only.
#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/events/ThraneScene.h"
#include "game/skull/idle/BonewickIdleBehaviorManager.h"
#include "game/skull/idle/IIdleBehavior.h"
#include "packages/audio/AudioAsset.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class BonewickSceneIdleBehavior final : public Engine::SceneComponent, public IIdleBehavior {
public:
    static constexpr float Weight = 1.0f;

    BonewickSceneIdleBehavior();
    static void CopyFields(const BonewickSceneIdleBehavior& from, BonewickSceneIdleBehavior& to);

    void TriggerIdleBehavior() override;

    // Editor data.
    Engine::Handle<Verrin::Audio::AudioAsset> _idleReaction;
    Verrin::WildWeave::ThraneSceneMask _activeSceneMask = Verrin::WildWeave::ThraneSceneMask::None;

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    bool Wire();

    Engine::Handle<BonewickIdleBehaviorManager> _bonewickIdleBehaviorManager;
    Verrin::Entities::Entity _entity;
    bool _logged = false;
};

} // namespace WildWeave
