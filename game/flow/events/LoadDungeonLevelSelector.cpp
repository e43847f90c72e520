/*
 * Turns a level choice into one delayed dungeon scene event. The setters only record the choice;
 * Load arms a single timer, and FinalLoad reads the mode, mural and level when that timer fires,
 * so a choice changed during the delay still counts.
 */
#include "game/flow/events/LoadDungeonLevelSelector.h"

#include "engine/core/MainThread.h"
#include "engine/scene/ComponentTypes.h"
#include "game/flow/events/SceneEvents.h"
#include "packages/entities/core/dispatch/EntityEvents.h"

namespace Verrin::WildWeave {

LoadDungeonLevelSelector::LoadDungeonLevelSelector() {
    static const bool registered =
        (Engine::ComponentTypes::Register<LoadDungeonLevelSelector>(&LoadDungeonLevelSelector::CopyFields), true);
    (void)registered;
}

// Copies the editor data alone: level, random mode, the started flag and the pending timer stay
// the target's own, so a copy of a selector that has already started can still load.
void LoadDungeonLevelSelector::CopyFields(const LoadDungeonLevelSelector& from, LoadDungeonLevelSelector& to) {
    to._delay = from._delay;
    to._mural = from._mural;
}

void LoadDungeonLevelSelector::SetLevel(int32_t level) {
    _level = level;
    _randomLevelMode = false;
}

void LoadDungeonLevelSelector::SetRandomLevelMode() { _randomLevelMode = true; }

void LoadDungeonLevelSelector::Load() {
    WW_ASSERT_MAIN_THREAD("LoadDungeonLevelSelector::Load");
    if (_loadStarted) return;
    _loadStarted = true;
    // The callback looks the selector up through the handle when it fires, and does nothing if the
    // selector is gone.
    const Engine::Handle<LoadDungeonLevelSelector> self(this);
    _pendingLoad = Common::DelayedInvoke::DelayScaled(Engine::Action::FromLambda(this,
                                                                                  [self] {
                                                                                      if (auto* selector = self.Get())
                                                                                          selector->FinalLoad();
                                                                                  }),
                                                      _delay);
}

// A selector that goes before its delay ends loads nothing.
void LoadDungeonLevelSelector::OnDestroy() { _pendingLoad.Cancel(); }

void LoadDungeonLevelSelector::FinalLoad() {
    // Random mode ignores the mural and the level. Otherwise the event's constructor caps the
    // level: 12 with a MaxLevel of 10 becomes 10, and without a mural stays 12.
    if (_randomLevelMode)
        Entities::Events::EntityEvents::Invoke(LoadRandomDungeonSceneEvent::RandomLevel());
    else
        Entities::Events::EntityEvents::Invoke(LoadDungeonSceneEvent(_mural.Get(), _level, TeleportEffectType::InAndOut));
}

} // namespace Verrin::WildWeave
