// Every ready-made detector against a motion scripted into a real body history, as a game judges it
// (on the newest frame, every frame): the motion it stands for is detected, and a near miss of it
// never is. One table, one row per detector: the hand shape by finger curls, the push from the chest,
// the raised hand, the nod, the head shake, the circling hand, the hand in front of the chest and the
// mirrored hands.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "engine/math/Mathf.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "packages/common/math/Range.h"
#include "packages/common/types/Hand.h"
#include "packages/gestures/DynamicCondition.h"
#include "packages/gestures/HandGestureSO.h"
#include "packages/gestures/UserFingerCurlsFrame.h"
#include "packages/gestures/UserHistoryExtensions.h"
#include "packages/gestures/Variable.h"
#include "packages/gestures/detectors/DidMoveHandStraightFromChest.h"
#include "packages/gestures/detectors/DidRaiseHandUp.h"
#include "packages/gestures/detectors/IsNoddingHead.h"
#include "packages/gestures/detectors/IsShakingHead.h"
#include "packages/gestures/nodes/conditions/HandIsInFrontOfUserConditionNode.h"
#include "packages/gestures/nodes/user/UserHandVariableNode.h"
#include "packages/gestures/testing/GestureTestSupport.h"
#include "packages/gestures/testing/NodeGraph.h"
#include "packages/gestures/testing/BodyMotionSupport.h"
#include "packages/gestures/variables/hands/HandsMirrorPlaneVariable.h"
#include "packages/gestures/variables/vectors/PlaneReflectVariable.h"
#include "packages/gestures/variables/transforms/PoseCircularMotionVariable.h"
#include "packages/gestures/variables/user/User.h"
#include "packages/input/hand-tracking/FingerCurls.h"

namespace DetectorTableTests {

namespace {

using namespace Verrin::Gestures;
using Engine::Quaternion;
using Engine::Vector3;
using Verrin::Common::Hand;
using Verrin::Common::Range;
using Verrin::Input::FingerCurls;


FingerCurls Curls(float thumb, float index, float middle, float ring, float little) {
    FingerCurls curls;
    curls.Values = {thumb, index, middle, ring, little};
    return curls;
}

// Plays scripted motions frame by frame. Every frame stores the head, both hands, the right hand's
// reported velocity and its finger curls, then judges the detector on the newest frame (unless the
// body is only settling) and counts the frames on which it was true.
class DetectorTableTest : public BodyMotion::ScriptedBody {
public:
    using ScriptedBody::history;

