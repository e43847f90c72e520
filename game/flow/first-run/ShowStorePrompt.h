#pragma once
// The courtyard's store-prompt trigger. Whether the player has enough unlockables (more than 9) is
// worked out once per run, by the first trigger made. Before its first frame a trigger waits 3 s of game
// time, only for a returning player who has visited the courtyard, has not been shown the prompt, has
// enough unlockables and stands in the courtyard; no prompt follows the wait yet, and the record's
// shown flag is left as it is. Main thread only.
#include <memory>
#include <optional>

#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/Routine.h"
#include "engine/scene/SceneComponent.h"
#include "game/save/StartupSaveData.h"
#include "packages/unlockables/UnlockableSaveData.h"

namespace Verrin::WildWeave::FirstRun {

class ShowStorePrompt : public Engine::SceneComponent, public Engine::IInjectableComponent {
public:
    static constexpr int32_t EnoughUnlockables = 9;
    static constexpr float WaitSeconds = 3.0f;

    ShowStorePrompt();
    static void CopyFields(const ShowStorePrompt&, ShowStorePrompt&) {}

    void InjectMembers(Engine::DI::Injector& in) override;

    // The run's answer; unset before the first trigger is made.
    static std::optional<bool> HasFulfilledEnoughUnlockables() noexcept;
    // Forgets the run's answer (a new run in tests).
    static void ResetRun() noexcept;

    bool IsWaiting() const noexcept { return _isWaiting; }

protected:
    void Awake() override;
    void Start() override;

private:
    Engine::Routine Wait();

    std::shared_ptr<Save::StartupSaveData> _startupSaveData;
    std::shared_ptr<Unlockables::UnlockableSaveData> _unlockableSaveData;
    bool _isWaiting = false;
};

} // namespace Verrin::WildWeave::FirstRun
