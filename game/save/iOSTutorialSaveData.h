/*
 * Stores one completion flag and raises events around it. Finishing sets the flag before its
 * event, whereas a reset raises its event before clearing the flag, so listeners of both events
 * find the flag as the finished tutorial left it.
 */
#pragma once
// Whether the touch tutorial was completed ("iOSTutorial", version 0).
#include <cstdint>
#include <string>

#include "engine/core/CallbackList.h"
#include "packages/saving/SaveData.h"

namespace Verrin::WildWeave::Save {

class iOSTutorialSaveData : public Saving::SaveData {
public:
    int32_t Version() const override { return 0; }
    std::string Identifier() const override { return "iOSTutorial"; }
    // Listeners hear of the reset before the flag is cleared.
    void Reset() override {
        TutorialResetEvent.Invoke();
        _hasCompletedTutorial = false;
    }
    void SerializeFields(Saving::SaveFields& fields) override { fields("_hasCompletedTutorial", _hasCompletedTutorial); }

    bool HasCompletedTutorial() const noexcept { return _hasCompletedTutorial; }
    // Changes the flag without raising an event; TutorialCompleted is the call that also notifies
    // listeners.
    void SetHasCompletedTutorial(bool value) noexcept { _hasCompletedTutorial = value; }
    void TutorialCompleted() {
        _hasCompletedTutorial = true;
        TutorialFinishedEvent.Invoke();
    }

    Engine::CallbackList<void()> TutorialFinishedEvent;
    Engine::CallbackList<void()> TutorialResetEvent;

private:
    bool _hasCompletedTutorial = false;
};

} // namespace Verrin::WildWeave::Save
