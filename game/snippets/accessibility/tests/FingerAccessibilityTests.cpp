#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <sstream>
#include <string>

#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/files/Folders.h"
#include "engine/files/Preferences.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/math/Quaternion.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/scene/SceneObject.h"
#include "engine/testing/HeadsetFixture.h"
#include "engine/testing/TempFolder.h"
#include "game/snippets/accessibility/FingerAccessibilityApplier.h"
#include "game/snippets/accessibility/FingerAccessibilityMenu.h"
#include "packages/input-headset/OVRHandTrackingInput.h"

using Engine::Preferences;
using Engine::Quaternion;
using Snippets::FingerAccessibilityApplier;
using Snippets::FingerAccessibilityMenu;
using Verrin::Input::InputSource;
using Fallbacks = FingerAccessibilityMenu::Fallbacks;

namespace {

constexpr int Thumb = 0, Index = 1, Middle = 2, Ring = 3, Pinky = 4;

// A fresh persistent-data folder (the preferences file) per test.
class PreferencesFolder {
public:
    PreferencesFolder() {
        Engine::Folders::SetPersistentDataPath(root.path());
        Preferences::Reset();
    }
    ~PreferencesFolder() {
        Preferences::Reset();
        Engine::Folders::SetPersistentDataPath({});
    }
    // The stored file as JSON text, or empty when there is none.
    std::string StoredText() const {
        std::ifstream in(Preferences::filePath());
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    }

    const EngineTesting::TempFolder root{"ww-fingers"};
};

// The menu over fresh preferences, read as the game reads them after its first scene.
class FingerMenuTest : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Log::SetEchoToStderr(false);
        FingerAccessibilityMenu::Init();
    }
    // A restart: what is in memory is gone, the file is read again.
    static void Restart() {
        Preferences::Reset();
        FingerAccessibilityMenu::Init();
    }

    PreferencesFolder folder;
};

} // namespace

