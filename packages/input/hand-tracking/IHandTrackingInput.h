#pragma once
// Tracked hand joints per hand source. TryGetData always returns a reference into the producer's
// storage, overwritten as tracking updates; isValid says whether it is current for a tracked hand.
#include "engine/base/Delegate.h"
#include "engine/core/Ref.h"
#include "packages/common/types/Hand.h"
#include "packages/input/actions/InputSource.h"
#include "packages/input/hand-tracking/HandTrackingData.h"
#include "packages/input/hand-tracking/HandTrackingLevel.h"

namespace Verrin::Input {

using HandTrackingLevelChangedHandler = Engine::Delegate<void(InputSource inputSource, HandTrackingLevel level)>;

class IHandTrackingInput {
public:
    virtual ~IHandTrackingInput() = default;
    virtual void SubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& handler) = 0;
    virtual void UnsubscribeTrackingLevelChangedEvent(const HandTrackingLevelChangedHandler& handler) = 0;
    virtual const HandTrackingDataReadOnly& TryGetData(InputSource inputSource, bool& isValid) const = 0;
    virtual HandTrackingLevel GetTrackingLevel(InputSource inputSource) const = 0;
};

// Edits a hand's freshly converted data in place.
class IHandTrackingModifier {
public:
    virtual ~IHandTrackingModifier() = default;
    virtual void Modify(Common::Hand hand, HandTrackingData& handTrackingData) = 0;
};

// Hand tracking whose data passes through modifiers in ascending order each time it is converted. A
// modifier is kept by a checked reference (a component, or a shared object kept weak): one destroyed
// without being removed is skipped.
class IModifiableHandTrackingInput : public IHandTrackingInput {
public:
    virtual void AddModifier(Engine::Ref<IHandTrackingModifier> modifier, int order) = 0;
    virtual void RemoveModifier(const IHandTrackingModifier& modifier) = 0;
};

} // namespace Verrin::Input
