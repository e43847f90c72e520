/*
 * Turns button and lever input into a level choice, and passes it to both the dungeon loader and
 * the number displays so that the two agree. Stepping runs as a routine whose handle doubles as
 * the sign that a button is held, and _randomLevelMode keeps a new one from starting. Lever pulls
 * go through one rate-limited path that also serves the unlock event. Entity events go out on
 * _entity, which Awake has to fetch first.
 */
#include "game/flow/places/LevelSelector.h"

#include <algorithm>
#include <string>

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Physics.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Time.h"
#include "engine/scene/Transform.h"
#include "game/entities/AudioClipComponentExtensions.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/entities/proxies/EntityBehavior.h"

namespace Verrin::WildWeave {

using Entities::Events::EntityEvents;

namespace {

// Runs the editor-wired listeners; one that throws does not stop the rest.
void Raise(const Engine::CallbackList<void()>& event, const Engine::Object* context) {
    event.InvokeGuarded([context](const std::exception& e) { Engine::Log::Exception(e, context); });
}

} // namespace

void LevelSelector::Awake() {
    auto* proxy = sceneObject().GetComponent<Entities::EntityBehavior>();
    if (proxy != nullptr)
        _entity = proxy->Entity();
    else
        Engine::Log::Error("LevelSelector has no entity behaviour on its object.", this);
    _levelNumber = GetMaxLevel();
    if (LoadDungeonLevelSelector* loadDungeon = _loadDungeon.Get())
        loadDungeon->SetLevel(_levelNumber);
    else
        Engine::Log::Error("LevelSelector has no dungeon loader.", this);
    Show(std::to_string(_levelNumber));
    // Each main collider is paired with each ignored one, so 2 and 3 of them give 6 pairs. Empty
    // handles are skipped.
    for (const auto& main : _mainColliders)
        for (const auto& ignored : _collidersToIgnore)
            if (main.Get() != nullptr && ignored.Get() != nullptr)
                Engine::Physics::IgnoreCollision(main.Get(), ignored.Get());
}

void LevelSelector::OnEnable() { EntityEvents::SubscribeTo<&LevelSelector::OnLevelSelectorUnlocked>(this, 0); }

void LevelSelector::OnDisable() { EntityEvents::UnsubscribeFrom<&LevelSelector::OnLevelSelectorUnlocked>(this); }

int32_t LevelSelector::GetMaxLevel() const {
    const MuralSO* mural = _mural.Get();
    if (mural == nullptr || _levelProgressionSaveData == nullptr) {
        Engine::Log::Error("LevelSelector has no mural or level-progression record.", this);
        return 1;
    }
    return std::min(_levelProgressionSaveData->GetLastIncompleteLevel(mural->ID()), mural->MaxLevel());
}

void LevelSelector::NumberUpOrDown(int32_t num) {
    if (_randomLevelMode || _numberChangeRoutine) return;
    // Both notices go out before the routine starts and once per hold; the steps themselves raise
    // nothing. A listener that reads LevelNumber() here gets the level from before the step.
    Raise(_levelChangeEvent, this);
    EntityEvents::Invoke(LevelChangedEvent{}, _entity, _entity);
    _numberChangeRoutine = StartRoutine(NumberChange(num));
}

Engine::Routine LevelSelector::NumberChange(int32_t num) {
    float held = 0.0f;
    // Starting at the slowest interval lets the first pass through the loop step without waiting.
    _timer = _holdDuration.max;
    for (;;) {
        // held is the whole time of the hold, _timer the time since the last step. With the
        // defaults, one second of holding gives t = 0.5 and an interval of 0.2 + 0.55 * 0.5 =
        // 0.475 s.
        const float t = Engine::Mathf::Clamp01(1.0f - held / _durationToReachMin);
        const float interval = Engine::Mathf::Lerp(_holdDuration.min, _holdDuration.max, t);
        if (_timer >= interval) {
            const int32_t maxLevel = GetMaxLevel();
            _levelNumber += num;
            // With a highest level of 7, stepping up from 7 gives 8 and wraps to 1, and stepping
            // down from 1 gives 0 and wraps to 7.
            if (_levelNumber > maxLevel) _levelNumber = 1;
            if (_levelNumber < 1) _levelNumber = maxLevel;
            if (LoadDungeonLevelSelector* loadDungeon = _loadDungeon.Get()) loadDungeon->SetLevel(_levelNumber);
            _timer = 0.0f;
            Show(std::to_string(_levelNumber));
        }
        _timer += Engine::Time::unscaledDeltaTime();
        held += Engine::Time::unscaledDeltaTime();
        co_yield nullptr;
    }
}

// The routine loops without end, so a hold lasts until this call. Clearing the handle matters as
// much as stopping: NumberUpOrDown refuses to start while it is set.
void LevelSelector::ExitTrigger() {
    if (_numberChangeRoutine) StopRoutine(_numberChangeRoutine);
    _numberChangeRoutine = nullptr;
}

void LevelSelector::OnLevelChangeEvent() { Raise(_levelChangeEvent, this); }

// The mode changes and the pull-up sound plays even when LeverPull then refuses because of its
// delay.
void LevelSelector::InfinityModeButtonPress() {
    RandomLevelMode();
    PlayAtSelector(_leverPullUpAudio);
    LeverPullUp();
}

void LevelSelector::RandomLevelMode() {
    _randomLevelMode = true;
    EntityEvents::Invoke(RandomLevelSelectedEvent{}, _entity, _entity);
    if (LoadDungeonLevelSelector* loadDungeon = _loadDungeon.Get()) loadDungeon->SetRandomLevelMode();
    Show(InfinityText);
}

void LevelSelector::FortressModeButtonPress() {
    SetFortressMode();
    PlayAtSelector(_leverPullDownAudio);
    LeverPullDown();
}

// Leaving endless mode does not restore the number chosen before it; the choice starts again from
// the highest level.
void LevelSelector::SetFortressMode() {
    _randomLevelMode = false;
    EntityEvents::Invoke(LevelChangedEvent{}, _entity, _entity);
    _levelNumber = GetMaxLevel();
    if (LoadDungeonLevelSelector* loadDungeon = _loadDungeon.Get()) loadDungeon->SetLevel(_levelNumber);
    Show(std::to_string(_levelNumber));
}

void LevelSelector::LeverPullUp() { LeverPull(_leverPullUpEvent); }

void LevelSelector::LeverPullDown() { LeverPull(_leverPullDownEvent); }

bool LevelSelector::LeverPull(Engine::CallbackList<void()>& leverEvent) {
    // Up and down share _timeLastPulled, so either one holds back the other. With a delay of 2 s,
    // a pull at 5.0 makes one at 7.0 fail and one just after it pass; a refused pull does not
    // restart the wait.
    if (!(Engine::Time::time() > _timeLastPulled + _pullEventDelay)) return false;
    PlayAtSelector(_activationSound);
    Raise(leverEvent, this);
    _timeLastPulled = Engine::Time::time();
    return true;
}

void LevelSelector::OnLevelSelectorUnlocked(LevelSelectorUnlockedEvent&) { LeverPullDown(); }

void LevelSelector::Show(const std::string& text) {
    for (const auto& display : _textMeshes)
        if (TextLabel* label = display.Get()) label->SetText(text);
}

void LevelSelector::PlayAtSelector(const Engine::Handle<Audio::AudioAsset>& audio) const {
    if (Audio::AudioAsset* asset = audio.Get())
        ::WildWeave::AudioClipComponentExtensions::AsNewEntity(*asset)
            .WithPosition(transform().position())
            .SpawnedBy(_entity);
}

} // namespace Verrin::WildWeave