    // The starting pose, held long enough (2.8 s) for every window to forget what came before.
    void Settle(Vector3 leftHand, Vector3 rightHand, Quaternion rightRotation = Quaternion::identity(),
                FingerCurls fingers = Curls(0.3f, 0.3f, 0.3f, 0.3f, 0.3f)) {
        head = Vector3::zero();
        left = leftHand;
        right = rightHand;
        rotation = rightRotation;
        curls = fingers;
        velocity = Vector3::zero();
        judging = false;
        for (int i = 0; i < 250; ++i) Frame();
        judging = true;
    }
    void Hold(int frames) {
        velocity = Vector3::zero();
        for (int i = 0; i < frames; ++i) Frame();
    }
    // The right hand straight to `to` over `frames` frames, turned to `turned`.
    void MoveRight(Vector3 to, int frames, Quaternion turned) {
        const Vector3 from = right;
        velocity = (to - from) / (static_cast<float>(frames) * BodyMotion::Dt);
        rotation = turned;
        for (int i = 1; i <= frames; ++i) {
            right = Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
            Frame();
        }
    }
    void MoveRight(Vector3 to, int frames) { MoveRight(to, frames, rotation); }
    // The head's pitch (positive down) and yaw swung by each angle in turn, about 0.56 degrees a frame.
    void Nod(std::initializer_list<float> swings) { Swing(swings, 0); }
    void Shake(std::initializer_list<float> swings) { Swing(swings, 1); }
    void CurlRight(FingerCurls to, int frames) {
        const FingerCurls from = curls;
        for (int i = 1; i <= frames; ++i) {
            for (int f = 0; f < 5; ++f)
                curls[f] = Engine::Mathf::Lerp(from[f], to[f], static_cast<float>(i) / static_cast<float>(frames));
            Frame();
        }
    }
    // The right hand round a vertical circle facing the user, `framesPerTurn` frames to a turn.
    void CircleRight(Vector3 centre, float radius, int frames, float framesPerTurn) {
        const float omega = 2.0f * Engine::Mathf::PI / (framesPerTurn * BodyMotion::Dt);
        for (int i = 0; i < frames; ++i) {
            const float theta = 2.0f * Engine::Mathf::PI * static_cast<float>(i) / framesPerTurn;
            right = centre + radius * Vector3(std::cos(theta), std::sin(theta), 0);
            velocity = radius * omega * Vector3(-std::sin(theta), std::cos(theta), 0);
            Frame();
        }
    }
    // The right hand back and forth along a horizontal line through `centre`, at the circle's pace.
    void SwingRight(Vector3 centre, float amplitude, int frames, float framesPerSwing) {
        const float omega = 2.0f * Engine::Mathf::PI / (framesPerSwing * BodyMotion::Dt);
        for (int i = 0; i < frames; ++i) {
            const float theta = 2.0f * Engine::Mathf::PI * static_cast<float>(i) / framesPerSwing;
            right = centre + Vector3(amplitude * std::sin(theta), 0, 0);
            velocity = Vector3(amplitude * omega * std::cos(theta), 0, 0);
            Frame();
        }
    }

    std::function<bool()> judge;
    int detections = 0;
    GestureTest::NodeGraph nodes;

protected:
    void SetUp() override {
        ScriptedBody::SetUp();
        GestureTest::RegisterTestTypes();
    }

private:
    void Frame() {
        SetHead({0, 1.6f, 0}, Quaternion::Euler(head));
        SetHand(Hand::Left, left);
        SetHand(Hand::Right, right, rotation);
        SetVelocity(velocity);
        Append();
        auto& record = history->GetCurrentAdditionalFrameRef<UserFingerCurlsFrame>();
        record.RightFingerCurls = curls;
        record.IsValid = true;
        if (judging && judge()) ++detections;
    }
    void Swing(std::initializer_list<float> swings, int axis) {
        for (const float swing : swings) {
            const Vector3 from = head;
            Vector3 to = head;
            (axis == 0 ? to.x : to.y) += swing;
            const int frames = static_cast<int>(std::lround(std::fabs(swing) * 1.8f));
            for (int i = 1; i <= frames; ++i) {
                head = Vector3::Lerp(from, to, static_cast<float>(i) / static_cast<float>(frames));
                Frame();
            }
        }
    }

