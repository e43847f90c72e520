#pragma once
// The courtyard's dungeon chooser: the mural's dungeon at a level from 1 to GetMaxLevel() (the first
// level not yet completed, within the mural's cap), or the endless dungeon ("∞"). It hands the choice
// to its LoadDungeonLevelSelector and shows it on its number displays.
//
// Stepping: NumberUpOrDown starts a step sequence that steps at once and then while held, each step
// 0.75 s (the slowest of _holdDuration) after the last at first, the interval shrinking linearly to the
// fastest after _durationToReachMin seconds of holding (unscaled time); above GetMaxLevel() it wraps to
// 1, below 1 to GetMaxLevel(). The sequence runs only while the component is enabled but stays held
// until ExitTrigger(): until then, and in endless mode, NumberUpOrDown does nothing.
//
// Lever events (LeverPullUp, LeverPullDown, also LevelSelectorUnlockedEvent on any entity while
// enabled, which pulls down) play the activation sound and raise their editor list only when the game
// time is past the last one by _pullEventDelay. LevelChangedEvent and RandomLevelSelectedEvent are
// raised on the selector's entity (its object's entity behaviour, made when created). Without a mural
// or progression record the highest level is 1 (logged). Main thread only.
#include <cstdint>
#include <memory>
#include <vector>

#include "engine/core/CallbackList.h"
#include "engine/core/Handle.h"
#include "engine/di/Injector.h"
#include "engine/physics/Collider.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/flow/events/LoadDungeonLevelSelector.h"
#include "game/flow/places/LevelSelectorEvents.h"
#include "game/mural/TextLabel.h"
#include "game/mural/types/LevelProgressionSaveData.h"
#include "game/mural/types/MuralSO.h"
#include "packages/audio/AudioAsset.h"
#include "packages/common/math/Range.h"
#include "packages/entities/core/Entity.h"

namespace Verrin::WildWeave {

class LevelSelector : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr const char* InfinityText = "\u221E";

    void InjectMembers(Engine::DI::Injector& in) override { in(_levelProgressionSaveData); }
    void SetServices(std::shared_ptr<LevelProgressionSaveData> levelProgressionSaveData) {
        _levelProgressionSaveData = std::move(levelProgressionSaveData);
    }

    int32_t GetMaxLevel() const;
    void NumberUpOrDown(int32_t num);
    void ExitTrigger();
    void OnLevelChangeEvent();
    void InfinityModeButtonPress();
    void FortressModeButtonPress();
    void LeverPullUp();
    void LeverPullDown();
    void RandomLevelMode();
    void SetFortressMode();

    int32_t LevelNumber() const noexcept { return _levelNumber; }
    bool IsRandomLevelMode() const noexcept { return _randomLevelMode; }

    // Editor-wired event lists.
    Engine::CallbackList<void()>& LevelChangeEvent() noexcept { return _levelChangeEvent; }
    Engine::CallbackList<void()>& LeverPullUpEvent() noexcept { return _leverPullUpEvent; }
    Engine::CallbackList<void()>& LeverPullDownEvent() noexcept { return _leverPullDownEvent; }

    // Editor data, set before the selector is created.
    void SetReferences(std::vector<Engine::Handle<TextLabel>> textMeshes, LoadDungeonLevelSelector* loadDungeon,
                       MuralSO* mural) {
        _textMeshes = std::move(textMeshes);
        _loadDungeon = loadDungeon;
        _mural = mural;
    }
    void SetColliders(std::vector<Engine::Handle<Engine::Collider>> mainColliders,
                      std::vector<Engine::Handle<Engine::Collider>> collidersToIgnore) {
        _mainColliders = std::move(mainColliders);
        _collidersToIgnore = std::move(collidersToIgnore);
    }
    void SetAudio(Audio::AudioAsset* leverPullUp, Audio::AudioAsset* leverPullDown, Audio::AudioAsset* activation) {
        _leverPullUpAudio = leverPullUp;
        _leverPullDownAudio = leverPullDown;
        _activationSound = activation;
    }
    void SetTuning(Common::Range holdDuration, float durationToReachMin, float pullEventDelay) {
        _holdDuration = holdDuration;
        _durationToReachMin = durationToReachMin;
        _pullEventDelay = pullEventDelay;
    }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    friend void RegisterFlowPlacesFieldTables();

    Engine::Routine NumberChange(int32_t num);
    void Show(const std::string& text);
    void PlayAtSelector(const Engine::Handle<Audio::AudioAsset>& audio) const;
    bool LeverPull(Engine::CallbackList<void()>& leverEvent);
    void OnLevelSelectorUnlocked(LevelSelectorUnlockedEvent& entityEvent);

    std::vector<Engine::Handle<TextLabel>> _textMeshes;
    Engine::Handle<LoadDungeonLevelSelector> _loadDungeon;
    Engine::Handle<MuralSO> _mural;
    std::shared_ptr<LevelProgressionSaveData> _levelProgressionSaveData;
    Common::Range _holdDuration{0.2f, 0.75f};
    float _durationToReachMin = 2.0f;
    std::vector<Engine::Handle<Engine::Collider>> _mainColliders;
    std::vector<Engine::Handle<Engine::Collider>> _collidersToIgnore;
    Engine::Handle<Audio::AudioAsset> _leverPullUpAudio;
    Engine::Handle<Audio::AudioAsset> _leverPullDownAudio;
    Engine::Handle<Audio::AudioAsset> _activationSound;
    float _pullEventDelay = 2.0f;
    Engine::CallbackList<void()> _levelChangeEvent;
    Engine::CallbackList<void()> _leverPullUpEvent;
    Engine::CallbackList<void()> _leverPullDownEvent;
    Verrin::Entities::Entity _entity;

    int32_t _levelNumber = 1;
    float _timer = 0.0f;
    Engine::RoutineHandle _numberChangeRoutine;
    bool _randomLevelMode = false;
    float _timeLastPulled = 0.0f;
};

} // namespace Verrin::WildWeave
