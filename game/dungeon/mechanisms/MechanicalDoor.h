#pragma once
// Sliding doors that open or close when something of _layerMask enters their trigger (the message
// "OnTriggerCasterEnter" of a TriggerBroadcaster): closed ones open, open ones close, and while they
// move or after ForceStop the trigger does nothing. Each leaf slides linearly to its goal (or back to
// its start) over _openingTime while its rotation shakes (strength _shakeAmount, vibrato 10, randomness
// 90, fading); each leaf arriving completes the move once: opened (state Open, a thump, the particles
// off) or closed (the particles off, a burst of 150 from _ParticlesFinal, a thump, every leaf shaken
// for 0.3 s, state Closed). A leaf about to be shaken again is first put back to the rotation it had at
// the start, so shakes that overlap never leave it askew.
//
// Sounds play at the first leaf through the pooled audio player (volume 1, the effects group, full
// spatial blend, 0 to 30 m, following the pause); without the player, or without a clip, none plays.
// ForceStop kills every leaf's tweens where they are. Main thread only.
#include <memory>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/core/Handle.h"
#include "engine/math/Quaternion.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tween.h"
#include "game/dungeon/mechanisms/Door.h"
#include "game/tower-services/ITriggerCasterReceiver.h"
#include "packages/audio/AudioSpawner.h"

namespace Verrin::WildWeave::TESSERA::Code::Snippets {

class MechanicalDoor : public Engine::SceneComponent,
                       public Engine::IInjectableComponent,
                       public ::WildWeave::TowerServices::ITriggerCasterReceiver {
public:
    enum class _State { Closed = 0, Closing = 1, Opening = 2, Open = 3, Stopped = 4 };

    MechanicalDoor();
    MechanicalDoor(const MechanicalDoor& other);
    static void CopyFields(const MechanicalDoor& from, MechanicalDoor& to);

    // The pooled audio player, when there is one.
    void InjectMembers(Engine::DI::Injector& in) override;
    // For tests and code-made doors: the player in place of the injected one.
    void SetAudioSpawner(std::shared_ptr<Audio::AudioSpawner> spawner) { _audioSpawner = std::move(spawner); }

    void OnTriggerCasterEnter(Engine::Collider& other) override;
    void OpenDoor();
    void CloseDoor();
    void OpenDoorComplete();
    void CloseDoorComplete();
    void ForceStop();

    _State DoorState() const noexcept { return _doorState; }
    const std::vector<Door>& Doors() const noexcept { return _doors; }

    // Editor data.
    std::vector<Door> _doors;
    float _openingTime = 4.0f;
    float _shakeAmount = 1.2f;
    Engine::Handle<Engine::SceneObject> _Particles;
    Engine::Handle<Engine::ParticleSystem> _ParticlesFinal;
    Engine::Handle<Engine::AudioClip> _doorThumpClip;
    Engine::Handle<Engine::AudioClip> _doorOpeningAudioClip;
    Engine::Handle<Engine::AudioClip> _doorClosingAudioClip;
    Engine::LayerMask _layerMask;

protected:
    void Start() override;

private:
    void Move(_State moving, Engine::AudioClip* clip, bool toGoal);
    // Kills the leaf's running shake and puts its rotation back before a new one.
    void Shake(std::size_t leaf, float duration);
    void Play(Engine::AudioClip* clip) const;
    void SetParticlesActive(bool active) const;

    std::shared_ptr<Audio::AudioSpawner> _audioSpawner;
    _State _doorState = _State::Closed;
    std::vector<Engine::Quaternion> _restRotations;
    std::vector<Engine::Tween> _shakes;
};

} // namespace Verrin::WildWeave::TESSERA::Code::Snippets
