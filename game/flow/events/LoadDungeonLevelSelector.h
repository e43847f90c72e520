#pragma once
// Picks the dungeon level a menu or lever loads: a level of its mural (1 by default) or, in random
// mode, a level of the endless dungeon. Load starts the load once, `_delay` seconds of scaled game time
// later, by raising the scene event on the null entity; later calls do nothing. Main thread only.
#include <cstdint>

#include "engine/core/Handle.h"
#include "engine/scene/SceneComponent.h"
#include "game/mural/types/MuralSO.h"
#include "packages/common/timing/DelayedInvoke.h"

namespace Verrin::WildWeave {

class LoadDungeonLevelSelector : public Engine::SceneComponent {
public:
    LoadDungeonLevelSelector();
    static void CopyFields(const LoadDungeonLevelSelector& from, LoadDungeonLevelSelector& to);

    // Stores the level and leaves random mode.
    void SetLevel(int32_t level);
    void SetRandomLevelMode();
    void Load();

    int32_t Level() const noexcept { return _level; }
    bool RandomLevelMode() const noexcept { return _randomLevelMode; }
    bool LoadStarted() const noexcept { return _loadStarted; }

    // Editor data.
    void SetDelay(float delay) { _delay = delay; }
    void SetMural(MuralSO* mural) { _mural = mural; }

protected:
    void OnDestroy() override;

private:
    friend void RegisterFlowEventsFieldTables();

    void FinalLoad();

    float _delay = 0.0f;
    Engine::Handle<MuralSO> _mural;
    int32_t _level = 1;
    bool _loadStarted = false;
    bool _randomLevelMode = false;
    Common::DelayedInvoke _pendingLoad;
};

} // namespace Verrin::WildWeave
