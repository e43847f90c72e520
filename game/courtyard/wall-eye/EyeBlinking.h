#pragma once
// One eye mesh of a wall-eye creature: its eyelid blend shapes (0 ... eyeCount - 1: 0 open, 100 shut),
// the idle pulse (the second-to-last shape, Perlin noise of game time times _force each frame while
// alive) and the hit distortion (the last shape). Blinks and recoveries are routines the creature hosts;
// each checks that this blinker still exists after every wait. Being set dead shuts every eyelid at 900
// per second. Sounds are emitted from _entity, the creature's entity (the nearest proxy above). Main
// thread only.
#include <vector>

#include "engine/animation/LookAtAnimator.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneObject.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/proxies/EntityProxy.h"

namespace WildWeave {

class EyeBlinking final : public Verrin::Common::WiredComponent<EyeBlinking> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentInParentsAttribute(&EyeBlinking::_entity),
                                          Verrin::Common::GetComponentAttribute(&EyeBlinking::_skinnedMeshRenderer),
                                          Verrin::Common::GetComponentAttribute(&EyeBlinking::_anim));
    }

    EyeBlinking();

    // Editor data.
    float _force = 100.0f;
    std::vector<Engine::Handle<Verrin::Audio::AudioAsset>> eyeMovementSounds;
    Engine::Handle<Engine::SceneObject> _connenctedEye;
    int eyeCount = 1;

    bool Dead() const noexcept { return _dead; }
    // Setting it true shuts every eyelid for good.
    void SetDead(bool dead);
    bool Recovering() const noexcept { return _recovering; }

    // One blink of eyelid countOfEye: a random wait between the two values, down at blinkSpeedDown per
    // second until past downAmount, a sound, blinkDelayMiddle, up at blinkSpeedUp until below 0,
    // blinkDelayEnd; then its BlinkRoutine slot is cleared.
    Engine::Routine Blink(float blinkSpeedDown, float blinkSpeedUp, float blinkDelayMiddle, float blinkDelayEnd,
                          float randomTopValue, float randomMinValue, float downAmount, int countOfEye);
    Engine::Routine RecoverTimer(float timer);
    Engine::Routine RecoverAfterHit(float timer);
    void FindAndSetEyes(float value, Engine::SkinnedMeshRenderer* mesh, int countOfEye) const;

    // The blink running on each eyelid (empty when none), and the after-hit recovery.
    std::vector<Engine::RoutineHandle> BlinkRoutine;
    Engine::RoutineHandle RecoverRoutine;

    Engine::SkinnedMeshRenderer* skinnedMeshRenderer() const noexcept { return _skinnedMeshRenderer.Get(); }
    Engine::LookAtAnimator* animator() const noexcept { return _anim.Get(); }

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Routine Close(int countOfEye);
    void SetShapeFromEnd(int fromEnd, float weight) const;
    float ShapeFromEnd(int fromEnd) const;

    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::SkinnedMeshRenderer> _skinnedMeshRenderer;
    Engine::Handle<Engine::LookAtAnimator> _anim;
    std::vector<Engine::Quaternion> _oldPos;
    bool _dead = false;
    bool _recovering = false;
};

} // namespace WildWeave
