#pragma once
// The behaviour of a spawned tree whose eyes follow the player and blink until it leaves. Enabled, it
// lives 30 to 60 s of game time, shows one of its two looks and blinks (in game time: look away, close,
// open with a new look, wait a _blinkInterval). It leaves once: when its time is up, when an entity
// touches its trigger, or when its entity is damaged; leaving closes the eyes and destroys the entity
// 2 x the longest blink later (real time). The mesh's blend shapes (0 to 100): shape 0 closes the eyes,
// shapes 1 and 2 are the two looks; a mesh with fewer shapes is logged once and the eyes stay as they
// are, the rest goes on. Main thread only.
#include <cstdint>
#include <memory>

#include "engine/core/Handle.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/damage/types/EntityDamagedEvent.h"
#include "packages/ai/RotateTowardsTarget.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"
#include "packages/scene/user/IUserInfo.h"

namespace WildWeave {

class BlinkingEyesTree : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t BlendShapes = 3;
    static constexpr float OpenWait = 0.05f;

    BlinkingEyesTree();
    BlinkingEyesTree(const BlinkingEyesTree& other);
    // Also freed without its disable callback (an engine reset): it must not stay subscribed.
    ~BlinkingEyesTree() override;

    void InjectMembers(Engine::DI::Injector& in) override;

    // Editor data.
    void SetReferences(Verrin::AI::RotateTowardsTarget* rotateTowardsTarget, Verrin::Common::Range blinkInterval) {
        _rotateTowardsTarget = Engine::Handle<Verrin::AI::RotateTowardsTarget>(rotateTowardsTarget);
        _blinkInterval = blinkInterval;
    }
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    float LifeTime() const noexcept { return _lifeTime; }
    bool IsLeaving() const noexcept { return _isLeaving; }
    bool ShouldBeBlinking() const noexcept { return _shouldBeBlinking; }
    int32_t RandomLook() const noexcept { return _randomLook; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;

private:
    void OnDamaged(EntityDamagedEvent& damaged);
    void Leave();
    Engine::Routine Blink();
    bool HasShapes() const;
    // Tweens one shape from its weight now; nothing when the mesh lacks the shapes.
    void TweenShape(int32_t shape, float end, const Verrin::Common::Range& length, bool easeIn);

    Engine::Handle<Verrin::AI::RotateTowardsTarget> _rotateTowardsTarget;
    Verrin::Common::Range _blinkInterval{2.0f, 5.0f};
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    Engine::Handle<Engine::SkinnedMeshRenderer> _skinnedMesh;
    Verrin::Entities::Entity _entity;
    float _lifeTime = 0.0f;
    bool _shouldBeBlinking = false;
    bool _isLeaving = false;
    int32_t _randomLook = 1;
    Verrin::Common::Range _blinkingLength{0.02f, 0.07f};
    Verrin::Common::Range _poseLength{0.1f, 0.3f};
    Verrin::Entities::Entity _subscribed;
    bool _listening = false;
};

} // namespace WildWeave