TEST_F(FingerMenuTest, EachMissingFingerCopiesItsNeighbour) {
    using H = FingerAccessibilityMenu::Hand;
    const struct {
        const char* name;
        H hand;
        Fallbacks fallbacks;
    } cases[] = {
        {"a full hand", H{}, {-1, -1, -1, -1, -1}},
        {"the thumb never copies", H{true, false, false, false, false}, {-1, -1, -1, -1, -1}},
        {"index", H{false, true, false, false, false}, {-1, 2, -1, -1, -1}},
        {"middle with the index there", H{false, false, true, false, false}, {-1, -1, 1, -1, -1}},
        {"index and middle", H{false, true, true, false, false}, {-1, 2, 3, -1, -1}},
        {"ring", H{false, false, false, true, false}, {-1, -1, -1, 2, -1}},
        {"index, middle and ring", H{false, true, true, true, false}, {-1, 2, 3, 4, -1}},
        {"middle and ring, index there", H{false, false, true, true, false}, {-1, -1, 1, 2, -1}},
        {"pinky", H{false, false, false, false, true}, {-1, -1, -1, -1, 3}},
        {"ring and pinky", H{false, false, false, true, true}, {-1, -1, -1, 2, 3}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(FingerAccessibilityMenu::GenerateFallbacks(c.hand), c.fallbacks);
    }
}

TEST_F(FingerMenuTest, TheHandIndexerReadsAndWritesOnlyFingersZeroToFour) {
    FingerAccessibilityMenu::Hand hand;
    hand.Set(Ring, true);
    hand.Set(5, true);
    hand.Set(-1, true);
    EXPECT_TRUE(hand.RingMissing);
    EXPECT_EQ(hand.MissingCount(), 1);
    EXPECT_FALSE(hand[5]);
    EXPECT_FALSE(hand[-1]);
    EXPECT_TRUE(hand[Ring]);
}

TEST_F(FingerMenuTest, NothingStoredMeansAFullHandWithoutCopies) {
    EXPECT_EQ(FingerAccessibilityMenu::LeftHand().MissingCount(), 0);
    EXPECT_EQ(FingerAccessibilityMenu::RightHand().MissingCount(), 0);
    EXPECT_EQ(FingerAccessibilityMenu::LeftFingerFallbacks(), (Fallbacks{-1, -1, -1, -1, -1}));
    EXPECT_EQ(FingerAccessibilityMenu::RightFingerFallbacks(), (Fallbacks{-1, -1, -1, -1, -1}));
}

// The keys are the stored format: "FA_L_<i>" and "FA_R_<i>", 1 missing and 0 present, all five of the
// changed hand written, nothing of the other.
TEST_F(FingerMenuTest, AChangeWritesTheHandsFiveKeysAndSurvivesARestart) {
    FingerAccessibilityMenu::SetLeftFinger(Index, true);
    FingerAccessibilityMenu::SetRightFinger(Pinky, true);

    const std::string stored = folder.StoredText();
    for (const std::string prefix : {"FA_L_", "FA_R_"})
        for (int i = 0; i < 5; ++i) {
            const std::string key = prefix + std::to_string(i);
            SCOPED_TRACE(key);
            EXPECT_NE(stored.find("\"" + key + "\""), std::string::npos);
            EXPECT_TRUE(Preferences::HasKey(key));
        }
    EXPECT_EQ(Preferences::GetInt("FA_L_0", -1), 0);
    EXPECT_EQ(Preferences::GetInt("FA_L_1", -1), 1);
    EXPECT_EQ(Preferences::GetInt("FA_L_4", -1), 0);
    EXPECT_EQ(Preferences::GetInt("FA_R_4", -1), 1);
    EXPECT_EQ(Preferences::GetInt("FA_R_3", -1), 0);

    Restart();
    EXPECT_TRUE(FingerAccessibilityMenu::LeftHand().IndexMissing);
    EXPECT_EQ(FingerAccessibilityMenu::LeftHand().MissingCount(), 1);
    EXPECT_TRUE(FingerAccessibilityMenu::RightHand().PinkyMissing);
    EXPECT_EQ(FingerAccessibilityMenu::LeftFingerFallbacks(), (Fallbacks{-1, 2, -1, -1, -1}));
    EXPECT_EQ(FingerAccessibilityMenu::RightFingerFallbacks(), (Fallbacks{-1, -1, -1, -1, 3}));
}

// The flags read are the run's: the next one reads its own at its Init, and none of the last before.
TEST_F(FingerMenuTest, ReleasingTheEngineStateForgetsTheFlagsReadUntilTheNextInit) {
    FingerAccessibilityMenu::SetLeftFinger(Index, true);
    ASSERT_TRUE(FingerAccessibilityMenu::LeftHand().IndexMissing);
    Engine::EngineState::Teardown();
    EXPECT_EQ(FingerAccessibilityMenu::LeftHand().MissingCount(), 0);
    EXPECT_EQ(FingerAccessibilityMenu::LeftFingerFallbacks(), (Fallbacks{-1, -1, -1, -1, -1}));
}

TEST_F(FingerMenuTest, StoredValuesAboveZeroReadMissing) {
    Preferences::SetInt("FA_L_1", 2);
    Preferences::SetInt("FA_L_2", -1);
    Preferences::SetString("FA_L_3", "1"); // another type reads as absent
    Preferences::SetInt("FA_R_0", 1);
    FingerAccessibilityMenu::Init();
    EXPECT_TRUE(FingerAccessibilityMenu::LeftHand().IndexMissing);
    EXPECT_FALSE(FingerAccessibilityMenu::LeftHand().MiddleMissing);
    EXPECT_FALSE(FingerAccessibilityMenu::LeftHand().RingMissing);
    EXPECT_TRUE(FingerAccessibilityMenu::RightHand().ThumbMissing);
    EXPECT_TRUE(FingerAccessibilityMenu::GetBool("absent", true));
    EXPECT_FALSE(FingerAccessibilityMenu::GetBool("absent", false));
}

TEST_F(FingerMenuTest, AtMostThreeFingersBesidesTheThumbAndClearingIsAlwaysAllowed) {
    for (int finger : {Index, Middle, Ring}) FingerAccessibilityMenu::SetLeftFinger(finger, true);
    EXPECT_EQ(FingerAccessibilityMenu::LeftHand().MissingCount(), 3);

    FingerAccessibilityMenu::SetLeftFinger(Pinky, true); // a fourth
    FingerAccessibilityMenu::SetLeftFinger(Thumb, true); // the thumb too, once three are gone
    EXPECT_FALSE(FingerAccessibilityMenu::LeftHand().PinkyMissing);
    EXPECT_FALSE(FingerAccessibilityMenu::LeftHand().ThumbMissing);
    EXPECT_EQ(Preferences::GetInt("FA_L_4", -1), 0);
    EXPECT_EQ(Preferences::GetInt("FA_L_0", -1), 0);

    FingerAccessibilityMenu::SetLeftFinger(Middle, false);
    EXPECT_FALSE(FingerAccessibilityMenu::LeftHand().MiddleMissing);
    EXPECT_EQ(FingerAccessibilityMenu::LeftFingerFallbacks(), (Fallbacks{-1, 2, -1, 2, -1}));
    // With the thumb marked first, three more still fit: the thumb never takes a place.
    FingerAccessibilityMenu::SetLeftFinger(Thumb, true);
    FingerAccessibilityMenu::SetLeftFinger(Pinky, true);
    EXPECT_TRUE(FingerAccessibilityMenu::LeftHand().ThumbMissing);
    EXPECT_TRUE(FingerAccessibilityMenu::LeftHand().PinkyMissing);
    FingerAccessibilityMenu::SetLeftFinger(Middle, true);
    EXPECT_FALSE(FingerAccessibilityMenu::LeftHand().MiddleMissing);
    // The other hand is untouched.
    EXPECT_EQ(FingerAccessibilityMenu::RightHand().MissingCount(), 0);
    EXPECT_FALSE(Preferences::HasKey("FA_R_0"));
}

TEST_F(FingerMenuTest, SettingTheSameValueOrAnotherIndexWritesNothing) {
    FingerAccessibilityMenu::SetLeftFinger(Index, false);
    FingerAccessibilityMenu::SetRightFinger(5, true);
    FingerAccessibilityMenu::SetRightFinger(-1, true);
    for (int i = 0; i < 5; ++i) {
        EXPECT_FALSE(Preferences::HasKey("FA_L_" + std::to_string(i)));
        EXPECT_FALSE(Preferences::HasKey("FA_R_" + std::to_string(i)));
    }
    EXPECT_FALSE(std::filesystem::exists(Preferences::filePath()));
}

// ---- The applier on the headset's tracked hands ----

namespace {

using J = Verrin::Input::HandJointType;

Engine::HeadsetSkeleton Skeleton(Engine::SkeletonType type) {
    Engine::HeadsetSkeleton skeleton;
    skeleton.type = type;
    for (int i = 0; i < static_cast<int>(Engine::HandBone::Max); ++i) {
        Engine::SkeletonBone bone;
        bone.id = static_cast<int16_t>(i);
        // Fingers of their own lengths, so a copy that took the source's would show.
        bone.pose.position = Engine::Vector3(0.01f * static_cast<float>(i % 5), 0.0f, 0.02f + 0.003f * static_cast<float>(i));
        skeleton.bones.push_back(bone);
    }
    return skeleton;
}

// Each finger its own bend: the three bones of finger f turned by (10 + 12 f) degrees about x, and a
// little about y, so no two fingers are alike.
Engine::HeadsetHandState BentHand() {
    using B = Engine::HandBone;
    Engine::HeadsetHandState state;
    state.status = Engine::HeadsetHandState::HandTracked;
    state.handConfidence = Engine::HandConfidence::High;
    const B bones[5][3] = {{B::Thumb1, B::Thumb2, B::Thumb3},
                           {B::Index1, B::Index2, B::Index3},
                           {B::Middle1, B::Middle2, B::Middle3},
                           {B::Ring1, B::Ring2, B::Ring3},
                           {B::Pinky1, B::Pinky2, B::Pinky3}};
    for (int f = 0; f < 5; ++f)
        for (int k = 0; k < 3; ++k)
            state.boneRotations[static_cast<std::size_t>(bones[f][k])] =
                Quaternion::Euler(10.0f + 12.0f * static_cast<float>(f) + 3.0f * static_cast<float>(k),
                                  2.0f * static_cast<float>(f), 0.0f);
    return state;
}

class FingerApplierTest : public HeadsetTest::HeadsetFixture {
protected:
    void SetUp() override {
        HeadsetFixture::SetUp();
        folder.emplace(); // after the engine's reset, which forgets the folders
        FingerAccessibilityMenu::Init();
        Feed().handTrackingEnabled = true;
        Engine::HeadsetRuntime::SetSkeleton(Skeleton(Engine::SkeletonType::HandLeft));
        Engine::HeadsetRuntime::SetSkeleton(Skeleton(Engine::SkeletonType::HandRight));
        Feed().leftHandState = BentHand();
        Feed().rightHandState = BentHand();
        TrackNode(Engine::HeadsetNode::HandLeft, {-0.2f, 1.0f, 0.3f});
        TrackNode(Engine::HeadsetNode::HandRight, {0.2f, 1.0f, 0.3f});
        container = Engine::DI::DiContainer::Create();
        container->Bind<Verrin::Input::IHandTrackingInput>().FromInstance(hands);
        // What the hands look like uncorrected.
        Step();
        raw[0] = Data(InputSource::LeftHand);
        raw[1] = Data(InputSource::RightHand);
    }

    // An applier for one hand, injected as the hand's container would.
    FingerAccessibilityApplier* Applier(Verrin::Common::Hand hand) {
        Engine::SceneObject* object = Engine::SceneObject::Create(hand == Verrin::Common::Hand::Left ? "Left" : "Right");
        object->SetActive(false);
        auto* applier = object->AddComponent<FingerAccessibilityApplier>();
        auto handContainer = container->CreateSubContainer();
        handContainer->Bind<Verrin::Common::Hand>().FromInstance(hand);
        handContainer->Inject(*applier);
        object->SetActive(true);
        return applier;
    }

    void Step() {
        Frame();
        hands->Tick();
    }
    Verrin::Input::HandTrackingData Data(InputSource source) {
        bool valid = false;
        const auto& data = hands->TryGetData(source, valid);
        EXPECT_TRUE(valid);
        return static_cast<const Verrin::Input::HandTrackingData&>(data);
    }

    // Joint k (0..2) of a finger turned against its parent joint.
    static Quaternion Bend(const Verrin::Input::HandJointsReadOnly& joints, int finger, int k) {
        const int j = FingerAccessibilityApplier::_rootBoneIds[static_cast<std::size_t>(finger)] + k;
        return Quaternion::Inverse(joints[j - 1].Pose.rotation) * joints[j].Pose.rotation;
    }
    static float Length(const Verrin::Input::HandJointsReadOnly& joints, int finger, int k) {
        const int j = FingerAccessibilityApplier::_rootBoneIds[static_cast<std::size_t>(finger)] + k;
        return (joints[j + 1].Pose.position - joints[j].Pose.position).magnitude();
    }
    static void ExpectSameFinger(const Verrin::Input::HandJointsReadOnly& a, const Verrin::Input::HandJointsReadOnly& b) {
        for (int j = 0; j < Verrin::Input::HandJointsReadOnly::JointCount; ++j) {
            SCOPED_TRACE(j);
            HeadsetTest::ExpectNear(a[j].Pose.position, b[j].Pose.position, 1e-6f);
            HeadsetTest::ExpectSameRotation(a[j].Pose.rotation, b[j].Pose.rotation, 0.01f);
        }
    }

    std::shared_ptr<Verrin::Input::OVRHandTrackingInput> hands = std::make_shared<Verrin::Input::OVRHandTrackingInput>();
    std::shared_ptr<Engine::DI::DiContainer> container;
    Verrin::Input::HandTrackingData raw[2];
    std::optional<PreferencesFolder> folder;
};

} // namespace

TEST_F(FingerApplierTest, WithNothingMissingTheHandsStayAsTracked) {
    Applier(Verrin::Common::Hand::Left);
    Applier(Verrin::Common::Hand::Right);
    Step();
    ExpectSameFinger(Data(InputSource::LeftHand).Joints(), raw[0].Joints());
    ExpectSameFinger(Data(InputSource::RightHand).Joints(), raw[1].Joints());
}

// Index and middle gone: the index copies the middle, which copies the ring, so both bend as the ring
// does; each keeps its own bone lengths. The other hand's applier leaves this hand alone and the other
// hand keeps its fingers.
TEST_F(FingerApplierTest, AChainOfMissingFingersTakesThePresentEndsBend) {
    FingerAccessibilityMenu::SetLeftFinger(Index, true);
    FingerAccessibilityMenu::SetLeftFinger(Middle, true);
    Applier(Verrin::Common::Hand::Left);
    Applier(Verrin::Common::Hand::Right);
    Step();
    const Verrin::Input::HandTrackingData left = Data(InputSource::LeftHand);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        HeadsetTest::ExpectSameRotation(Bend(left.Joints(), Index, k), Bend(raw[0].Joints(), Ring, k));
        HeadsetTest::ExpectSameRotation(Bend(left.Joints(), Middle, k), Bend(raw[0].Joints(), Ring, k));
        HeadsetTest::ExpectSameRotation(Bend(left.Joints(), Ring, k), Bend(raw[0].Joints(), Ring, k));
        EXPECT_NEAR(Length(left.Joints(), Index, k), Length(raw[0].Joints(), Index, k), 1e-5f);
        EXPECT_NEAR(Length(left.Joints(), Middle, k), Length(raw[0].Joints(), Middle, k), 1e-5f);
    }
    // The bend differs from the index's own, so the copy is seen.
    EXPECT_GT(Quaternion::Angle(Bend(left.Joints(), Index, 0), Bend(raw[0].Joints(), Index, 0)), 10.0f);
    // The first copied joint stays where it was; the thumb and pinky are untouched.
    HeadsetTest::ExpectNear(left.Joints()[J::IndexProximal].Pose.position, raw[0].Joints()[J::IndexProximal].Pose.position, 1e-6f);
    for (int j : {1, 2, 3, 4, 20, 21, 22, 23, 24})
        HeadsetTest::ExpectSameRotation(left.Joints()[j].Pose.rotation, raw[0].Joints()[j].Pose.rotation, 0.01f);
    ExpectSameFinger(Data(InputSource::RightHand).Joints(), raw[1].Joints());
}

