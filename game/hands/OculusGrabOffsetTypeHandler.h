/*
 * Picks one of four grab-offset types by asking two things on each call: whether the source is
 * tracked as a hand, and whether it is the left one. The answer is not cached, so a switch between
 * hands and controllers shows in the next call.
 */
#pragma once
// Headset play: tracked hands and controllers have grab offsets of their own, chosen by the hand's
// current tracking level (None means controllers).
#include <memory>

#include "engine/core/Handle.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"
#include "packages/interaction/contracts/GrabOffsetType.h"
#include "packages/interaction/contracts/IGrabOffsetGrabHandler.h"

namespace WildWeave {

class OculusGrabOffsetTypeHandler final : public Verrin::Interaction::GrabOffset::IGrabOffsetTypeHandler {
public:
    using GrabOffsetType = Verrin::Interaction::GrabOffset::GrabOffsetType;

    // All four types are passed as the same pointer type, so swapped arguments still compile: the
    // tracking pair comes first, then the controller pair, left before right in both.
    OculusGrabOffsetTypeHandler(std::shared_ptr<Verrin::Input::IHandTrackingInput> handTrackingInput,
                                GrabOffsetType* leftHandTracking, GrabOffsetType* rightHandTracking,
                                GrabOffsetType* leftController, GrabOffsetType* rightController)
        : _handTrackingInput(std::move(handTrackingInput)), _leftHandTracking(leftHandTracking),
          _rightHandTracking(rightHandTracking), _leftController(leftController), _rightController(rightController) {}

    GrabOffsetType* GetGrabOffsetType(Verrin::Input::InputSource source) const override {
        // Without a tracking input every source counts as a controller; the null test must come
        // first, as the level is read through that pointer.
        const bool controller = _handTrackingInput == nullptr ||
                                _handTrackingInput->GetTrackingLevel(source) == Verrin::Input::HandTrackingLevel::None;
        // Any source other than LeftHand, None included, gets a right-hand type. LeftHand at level
        // None gives _leftController; RightHand at High gives _rightHandTracking.
        const bool left = source == Verrin::Input::InputSource::LeftHand;
        if (controller) return left ? _leftController.Get() : _rightController.Get();
        return left ? _leftHandTracking.Get() : _rightHandTracking.Get();
    }

private:
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;
    Engine::Handle<GrabOffsetType> _leftHandTracking;
    Engine::Handle<GrabOffsetType> _rightHandTracking;
    Engine::Handle<GrabOffsetType> _leftController;
    Engine::Handle<GrabOffsetType> _rightController;
};

} // namespace WildWeave
