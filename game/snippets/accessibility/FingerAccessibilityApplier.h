#pragma once
// One per tracked hand: corrects that hand's tracking data for its missing fingers
// (FingerAccessibilityMenu) before the rest of the game reads it. Each missing finger takes the bend of
// the finger it copies: its first three joints get the source's rotations relative to their parents,
// and each next joint (the tip last) is re-placed at its own offset from the turned joint, so the finger
// keeps its own bone lengths. Copies are made from the present end of a chain, each finger at most once
// per frame; a loop of copies (only from hand-edited preferences) copies what the first finger had.
//
// While enabled it is a modifier of the injected hand tracking at order -10 (when that tracking takes
// modifiers); other data than its own hand's is left alone. Main thread only.
#include <array>
#include <memory>

#include "engine/di/Injector.h"
#include "engine/runtime/IInjectableComponent.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/types/Hand.h"
#include "packages/input/hand-tracking/IHandTrackingInput.h"

namespace Snippets {

class FingerAccessibilityApplier : public Engine::SceneComponent,
                                   public Engine::IInjectableComponent,
                                   public Verrin::Input::IHandTrackingModifier {
public:
    static constexpr int ModifierOrder = -10;
    // Per finger, the first copied joint in the 25-joint hand: ThumbMetacarpal, IndexProximal,
    // MiddleProximal, RingProximal, LittleProximal.
    static constexpr std::array<int, 5> _rootBoneIds{1, 6, 11, 16, 21};

    enum class FingerState { NotResolved = 0, Resolving = 1, Resolved = 2 };

    FingerAccessibilityApplier();

    void InjectMembers(Engine::DI::Injector& in) override;
    void Modify(Verrin::Common::Hand hand, Verrin::Input::HandTrackingData& data) override;

    static void CopyFields(const FingerAccessibilityApplier& from, FingerAccessibilityApplier& to);

    // Editor data and tests: the hand, when not injected.
    void SetHand(Verrin::Common::Hand hand) noexcept { _hand = hand; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    void Resolve(int finger, const std::array<int, 5>& fallbacks, Verrin::Input::HandJoints& joints);
    static void Copy(int source, int destination, Verrin::Input::HandJoints& joints);

    Verrin::Common::Hand _hand = Verrin::Common::Hand::Left;
    std::shared_ptr<Verrin::Input::IHandTrackingInput> _handTrackingInput;
    // The tracking this was added to, so a later injection strands nothing.
    std::shared_ptr<Verrin::Input::IModifiableHandTrackingInput> _modifiedInput;
    std::array<FingerState, 5> _fingerStates{};
};

} // namespace Snippets
