/*
 * Drops an obstacle onto the place where it was first set, then plays the impact effects. Start
 * stores that place in _ObstacleGoal, the first accepted entry starts a tween back to it, and the
 * tween's completion calls OnFall. Start must therefore have run before an entry is accepted.
 */
#include "game/dungeon/hazards/FallingObstacleTrap.h"

#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "engine/tween/Tweens.h"
#include "packages/audio/AudioGroup.h"

namespace TESSERA::Code::Snippets {

void FallingObstacleTrap::InjectMembers(Engine::DI::Injector& in) { in.Optional(_audioSpawner); }

void FallingObstacleTrap::Start() {
    Engine::SceneObject* obstacle = _Obstacle.Get();
    if (obstacle == nullptr) return;
    // Read before the lift, or the goal would be the raised position: an obstacle placed at y 3
    // keeps goal y 3 and waits at y 13.
    _ObstacleGoal = obstacle->transform().position();
    obstacle->transform().SetPosition(_ObstacleGoal + Engine::Vector3::up() * LiftHeight);
}

void FallingObstacleTrap::OnTriggerCasterEnter(Engine::Collider& other) {
    if (_HasFallen || !_layerMask.Contains(other.sceneObject().layer())) return;
    Engine::SceneObject* obstacle = _Obstacle.Get();
    if (obstacle == nullptr) return;
    // Set after the null checks, so an entry without an obstacle does not use up the drop, and
    // before landing, so entries during the fall start no second tween.
    _HasFallen = true;
    // The callback runs 2 s later, so it looks the trap up again through the handle and skips
    // OnFall when that gives null.
    const Engine::Handle<FallingObstacleTrap> self(this);
    Engine::Tweens::Move(obstacle->transform(), _ObstacleGoal, FallDuration)
        .SetEase(Engine::Ease::InCubic)
        .OnComplete(Engine::Action::FromLambda(this, [self] {
            if (FallingObstacleTrap* trap = self.Get()) trap->OnFall();
        }));
}

void FallingObstacleTrap::OnFall() {
    Engine::ParticleSystem* particles = _ObstacleParticles.Get();
    if (particles != nullptr) particles->Emit(ImpactParticleCount);
    if (Engine::SceneObject* obstacle = _Obstacle.Get())
        Engine::Tweens::ShakeRotation(obstacle->transform(), ShakeDuration, ShakeStrength, ShakeVibrato, ShakeRandomness, true);
    if (_audioSpawner != nullptr) {
        // Without particles the thump comes from the trap's own position.
        const Engine::Vector3 at = particles != nullptr ? particles->transform().position() : transform().position();
        _audioSpawner->PlayClipAt(_thumpClip.Get(), at, 1.0f, Verrin::Audio::AudioGroup::SFX, 0.0f, 1.0f, 1.0f, 0.0f, 0.0f,
                                  ThumpMaxDistance, false, nullptr, false);
    }
}

} // namespace TESSERA::Code::Snippets