TEST_F(FingerApplierTest, ThreeMissingPassThePinkysBendToAll) {
    for (int finger : {Index, Middle, Ring}) FingerAccessibilityMenu::SetRightFinger(finger, true);
    Applier(Verrin::Common::Hand::Right);
    Step();
    const Verrin::Input::HandTrackingData right = Data(InputSource::RightHand);
    for (int finger : {Index, Middle, Ring})
        for (int k = 0; k < 3; ++k) {
            SCOPED_TRACE(finger * 10 + k);
            HeadsetTest::ExpectSameRotation(Bend(right.Joints(), finger, k), Bend(raw[1].Joints(), Pinky, k));
        }
    ExpectSameFinger(Data(InputSource::LeftHand).Joints(), raw[0].Joints());
}

// Four fingers stored by hand make the ring and the pinky copy each other: the correction still ends,
// once per finger, and is the same every frame.
TEST_F(FingerApplierTest, ALoopOfCopiesFromHandEditedPreferencesEnds) {
    for (int i = 1; i < 5; ++i) Preferences::SetInt("FA_L_" + std::to_string(i), 1);
    Engine::LogCapture log;
    FingerAccessibilityMenu::Init();
    EXPECT_EQ(log.Count(Engine::LogType::Warning), 1u);
    EXPECT_EQ(FingerAccessibilityMenu::LeftFingerFallbacks(), (Fallbacks{-1, 2, 3, 4, 3}));
    Applier(Verrin::Common::Hand::Left);
    Step();
    const Verrin::Input::HandTrackingData first = Data(InputSource::LeftHand);
    for (int finger : {Index, Middle, Ring, Pinky})
        HeadsetTest::ExpectSameRotation(Bend(first.Joints(), finger, 1), Bend(raw[0].Joints(), Ring, 1));
    Step();
    ExpectSameFinger(Data(InputSource::LeftHand).Joints(), first.Joints());
    // Clearing still works.
    FingerAccessibilityMenu::SetLeftFinger(Pinky, false);
    EXPECT_FALSE(FingerAccessibilityMenu::LeftHand().PinkyMissing);
}

