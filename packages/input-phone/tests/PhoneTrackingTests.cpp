// The phone's tracking proxies and finger curls over them.
#include <gtest/gtest.h>

#include <memory>
#include <utility>
#include <vector>

#include "engine/base/Delegate.h"
#include "engine/core/CallbackList.h"
#include "packages/input-phone/ARKitEyeTrackingInput.h"
#include "packages/input-phone/ARKitFingerCurlsInput.h"
#include "packages/input-phone/ARKitHandTrackingInput.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"

namespace PhoneTrackingTests {

using namespace Verrin::Input;

namespace {

// A fake implementation with fixed answers. Tests write data directly, raise changed by hand to
// act as the device, and read its Count to see whether a proxy is still attached.
class ScriptedEyes final : public IEyeTrackingInput {
public:
    void SubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler& h) override { changed.Add(h); }
    void UnsubscribeTrackingLevelChangedEvent(const GazeTrackingLevelChangedHandler& h) override { changed.Remove(h); }
    bool IsSupported() const override { return true; }
    bool SupportsConvergence() const override { return true; }
    bool IsActive() const override { return true; }
    bool StartEyeTracking() override { return true; }
    bool StopEyeTracking() override { return true; }
    // Both eyes get the same object, by reference, so a test can compare addresses to tell
    // forwarding from copying.
    const EyeTrackingDataReadOnly& GetData(Eye) const override { return data; }
    GazeTrackingLevel GetGazeTrackingLevel(Eye) const override { return GazeTrackingLevel::Tracking; }

    EyeTrackingData data;
    Engine::CallbackList<void(Eye, GazeTrackingLevel)> changed;
};

// Both hands tracked well.
std::shared_ptr<Tests::ScriptedHandTracking> ScriptedHands() {
    auto hands = std::make_shared<Tests::ScriptedHandTracking>();
    hands->levels = {{InputSource::LeftHand, HandTrackingLevel::High}, {InputSource::RightHand, HandTrackingLevel::High}};
    return hands;
}

// Records the level changes it hears. It must stay in place and outlive its subscriptions, because
// the handler's lambda captures this.
struct LevelLog {
    std::vector<std::pair<Eye, GazeTrackingLevel>> heard;
    GazeTrackingLevelChangedHandler Handler() {
        // The this pointer passed to FromLambda identifies the handler, so a second call to
        // Handler() yields one that can remove the first; the lambda alone could not be compared.
        return GazeTrackingLevelChangedHandler::FromLambda(this, [this](Eye e, GazeTrackingLevel l) { heard.emplace_back(e, l); });
    }
};

} // namespace

TEST(ARKitEyeTrackingInputTest, WithoutAnImplementationNothingIsAvailable) {
    ARKitEyeTrackingInput proxy;
    // Even with no implementation the proxy returns a reference to real data, at its defaults, so
    // callers need no null check.
    const EyeTrackingDataReadOnly& left = proxy.GetData(Eye::Left);
    EXPECT_FALSE(left.RayValid());
    EXPECT_EQ(static_cast<Engine::Vector3>(left.Ray().Origin), Engine::Vector3::zero());
    EXPECT_FLOAT_EQ(left.Confidence(), 0.0f);
    EXPECT_FALSE(left.Closed());
    EXPECT_FALSE(proxy.IsSupported());
    EXPECT_FALSE(proxy.SupportsConvergence());
    EXPECT_FALSE(proxy.IsActive());
    EXPECT_FALSE(proxy.StartEyeTracking());
    EXPECT_FALSE(proxy.StopEyeTracking());
    EXPECT_EQ(proxy.GetGazeTrackingLevel(Eye::Right), GazeTrackingLevel::None);
}

TEST(ARKitEyeTrackingInputTest, QueriesForwardToTheImplementation) {
    ARKitEyeTrackingInput proxy;
    auto eyes = std::make_shared<ScriptedEyes>();
    eyes->data.SetConfidence(0.75f);
    proxy.SetProxyImplementation(eyes);
    EXPECT_TRUE(proxy.IsSupported());
    EXPECT_TRUE(proxy.IsActive());
    EXPECT_TRUE(proxy.StartEyeTracking());
    // Compares addresses: the proxy must hand out the implementation's own object, not a copy that
    // could go stale.
    EXPECT_EQ(&proxy.GetData(Eye::Left), &eyes->data);
    EXPECT_EQ(proxy.GetGazeTrackingLevel(Eye::Left), GazeTrackingLevel::Tracking);
}

