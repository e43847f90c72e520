#pragma once
// Hand tracking scripted by tests: a level per source (None until set; setting one raises the change)
// and the joint data each source reports.
#include <map>

#include "engine/core/CallbackList.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Verrin::Input::Tests {

class ScriptedHandTracking : public IHandTrackingInput {
public:
    void SubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& h) override { changed.Add(h); }
    void UnsubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& h) override { changed.Remove(h); }
    const HandTrackingDataReadOnly& TryGetData(InputSource source, bool& isValid) const override {
        isValid = valid;
        return data.at(source);
    }
    HandTrackingLevel GetTrackingLevel(InputSource source) const override {
        auto it = levels.find(source);
        return it == levels.end() ? HandTrackingLevel::None : it->second;
    }

    void SetLevel(InputSource source, HandTrackingLevel level) {
        levels[source] = level;
        changed.Invoke(source, level);
    }

    bool valid = true;
    std::map<InputSource, HandTrackingLevel> levels;
    std::map<InputSource, HandTrackingData> data{{InputSource::LeftHand, {}}, {InputSource::RightHand, {}}};
    Engine::CallbackList<void(InputSource, HandTrackingLevel)> changed;
};

} // namespace Verrin::Input::Tests