TEST_F(FingerApplierTest, ADisabledApplierNoLongerCorrects) {
    FingerAccessibilityMenu::SetLeftFinger(Index, true);
    FingerAccessibilityApplier* applier = Applier(Verrin::Common::Hand::Left);
    Step();
    EXPECT_GT(Quaternion::Angle(Bend(Data(InputSource::LeftHand).Joints(), Index, 0), Bend(raw[0].Joints(), Index, 0)), 10.0f);
    applier->sceneObject().SetActive(false);
    Step();
    ExpectSameFinger(Data(InputSource::LeftHand).Joints(), raw[0].Joints());
    // Destroyed while enabled: taken out of the tracking before it goes.
    applier->sceneObject().SetActive(true);
    Engine::Object::DestroyImmediate(&applier->sceneObject());
    Step();
    ExpectSameFinger(Data(InputSource::LeftHand).Joints(), raw[0].Joints());
}

// The game reads the flags once its first scene has loaded: the bootstrap's hook runs Init then.
TEST_F(FingerMenuTest, TheLoadTimeHookReadsTheFlagsAfterTheFirstScene) {
    Preferences::SetInt("FA_R_2", 1);
    FingerAccessibilityMenu::RegisterLoadTimeHooks();
    const auto names = Engine::RuntimeInitialize::RegisteredNames(Engine::LoadType::AfterSceneLoad);
    EXPECT_NE(std::find(names.begin(), names.end(), "FingerAccessibilityMenu.Init"), names.end());
    EXPECT_FALSE(FingerAccessibilityMenu::RightHand().MiddleMissing);
    Engine::RuntimeInitialize::Run(Engine::LoadType::AfterSceneLoad);
    EXPECT_TRUE(FingerAccessibilityMenu::RightHand().MiddleMissing);
    EXPECT_EQ(FingerAccessibilityMenu::RightFingerFallbacks(), (Fallbacks{-1, -1, 1, -1, -1}));
    Engine::RuntimeInitialize::Reset();
}
