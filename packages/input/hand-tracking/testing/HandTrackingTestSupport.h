#pragma once
// Hand tracking scripted by tests: a level per source (None until set; SetLevel raises the change),
// the joint data each source reports and whether it is valid (a source without data reports empty,
// invalid data), and a count of the data reads.
#include <map>

#include "engine/core/CallbackList.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Verrin::Input::Tests {

class ScriptedHandTracking : public IHandTrackingInput {
public:
    void SubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& h) override { changed.Add(h); }
    void UnsubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& h) override { changed.Remove(h); }
    const HandTrackingDataReadOnly& TryGetData(InputSource source, bool& isValid) const override {
        ++reads;
        auto it = data.find(source);
        if (it == data.end()) {
            isValid = false;
            return none;
        }
        auto v = valid.find(source);
        isValid = v != valid.end() && v->second;
        return it->second;
    }
    HandTrackingLevel GetTrackingLevel(InputSource source) const override {
        auto it = levels.find(source);
        return it == levels.end() ? HandTrackingLevel::None : it->second;
    }

    void SetLevel(InputSource source, HandTrackingLevel level) {
        levels[source] = level;
        changed.Invoke(source, level);
    }

    std::map<InputSource, HandTrackingLevel> levels;
    std::map<InputSource, HandTrackingData> data{{InputSource::LeftHand, {}}, {InputSource::RightHand, {}}};
    std::map<InputSource, bool> valid{{InputSource::LeftHand, true}, {InputSource::RightHand, true}};
    mutable int reads = 0;
    Engine::CallbackList<void(InputSource, HandTrackingLevel)> changed;

private:
    HandTrackingData none;
};

} // namespace Verrin::Input::Tests