    Vector3 head;
    Vector3 left{-0.15f, 1.3f, 0.0f};
    Vector3 right{0.15f, 1.3f, 0.0f};
    Quaternion rotation = Quaternion::identity();
    Vector3 velocity;
    FingerCurls curls;
    bool judging = false;
};

// A detector judged on the newest frame.
std::function<bool()> OnNewest(DetectorTableTest& t, ConditionPtr condition) {
    return [&t, condition] { return condition->Evaluate(t.history->GetFrame(0.0f)); };
}

// The upper chest is at (0, 1.37, -0.132); an arm is 0.655 m long.
const Vector3 Side{-0.15f, 1.3f, 0.0f};
const Vector3 NearTheChest{0.15f, 1.3f, 0.0f};
using BodyMotion::HandHigh;
using BodyMotion::HandLow;
using BodyMotion::HandSettled;
using BodyMotion::PalmUp;
const Vector3 CircleCentre{0.1f, 1.3f, 0.4f};
// Mirrored: the right hand where the left one's mirror image is.
const Vector3 LeftOut{-0.25f, 1.3f, 0.35f};
const Vector3 RightAside{0.1f, 1.4f, 0.3f};

struct Row {
    const char* detector;
    std::function<std::function<bool()>(DetectorTableTest&)> make;
    std::function<void(DetectorTableTest&)> motion;
    std::function<void(DetectorTableTest&)> nearMiss;
};

const Row Rows[] = {
    {"pointing hand shape, by the right hand's recorded finger curls",
     [](DetectorTableTest& t) {
         auto pointing = std::make_shared<HandGestureSO>("Pointing");
         pointing->_indexRange = {Range(0.0f, 0.2f), true};
         pointing->_middleRange = {Range(0.7f, 1.0f), true};
         pointing->_ringRange = {Range(0.7f, 1.0f), true};
         pointing->_littleRange = {Range(0.7f, 1.0f), true};
         return OnNewest(t, std::make_shared<DynamicCondition>([pointing](const UserFrame& frame) {
             bool isValid = false;
             const auto& record = AdditionalFrameDataExtensions::TryGetAdditionalData<UserFingerCurlsFrame>(frame, isValid);
             return isValid && pointing->DoesMatch(record.RightFingerCurls);
         }));
     },
     [](DetectorTableTest& t) {
         t.Settle(Side, NearTheChest);
         t.CurlRight(Curls(0.6f, 0.1f, 0.85f, 0.9f, 0.8f), 20);
     },
     // The index finger stays slightly bent.
     [](DetectorTableTest& t) {
         t.Settle(Side, NearTheChest);
         t.CurlRight(Curls(0.6f, 0.3f, 0.85f, 0.9f, 0.8f), 20);
     }},
    {"push from the chest",
     [](DetectorTableTest& t) { return OnNewest(t, std::make_shared<DidMoveHandStraightFromChest>(Hand::Right)); },
     [](DetectorTableTest& t) {
         t.Settle(Side, NearTheChest);
         t.MoveRight({0.2f, 1.37f, 0.55f}, 18);
         t.Hold(10);
     },
     // The arm stops short of stretched (extendedness about 0.85).
     [](DetectorTableTest& t) {
         t.Settle(Side, NearTheChest);
         t.MoveRight({0.2f, 1.37f, 0.447f}, 18);
         t.Hold(30);
     }},
    {"raised hand",
     [](DetectorTableTest& t) { return OnNewest(t, std::make_shared<DidRaiseHandUp>(Hand::Right)); },
     [](DetectorTableTest& t) {
         t.Settle(Side, HandLow, PalmUp);
         t.MoveRight(HandHigh, 18);
         t.MoveRight(HandSettled, 9);
         t.Hold(10);
     },
     // The same raise with the palm facing down.
     [](DetectorTableTest& t) {
         t.Settle(Side, HandLow);
         t.MoveRight(HandHigh, 18);
         t.MoveRight(HandSettled, 9);
         t.Hold(10);
     }},
    {"nod",
     [](DetectorTableTest& t) {
         auto nodding = std::make_shared<IsNoddingHead>();
         nodding->SetUserHistory(t.history);
         return std::function<bool()>([nodding] { return nodding->GetState(); });
     },
     [](DetectorTableTest& t) {
         t.Settle(Side, NearTheChest);
         t.Nod({10, -10, 10, -2});
     },
     // Swings of unlike size.
     [](DetectorTableTest& t) {
         t.Settle(Side, NearTheChest);
         t.Nod({10, -5, 10, -2});
     }},
    {"head shake",
     [](DetectorTableTest& t) {
         auto shaking = std::make_shared<IsShakingHead>();
         shaking->SetUserHistory(t.history);
         return std::function<bool()>([shaking] { return shaking->GetState(); });
     },
     [](DetectorTableTest& t) {
         t.Settle(Side, NearTheChest);
         t.Shake({10, -10, 10, -2});
     },
     // Like swings, each too small to count.
     [](DetectorTableTest& t) {
         t.Settle(Side, NearTheChest);
         t.Shake({1.5f, -1.5f, 1.5f, -1.5f, 1.5f, -1});
     }},
    {"circling hand (a circle of 10 to 30 cm)",
     [](DetectorTableTest& t) {
         auto circle = PoseCircularMotionVariableExtensions::CircularMotion(User::RightHand());
         return OnNewest(t, std::make_shared<DynamicCondition>([circle](const UserFrame& frame) {
             const float radius = circle->GetValue(frame).Direction.magnitude();
             return radius > 0.1f && radius < 0.3f;
         }));
     },
     [](DetectorTableTest& t) {
         t.Settle(Side, CircleCentre + Vector3(0.2f, 0, 0));
         t.CircleRight(CircleCentre, 0.2f, 120, 40.0f);
     },
     // Back and forth along a line at the same pace: the turning points lie on one line.
     [](DetectorTableTest& t) {
         t.Settle(Side, CircleCentre);
         t.SwingRight(CircleCentre, 0.2f, 120, 40.0f);
     }},
    {"hand in front of the chest",
     [](DetectorTableTest& t) {
         auto& hand = t.nodes.Add<RightHandVariableNode>();
         auto& inFront = t.nodes.Add<HandIsInFrontOfUserConditionNode>();
         t.nodes.Connect(hand, "Hand", inFront, "Hand");
         t.nodes.Process();
         return OnNewest(t, inFront.Condition());
     },
     [](DetectorTableTest& t) {
         t.Settle(Side, {0.3f, 1.3f, -0.25f});
         t.MoveRight({0.3f, 1.3f, 0.2f}, 20);
     },
     // Along the body, just behind the chest.
     [](DetectorTableTest& t) {
         t.Settle(Side, {0.3f, 1.3f, -0.25f});
         t.MoveRight({0.35f, 1.2f, -0.15f}, 20);
     }},
    {"mirrored hands (one hand within 3 cm of the other's mirror image)",
     [](DetectorTableTest& t) {
         auto offset = [](Hand hand) {
             return Variable::Create([hand](const UserFrame& frame) {
                 const auto& pose = hand == Hand::Left ? frame.LocalLeft : frame.LocalRight;
                 return pose.Position.AsVector3() - frame.LocalHead.Position.AsVector3();
             });
         };
         auto mirrored = std::make_shared<PlaneReflectVariable>(std::make_shared<HandsMirrorPlaneVariable>(), offset(Hand::Left));
         auto right = offset(Hand::Right);
         return OnNewest(t, std::make_shared<DynamicCondition>([mirrored, right](const UserFrame& frame) {
             const Vector3 image = mirrored->GetValue(frame);
             return (image - right->GetValue(frame)).magnitude() < 0.03f;
         }));
     },
     [](DetectorTableTest& t) {
         t.Settle(LeftOut, RightAside);
         t.MoveRight({0.25f, 1.3f, 0.35f}, 20);
         t.Hold(5);
     },
     // The right hand comes level with the left one, but 10 cm nearer the body.
     [](DetectorTableTest& t) {
         t.Settle(LeftOut, RightAside);
         t.MoveRight({0.25f, 1.3f, 0.25f}, 20);
         t.Hold(5);
     }},
};

TEST_F(DetectorTableTest, EachDetectorTakesItsMotionAndRejectsItsNearMiss) {
    for (const Row& row : Rows) {
        judge = row.make(*this);
        detections = 0;
        row.nearMiss(*this);
        EXPECT_EQ(detections, 0) << row.detector << ": the near miss was detected";
        detections = 0;
        row.motion(*this);
        EXPECT_GT(detections, 0) << row.detector << ": the motion was not detected";
    }
}

} // namespace

} // namespace DetectorTableTests
