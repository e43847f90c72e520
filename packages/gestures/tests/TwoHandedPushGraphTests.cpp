// The game's two-handed push graph, loaded from the content folder: built only from nodes of the
// tracked user, time windows and conditions, it detects both hands thrust out from the body in front
// of the user, and rejects one hand alone, a slow reach and a push out to the sides.
#include <gtest/gtest.h>

#include <filesystem>
#include <vector>

#include "engine/core/Object.h"
#include "engine/math/Vector3.h"
#include "packages/common/assets/AssetRegistry.h"
#include "packages/common/assets/DataAssetLoader.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/BehaviorGraph.h"
#include "packages/gestures/BehaviorGraphExtensions.h"
#include "packages/gestures/GestureAssets.h"
#include "packages/gestures/GestureGraphTypes.h"
#include "packages/gestures/testing/BodyMotionSupport.h"

namespace {

using Engine::Vector3;
using Verrin::Common::Hand;
using Verrin::Gestures::BehaviorGraph;
using Verrin::Gestures::BehaviorGraphExtensions;
using Verrin::Gestures::BehaviorGraphInstance;

// Near the chest, and stretched out in front (the upper chest is at (0, 1.37, -0.132), an arm is
// 0.655 m long); out to the sides, behind the chest.
const Vector3 LeftNear{-0.15f, 1.3f, 0.0f};
const Vector3 RightNear{0.15f, 1.3f, 0.0f};
const Vector3 LeftOut{-0.2f, 1.37f, 0.55f};
const Vector3 RightOut{0.2f, 1.37f, 0.55f};
const Vector3 LeftAside{-0.8f, 1.37f, -0.2f};
const Vector3 RightAside{0.8f, 1.37f, -0.2f};

class TwoHandedPushGraphTest : public BodyMotion::ScriptedBody {
protected:
    void SetUp() override {
        ScriptedBody::SetUp();
        Verrin::Gestures::RegisterGestureGraphTypes();
        Verrin::Common::DataAssetLoader loader;
        Verrin::Gestures::AddGestureAssetTypes(loader);
        loaded = loader.LoadFiles({std::filesystem::path(WW_GRAPH_ASSETS_DIR) / "two-handed-push.json"});
        graph = Verrin::Common::AssetRegistry::Find<BehaviorGraph>("Two-Handed Push");
    }
    void TearDown() override {
        for (Engine::Object* object : loaded) Engine::Object::DestroyImmediate(object);
        Verrin::Common::AssetRegistry::Clear();
        ScriptedBody::TearDown();
    }

    // Both hands from where they are to the targets over `frames` frames, the graph judged on the
    // newest frame after each; the frames on which it detected.
    std::vector<int> Move(Vector3 leftTo, Vector3 rightTo, int frames) {
        std::vector<int> detected;
        const Vector3 leftFrom = left, rightFrom = right;
        for (int i = 1; i <= frames; ++i) {
            const float t = static_cast<float>(i) / static_cast<float>(frames);
            left = Vector3::Lerp(leftFrom, leftTo, t);
            right = Vector3::Lerp(rightFrom, rightTo, t);
            SetHand(Hand::Left, left);
            SetHand(Hand::Right, right);
            Append();
            if (BehaviorGraphExtensions::Evaluate(*graph, *history)) detected.push_back(i);
        }
        return detected;
    }
    std::vector<int> Hold(int frames) { return Move(left, right, frames); }
    // Back to the chest and still there for longer than any window.
    void Rest() {
        Move(LeftNear, RightNear, 10);
        Hold(60);
    }

    std::vector<Engine::Object*> loaded;
    BehaviorGraph* graph = nullptr;
    Vector3 left = LeftNear;
    Vector3 right = RightNear;
};

TEST_F(TwoHandedPushGraphTest, BothHandsThrustOutInFrontAreDetected) {
    ASSERT_NE(graph, nullptr);
    EXPECT_TRUE(Hold(60).empty()) << "resting at the chest";
    const std::vector<int> pushing = Move(LeftOut, RightOut, 18);
    ASSERT_FALSE(pushing.empty());
    EXPECT_EQ(pushing.back(), 18);
    // Held out, the push is over once the hands have been out for the whole window.
    const std::vector<int> held = Hold(60);
    ASSERT_FALSE(held.empty());
    EXPECT_EQ(held.front(), 1);
    EXPECT_LT(held.back(), 40);

    // Each instance judges on its own and detects the same push.
    Rest();
    BehaviorGraphInstance instance = graph->CreateInstance();
    bool instanceDetected = false;
    const Vector3 leftFrom = left, rightFrom = right;
    for (int i = 1; i <= 18; ++i) {
        const float t = static_cast<float>(i) / 18.0f;
        SetHand(Hand::Left, Vector3::Lerp(leftFrom, LeftOut, t));
        SetHand(Hand::Right, Vector3::Lerp(rightFrom, RightOut, t));
        Append();
        instanceDetected = instanceDetected || BehaviorGraphExtensions::Evaluate(instance, *history);
    }
    EXPECT_TRUE(instanceDetected);
    instance.DestroyImmediate();
}

TEST_F(TwoHandedPushGraphTest, OneHandASlowReachOrAPushToTheSidesIsNotDetected) {
    ASSERT_NE(graph, nullptr);
    struct Case {
        const char* name;
        Vector3 leftTo, rightTo;
        int frames;
    };
    const Case cases[] = {
        {"the right hand alone", LeftNear, RightOut, 18},
        {"the left hand alone", LeftOut, RightNear, 18},
        {"both hands reaching out slowly", LeftOut, RightOut, 135},
        {"both hands thrust out to the sides", LeftAside, RightAside, 18},
        {"both hands thrust out, stopping short", {-0.2f, 1.37f, 0.3f}, {0.2f, 1.37f, 0.3f}, 18},
    };
    for (const Case& c : cases) {
        Rest();
        EXPECT_TRUE(Move(c.leftTo, c.rightTo, c.frames).empty()) << c.name;
        EXPECT_TRUE(Hold(30).empty()) << c.name;
    }
}

} // namespace