TEST(ARKitEyeTrackingInputTest, ListenersHearTheImplementationWhenEverTheySubscribed) {
    ARKitEyeTrackingInput proxy;
    LevelLog before, after;
    // Subscribed while there is no implementation, so the proxy has to keep the handler itself and
    // relay to it later.
    proxy.SubscribeTrackingLevelChangedEvent(before.Handler());
    auto eyes = std::make_shared<ScriptedEyes>();
    proxy.SetProxyImplementation(eyes);
    proxy.SubscribeTrackingLevelChangedEvent(after.Handler());

    // Raised on the implementation, not on the proxy; each listener must hear it exactly once.
    eyes->changed.Invoke(Eye::Right, GazeTrackingLevel::Lost);
    ASSERT_EQ(before.heard.size(), 1u);
    ASSERT_EQ(after.heard.size(), 1u);
    EXPECT_EQ(after.heard[0], std::make_pair(Eye::Right, GazeTrackingLevel::Lost));

    // Unsubscribing from the proxy is enough; a replaced implementation is no longer relayed.
    proxy.UnsubscribeTrackingLevelChangedEvent(before.Handler());
    auto newer = std::make_shared<ScriptedEyes>();
    // Replacing the implementation must move the proxy's own subscription from the old one to the
    // new one, while its listeners stay registered.
    proxy.SetProxyImplementation(newer);
    // This one must be lost: only the change raised by the newer implementation may reach the
    // remaining listener.
    eyes->changed.Invoke(Eye::Left, GazeTrackingLevel::Tracking);
    newer->changed.Invoke(Eye::Left, GazeTrackingLevel::None);
    EXPECT_EQ(before.heard.size(), 1u);
    ASSERT_EQ(after.heard.size(), 2u);
    // Entry 1 is None, from the newer implementation; Tracking here would mean that the old one
    // was still relayed.
    EXPECT_EQ(after.heard[1], std::make_pair(Eye::Left, GazeTrackingLevel::None));
    // The proxy has taken its handler off the old implementation, not merely ignored its calls.
    EXPECT_EQ(eyes->changed.Count(), 0u);
}

TEST(ARKitEyeTrackingInputTest, AGoneProxyLeavesItsImplementation) {
    auto eyes = std::make_shared<ScriptedEyes>();
    {
        ARKitEyeTrackingInput proxy;
        proxy.SetProxyImplementation(eyes);
        // The proxy subscribes as soon as it gets an implementation, even though it has no
        // listeners of its own.
        EXPECT_EQ(eyes->changed.Count(), 1u);
    }
    // The implementation outlives the proxy here; a handler left behind would call into a
    // destroyed object.
    EXPECT_EQ(eyes->changed.Count(), 0u);
    eyes->changed.Invoke(Eye::Left, GazeTrackingLevel::Lost); // reaches nobody
}

TEST(ARKitHandTrackingInputTest, ForwardsOrAnswersInvalidAndRelaysLevelsToLateListeners) {
    ARKitHandTrackingInput proxy;
    // Starts as true so that the false expected below can only have been written by the call.
    bool valid = true;
    const HandTrackingDataReadOnly& none = proxy.TryGetData(InputSource::LeftHand, valid);
    EXPECT_FALSE(valid);
    EXPECT_FALSE(none.IsTracked());
    EXPECT_EQ(proxy.GetTrackingLevel(InputSource::RightHand), HandTrackingLevel::None);

    auto hands = ScriptedHands();
    proxy.SetProxyImplementation(hands);
    EXPECT_EQ(&proxy.TryGetData(InputSource::LeftHand, valid), &hands->data.at(InputSource::LeftHand));
    EXPECT_TRUE(valid);
    EXPECT_EQ(proxy.GetTrackingLevel(InputSource::LeftHand), HandTrackingLevel::High);

    std::vector<HandTrackingLevel> heard;
    // Subscribed after the implementation was set, the opposite order to a listener that is
    // waiting for one. The address of heard serves as the handler's identity.
    proxy.SubscribeTrackingLevelChangedEvent(HandTrackingLevelChangedHandler::FromLambda(
        &heard, [&heard](InputSource, HandTrackingLevel level) { heard.push_back(level); }));
    hands->changed.Invoke(InputSource::RightHand, HandTrackingLevel::Lost);
    EXPECT_EQ(heard, std::vector<HandTrackingLevel>{HandTrackingLevel::Lost});
}

TEST(ARKitFingerCurlsInputTest, WithoutTrackedHandsCurlsAreInvalidZerosAtLevelEstimated) {
    // Shared because the test gives this proxy an implementation after the curls have been built
    // on it.
    auto proxy = std::make_shared<ARKitHandTrackingInput>();
    ARKitFingerCurlsInput curls(proxy);
    bool valid = true;
    const FingerCurls& left = curls.TryGetState(InputSource::LeftHand, valid);
    EXPECT_FALSE(valid);
    for (int finger = 0; finger < 5; ++finger) EXPECT_FLOAT_EQ(left[finger], 0.0f);
    // The level reads Estimated even though there is no data, so it cannot tell a caller whether
    // the curls are usable; the valid flag does.
    EXPECT_EQ(curls.GetTrackingLevel(InputSource::LeftHand), FingerCurlsTrackingLevel::Estimated);

    // Tracked hands: the joints answer.
    proxy->SetProxyImplementation(ScriptedHands());
    curls.TryGetState(InputSource::LeftHand, valid);
    EXPECT_TRUE(valid);
    EXPECT_EQ(curls.GetTrackingLevel(InputSource::LeftHand), FingerCurlsTrackingLevel::Full);
}

} // namespace PhoneTrackingTests
