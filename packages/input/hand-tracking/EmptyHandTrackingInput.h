/*
 * Lets code that expects a hand tracking source run without one: queries get fixed answers, and
 * handlers and modifiers are ignored.
 */
#pragma once
// No hand tracking: every hand invalid with all-zero data, level None, no events.
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Verrin::Input {

class EmptyHandTrackingInput final : public IModifiableHandTrackingInput {
public:
    void SubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler&) override {}
    void UnsubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler&) override {}
    const HandTrackingDataReadOnly& TryGetData(InputSource, bool& isValid) const override {
        isValid = false;
        return Empty();
    }
    HandTrackingLevel GetTrackingLevel(InputSource) const override { return HandTrackingLevel::None; }
    void AddModifier(Engine::Ref<IHandTrackingModifier>, int) override {}
    void RemoveModifier(const IHandTrackingModifier&) override {}

private:
    // The static is built on first use and shared by all instances, so the returned reference
    // outlives the object that handed it out.
    static const HandTrackingDataReadOnly& Empty() {
        static const HandTrackingData data;
        return data;
    }
};

} // namespace Verrin::Input
