#pragma once
// A prison cell door. At its start a door draws whether it has a voice (a draw of 0 to 3 in 0..9),
// unless two doors of the dungeon already have one, which leaves it silent without drawing. A counted
// collider entering a voiced door's trigger starts knocking (after 1 s, then every 4 to 7 s of game
// time) until it leaves; coming within 1.5 m, it hears a voice line once, and the door is spent. An
// unvoiced door becomes silent on its first entry. ResetDoorsWithVoice starts the count again for a
// new dungeon; nothing in the game calls it, as the generated dungeon raises no change event.
#include <cstdint>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Handle.h"
#include "engine/physics/Collider.h"
#include "engine/scene/LayerMask.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/audio/AudioAssetCollection.h"
#include "packages/entities/core/Entity.h"

namespace WildWeave {

class CellAudioClips : public Engine::SceneComponent {
public:
    static constexpr float SpeakingDistance = 1.5f;
    static constexpr float FirstKnockDelay = 1.0f;

    // Doors given a voice in the current dungeon; kept in the engine's state, across scenes.
    static int32_t CountOfDoorsWithVoice() noexcept;
    static void ResetDoorsWithVoice() noexcept;

    CellAudioClips();
    // A copy takes the settings only: it draws its own voice and hears its own visitors.
    CellAudioClips(const CellAudioClips& other);

    std::vector<Engine::Handle<Engine::AudioClip>> _cellVoiceAudioClips;
    Engine::LayerMask _layersToTrigger;
    Engine::Handle<Verrin::Audio::AudioAssetCollection> _knockAudioAsset;
    Verrin::Entities::Entity _entity;
    bool _skipRandomCheck = false;

    bool HasSpoken() const noexcept { return _hasSpoken; }
    bool IsKnocking() const noexcept { return _isKnocking; }
    int32_t RandomNumber() const noexcept { return _randomNumber; }

protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnTriggerEnter(Engine::Collider& other) override;
    void OnTriggerExit(Engine::Collider& other) override;

private:
    bool Counts(const Engine::Collider& other) const;
    void StopKnocking();
    Engine::Routine Knock();

    Engine::Handle<Engine::AudioSource> _source;
    bool _hasSpoken = false;
    Engine::Handle<Engine::SceneObject> _enteredObject;
    int32_t _randomNumber = 0;
    bool _isKnocking = false;
    Engine::RoutineHandle _knockRoutine;
};

} // namespace WildWeave
