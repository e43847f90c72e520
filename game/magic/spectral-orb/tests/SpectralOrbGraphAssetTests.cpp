// The spectral orb's gesture the game ships (assets/data/graphs/spectral-orb.json): an underhand throw, the
// watched hand swung low in front of the body with its palm turned away from the floor. Judged on
// frames placed by hand, one instance per hand as the spell uses it.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphInstance.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/testing/GestureTestSupport.h"

namespace {

using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Hand;

// The shipped gesture as the game loads it (registered as "Spectral Orb").
Verrin::Gestures::BehaviorGraph* LoadGesture(std::vector<Engine::Object*>& loaded) {
    Verrin::Common::DataAssetLoader loader;
    Verrin::Gestures::AddGestureAssetTypes(loader);
    loaded = loader.LoadFiles({std::filesystem::path(WW_GRAPH_ASSETS_DIR) / "spectral-orb.json"});
    return Verrin::Common::AssetRegistry::Find<Verrin::Gestures::BehaviorGraph>("Spectral Orb");
}

TEST(SpectralOrbGraphAssetTest, DetectsTheWatchedHandSwungLowWithItsPalmTurnedUp) {
    Verrin::Common::AssetRegistry::Clear();
    std::vector<Engine::Object*> loaded;
    Verrin::Gestures::BehaviorGraph* graph = LoadGesture(loaded);
    ASSERT_NE(graph, nullptr);
    Verrin::Gestures::BehaviorGraphInstance right = graph->CreateInstance();
    right.SetProperty("Hand", Hand::Right);
    Verrin::Gestures::BehaviorGraphInstance left = graph->CreateInstance();
    left.SetProperty("Hand", Hand::Left);

    GestureTest::ScriptedUserHistory history;
    history.frame.LocalHead.Position = {0.0f, 1.6f, 0.0f};
    history.frame.LocalLeft.Position = {-0.2f, 1.2f, 0.3f};
    // The hand's down axis turned forward: the palm faces where an underhand throw goes.
    const Quaternion palmForward = Quaternion::Euler(-90.0f, 0.0f, 0.0f);
    const Quaternion palmDown = Quaternion::identity();
    const Quaternion palmUp = Quaternion::Euler(180.0f, 0.0f, 0.0f);
    // Turned 50 degrees from facing the floor: not yet enough.
    const Quaternion halfTurned = Quaternion::Euler(-50.0f, 0.0f, 0.0f);
    struct Case {
        const char* what;
        Vector3 hand;
        Quaternion rotation;
        bool detected;
    };
    const std::vector<Case> cases{
        {"low in front, the palm forward", {0.25f, 0.85f, 0.4f}, palmForward, true},
        {"low in front, the palm up", {0.25f, 0.85f, 0.4f}, palmUp, true},
        {"low in front, the palm down", {0.25f, 0.85f, 0.4f}, palmDown, false},
        {"low in front, the palm turned 50 degrees", {0.25f, 0.85f, 0.4f}, halfTurned, false},
        {"at the chest, the palm forward", {0.25f, 1.2f, 0.4f}, palmForward, false},
        {"low behind the back, the palm forward", {0.25f, 0.85f, -0.4f}, palmForward, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        history.frame.LocalRight = Verrin::Common::PoseData(c.hand, c.rotation);
        history.frame.Timestamp += 0.02f;
        EXPECT_EQ(right.Evaluate(history.frame), c.detected);
        EXPECT_FALSE(left.Evaluate(history.frame)) << "the left hand is at the chest, palm down";
    }
    left.DestroyImmediate();
    right.DestroyImmediate();
    for (Engine::Object* asset : loaded) Engine::Object::DestroyImmediate(asset);
    Verrin::Common::AssetRegistry::Clear();
}

} // namespace
