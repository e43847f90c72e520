// The body history: a scripted user recorded through the frame loop and read back by age, slot and
// window; lookups on a young or stale ring; ticks without a rig; pooled enumerators; extra records.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/runtime/GameRuntime.h"
#include "engine/scene/Application.h"
#include "engine/scene/FrameLoop.h"
#include "engine/scene/ManualClock.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/Time.h"
#include "packages/gestures/IUserHistory.h"
#include "packages/gestures/RuntimeUserHistory.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/scene/SceneObject.h"
#include "packages/gestures/UserFingerCurlsFrame.h"
#include "packages/gestures/UserFingerCurlsFrameRecorder.h"
#include "packages/gestures/UserHandTrackingFrame.h"
#include "packages/gestures/UserHandTrackingFrameRecorder.h"
#include "packages/gestures/testing/BodyMotionSupport.h"
#include "packages/input/hand-tracking/IFingerCurlsInput.h"
#include "packages/input/hand-tracking/testing/HandTrackingTestSupport.h"
#include "packages/gestures/UserHistoryExtensions.h"
#include "packages/scene/user/UserInfo.h"
#include "packages/scene/user/testing/UserRig.h"

namespace RuntimeUserHistoryTests {

namespace {

using namespace Verrin::Gestures;
using Verrin::Scene::User::IUserInfo;
using Verrin::Scene::User::UserInfo;
using Verrin::Scene::User::Testing::UserRig;

using BodyMotion::Dt;

// Walks an enumerator to its end and disposes it.
std::vector<const UserFrame*> Collect(IUserFrameEnumerator& frames) {
    std::vector<const UserFrame*> out;
    while (frames.MoveNext()) out.push_back(&frames.Current());
    frames.Dispose();
    return out;
}

class HistoryInstaller final : public Engine::DI::Installer {
public:
    explicit HistoryInstaller(std::shared_ptr<UserInfo> user) : _user(std::move(user)) {}
    void InstallBindings() override {
        Container().Bind<IUserInfo>().FromInstance(_user);
        Container().BindInterfacesAndSelfTo<RuntimeUserHistory>().AsSingle();
    }

private:
    std::shared_ptr<UserInfo> _user;
};

// A user rig whose head and hands follow a script, recorded by the history the container ticks.
class RecordedUser : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        user = std::make_shared<UserInfo>();
        Engine::SceneManager::RegisterScene("Tower", [this](Engine::Scene&) {
            rig = UserRig::Make(*user);
            rig.Load(*user);
        });
        Engine::GameRuntime::AddSceneInstaller("Tower", [this] { return std::make_shared<HistoryInstaller>(user); });
        Engine::Application::Boot("Tower");
        Engine::DI::DiContainer* container = Engine::GameRuntime::SceneContainer(*Engine::SceneManager::GetActiveScene());
        ASSERT_NE(container, nullptr);
        history = container->Resolve<IRecordableUserHistory>();
        ASSERT_NE(history, nullptr);
    }
    void TearDown() override { Engine::Application::Reset(); }

    // Frame k (counted from 1) has the head k metres along x and the left hand at k / 10 up.
    void Record(int frames) {
        for (int i = 0; i < frames; ++i) {
            ++stepped;
            rig.head->transform().SetLocalPosition({static_cast<float>(stepped), 1.6f, 0});
            rig.left->transform().SetLocalPosition({0, stepped / 10.0f, 0});
            Engine::FrameLoop::Step(Dt);
        }
    }
    static int FrameNumber(const UserFrame& frame) { return static_cast<int>(frame.LocalHead.Position.x + 0.5f); }

    std::shared_ptr<UserInfo> user;
    UserRig rig;
    std::shared_ptr<IRecordableUserHistory> history;
    int stepped = 0;
};

TEST_F(RecordedUser, TwentySecondsReadBackByAgeAndSlot) {
    Record(1800);
    const float now = history->CurrentTimestamp();
    EXPECT_FLOAT_EQ(now, Engine::Time::unscaledTime());

    const UserFrame& newest = history->GetFrame(0);
    EXPECT_EQ(FrameNumber(newest), 1800);
    EXPECT_FLOAT_EQ(newest.Timestamp, now);
    EXPECT_EQ(newest.UserHistory, history.get());
    EXPECT_NEAR(newest.LocalLeft.Position.y, 180.0f, 1e-3f);
    EXPECT_FLOAT_EQ(newest.PlaySpace.Scale, 1.0f);
    EXPECT_EQ(&history->GetFrameAt(newest.Index), &newest);
    EXPECT_EQ(&history->GetFrameAt(newest.Index + 900), &newest);
    EXPECT_EQ(&history->GetFrameAt(newest.Index - 900), &newest);

    // Short look-backs: the newest frame strictly older than the target.
    // Long ones: the oldest frame strictly newer.
    for (float age : {0.3f, 1.0f, 4.99f}) {
        const UserFrame& frame = history->GetFrame(age);
        const UserFrame& newer = history->GetFrameAt(frame.Index + 1);
        EXPECT_LT(frame.Timestamp, now - age) << age;
        EXPECT_GE(newer.Timestamp, now - age) << age;
        EXPECT_EQ(FrameNumber(newer), FrameNumber(frame) + 1) << age;
    }
    for (float age : {5.5f, 9.0f}) {
        const UserFrame& frame = history->GetFrame(age);
        const UserFrame& older = history->GetFrameAt(frame.Index - 1);
        EXPECT_GT(frame.Timestamp, now - age) << age;
        EXPECT_LE(older.Timestamp, now - age) << age;
    }

    // The ring holds the last 900 frames, newest first when reversed.
    std::vector<const UserFrame*> all = Collect(history->GetFrames(0, true));
    ASSERT_EQ(all.size(), 900u);
    for (std::size_t i = 0; i < all.size(); ++i) EXPECT_EQ(FrameNumber(*all[i]), 1800 - static_cast<int>(i));
    std::vector<const UserFrame*> justNewest = Collect(history->GetFrames(0, false));
    ASSERT_EQ(justNewest.size(), 1u);
    EXPECT_EQ(justNewest[0], &newest);
    // Beyond the ring: the oldest slot.
    EXPECT_EQ(FrameNumber(history->GetFrame(15.0f)), 901);
}

TEST_F(RecordedUser, TimeWindowsYieldTheirFramesInOrder) {
    Record(1800);
    const float now = history->CurrentTimestamp();

    // Oldest first from 0.5: the newest frame older than 0.5 s ago, then every frame to the newest.
    std::vector<const UserFrame*> half = Collect(UserHistoryExtensions::GetFrames(*history, 0.5f, false));
    ASSERT_GE(half.size(), 2u);
    EXPECT_EQ(half.front(), &history->GetFrame(0.5f));
    EXPECT_EQ(half.back(), &history->GetFrame(0));
    for (std::size_t i = 1; i < half.size(); ++i) EXPECT_GE(half[i]->Timestamp, now - 0.5f);

    // (0.5, 0.2) oldest first: from the newest frame older than 0.7 s ago up to 0.2 s ago.
    std::vector<const UserFrame*> offset =
        Collect(UserHistoryExtensions::GetFrames(*history, TimeFrame(0.5f, 0.2f), false));
    ASSERT_FALSE(offset.empty());
    EXPECT_EQ(offset.front(), &history->GetFrame(0.7f));
    for (const UserFrame* frame : offset) EXPECT_LE(frame->Timestamp, now - 0.2f);
    EXPECT_GT(history->GetFrameAt(offset.back()->Index + 1).Timestamp, now - 0.2f);
    for (std::size_t i = 1; i < offset.size(); ++i)
        EXPECT_EQ(FrameNumber(*offset[i]), FrameNumber(*offset[i - 1]) + 1);

    // (0.5, 0.2) newest first: from the newest frame older than 0.2 s ago down to 0.7 s ago.
    std::vector<const UserFrame*> back =
        Collect(UserHistoryExtensions::GetFrames(*history, TimeFrame(0.5f, 0.2f), true));
    ASSERT_FALSE(back.empty());
    EXPECT_EQ(back.front(), &history->GetFrame(0.2f));
    for (const UserFrame* frame : back) EXPECT_GE(frame->Timestamp, now - 0.7f);
    EXPECT_LT(history->GetFrameAt(back.back()->Index - 1).Timestamp, now - 0.7f);
}

TEST_F(RecordedUser, AFrameLooksBackFromItsOwnMoment) {
    Record(1800);
    const UserFrame& anchor = history->GetFrame(1.0f);
    const UserFrame& newest = history->GetFrame(0);

    // Offset 0 from an older anchor is the newest frame strictly older than it.
    EXPECT_EQ(FrameNumber(anchor.GetFrame(0)), FrameNumber(anchor) - 1);
    EXPECT_EQ(&newest.GetFrame(0.3f), &history->GetFrame(0.3f));
    EXPECT_FLOAT_EQ(anchor.CurrentTimestamp(), anchor.Timestamp);
    EXPECT_EQ(&anchor.GetFrameAt(anchor.Index), &anchor);

    // Oldest first stops at the anchor, though the ring goes on to the present.
    std::vector<const UserFrame*> upToAnchor = Collect(anchor.GetFrames(0.2f, false));
    ASSERT_FALSE(upToAnchor.empty());
    EXPECT_EQ(upToAnchor.back(), &anchor);
    for (const UserFrame* frame : upToAnchor) EXPECT_LE(frame->Timestamp, anchor.Timestamp);
    // Newest first goes down to the oldest slot.
    std::vector<const UserFrame*> down = Collect(anchor.GetFrames(0.0f, true));
    EXPECT_EQ(FrameNumber(*down.front()), FrameNumber(anchor) - 1);
    EXPECT_EQ(FrameNumber(*down.back()), 901);

    // A window counted back from the anchor.
    std::vector<const UserFrame*> window = Collect(anchor.GetFrames(TimeFrame(0.3f, 0.1f), true));
    ASSERT_FALSE(window.empty());
    EXPECT_LT(window.front()->Timestamp, anchor.Timestamp - 0.1f);
    for (const UserFrame* frame : window) EXPECT_GE(frame->Timestamp, anchor.Timestamp - 0.4f - 1e-4f);
}

TEST_F(RecordedUser, TryGetNextEvaluatesOnEachFrameThenGivesTheDefault) {
    Record(30);
    struct HeadX final : IVariable<float> {
        const float& GetValue(const UserFrame& frame) override { return frame.LocalHead.Position.x; }
    } headX;
    IUserFrameEnumerator& frames = UserHistoryExtensions::GetFrames(*history, TimeFrame(2 * Dt + Dt / 2), true);
    float value = -1, timestamp = -1;
    std::vector<float> seen;
    while (UserFrameEnumeratorExtensions::TryGetNext(frames, headX, value, timestamp)) seen.push_back(value);
    frames.Dispose();
    EXPECT_EQ(seen, (std::vector<float>{30, 29, 28}));
    EXPECT_EQ(value, 0.0f);
    EXPECT_EQ(timestamp, 0.0f);
}

// A history ticked by hand between frame-loop steps: a young ring, a stale ring, a missing rig.
class HandTickedHistory : public ::testing::Test {
protected:
    void SetUp() override {
        Engine::Application::Reset();
        Engine::Log::SetEchoToStderr(false);
        Engine::Time::SetClock(std::make_shared<Engine::ManualClock>());
        user = std::make_shared<UserInfo>();
        rig = UserRig::Make(*user);
    }
    void TearDown() override { Engine::Application::Reset(); }

    void Step(int frames, float dt, bool tick) {
        for (int i = 0; i < frames; ++i) {
            Engine::FrameLoop::Step(dt);
            if (!tick) continue;
            ++ticked;
            rig.head->transform().SetLocalPosition({static_cast<float>(ticked), 1.6f, 0});
            history.Tick();
        }
    }

    std::shared_ptr<UserInfo> user;
    UserRig rig;
    RuntimeUserHistory history;
    int ticked = 0;
};

TEST_F(HandTickedHistory, AnEmptyHistoryAnswersWithZeroFrames) {
    const UserFrame& newest = history.GetFrame(0);
    EXPECT_EQ(newest.UserHistory, nullptr);
    EXPECT_EQ(newest.Timestamp, 0.0f);
    EXPECT_EQ(newest.PlaySpace.Scale, 0.0f);
    EXPECT_EQ(newest.LocalHead.Rotation.w, 0.0f);
    EXPECT_EQ(history.FindClosestFrameIndex(1.0f), 0);
    EXPECT_EQ(history.FindClosestFrameIndex(0.0f), 899);
    EXPECT_EQ(Collect(history.GetFrames(0, true)).size(), 900u);
    EXPECT_FLOAT_EQ(history.Height(), 1.7f);
    bool isValid = true;
    const UserFingerCurlsFrame& none = history.TryGetAdditionalData<UserFingerCurlsFrame>(3, isValid);
    EXPECT_FALSE(isValid);
    EXPECT_EQ(&none, &AdditionalFrameData::Default<UserFingerCurlsFrame>());
    // Out of range is no error while the type has no records.
    EXPECT_FALSE(history.HasAdditionalData<UserFingerCurlsFrame>(5000));
}

TEST_F(HandTickedHistory, LookBacksPastTheFirstAppend) {
    rig.Load(*user);
    history.SetUserInfo(user);
    Step(100, 0.1f, false); // 10 s before the history records anything
    Step(90, Dt, true);     // then 1 s of frames
    // At most 5 s: the newest never-written slot (timestamp 0 is older than the target).
    const UserFrame& young = history.GetFrame(3.0f);
    EXPECT_EQ(young.UserHistory, nullptr);
    EXPECT_EQ(young.Timestamp, 0.0f);
    EXPECT_EQ(history.FindClosestFrameIndex(3.0f), 899 - 90);
    // Over 5 s: the oldest written frame.
    const UserFrame& oldestWritten = history.GetFrame(6.0f);
    EXPECT_EQ(oldestWritten.UserHistory, &history);
    EXPECT_EQ(static_cast<int>(oldestWritten.LocalHead.Position.x + 0.5f), 1);
}

TEST_F(HandTickedHistory, LookBacksPastEveryFrameGiveTheOldestSlot) {
    rig.Load(*user);
    history.SetUserInfo(user);
    Step(900, 1.0f / 300.0f, true); // the whole ring covers 3 s
    // Every frame is newer than 4 s ago.
    EXPECT_EQ(history.FindClosestFrameIndex(4.0f), 0);
    Step(600, 1.0f / 60.0f, false); // 10 s without appends: every frame is older than 6 s ago
    EXPECT_EQ(history.FindClosestFrameIndex(6.0f), 0);
    EXPECT_EQ(&history.GetFrame(6.0f), &history.GetFrameAt(history.GetFrame(0).Index + 1));
    // Offset 0 is the newest slot even when it is stale.
    EXPECT_EQ(static_cast<int>(history.GetFrame(0).LocalHead.Position.x + 0.5f), 900);
}

TEST_F(HandTickedHistory, TicksWithoutARigKeepTheRingInTimeOrder) {
    // A fresh ring: identity poses, no history, time 0.
    Step(3, Dt, true);
    const UserFrame& first = history.GetFrame(0);
    EXPECT_EQ(first.UserHistory, nullptr);
    EXPECT_EQ(first.Timestamp, 0.0f);
    EXPECT_FLOAT_EQ(first.PlaySpace.Scale, 1.0f);
    EXPECT_FLOAT_EQ(first.LocalHead.Rotation.w, 1.0f);

    // A full turn of real frames, then the rig goes away for ten frames.
    rig.Load(*user);
    history.SetUserInfo(user);
    Step(1000, Dt, true);
    const float lastRecorded = history.GetFrame(0).Timestamp;
    history.SetUserInfo(std::make_shared<UserInfo>());
    Step(10, Dt, true);

    const UserFrame& newest = history.GetFrame(0);
    EXPECT_EQ(newest.LocalHead.Position.x, 0.0f);
    EXPECT_FLOAT_EQ(newest.Timestamp, lastRecorded);
    std::vector<const UserFrame*> all = Collect(history.GetFrames(0, true));
    for (std::size_t i = 1; i < all.size(); ++i) ASSERT_LE(all[i]->Timestamp, all[i - 1]->Timestamp) << i;
    // A short look-back still lands on a real frame just before its target, not on the newest slot.
    const float now = history.CurrentTimestamp();
    const UserFrame& recent = history.GetFrame(0.3f);
    EXPECT_LT(recent.Timestamp, now - 0.3f);
    EXPECT_GE(history.GetFrameAt(recent.Index + 1).Timestamp, now - 0.3f);
    EXPECT_NE(&recent, &newest);
}

TEST_F(HandTickedHistory, EnumeratorsComeBackToTheirPools) {
    using Ring = UserFrameEnumeratorPool<RuntimeUserHistory::Enumerator>;
    using Bounded = UserFrameEnumeratorPool<BoundedUserFrameEnumerator>;
    Step(10, Dt, true);

    IUserFrameEnumerator& first = history.GetFrames(0, false);
    first.Dispose();
    const std::size_t made = Ring::MadeCount();
    IUserFrameEnumerator& again = history.GetFrames(0, true);
    EXPECT_EQ(&again, &first);
    EXPECT_EQ(Ring::MadeCount(), made);
    // A second disposal is refused and leaves the pool as it was.
    again.Dispose();
    const std::size_t free = Ring::FreeCount();
    EXPECT_THROW(again.Dispose(), Engine::InvalidOperationException);
    EXPECT_EQ(Ring::FreeCount(), free);
    IUserFrameEnumerator& a = history.GetFrames(0, true);
    IUserFrameEnumerator& b = history.GetFrames(0, true);
    EXPECT_NE(&a, &b);
    a.Dispose();
    b.Dispose();

    // Disposing a window disposes the walk it wraps, once.
    const std::size_t ringFree = Ring::FreeCount();
    IUserFrameEnumerator& window = UserHistoryExtensions::GetFrames(history, 0.05f, false);
    EXPECT_EQ(Ring::FreeCount(), ringFree - 1);
    const std::size_t boundedFree = Bounded::FreeCount();
    window.Dispose();
    EXPECT_EQ(Ring::FreeCount(), ringFree);
    EXPECT_EQ(Bounded::FreeCount(), boundedFree + 1);
    EXPECT_THROW(window.Dispose(), Engine::InvalidOperationException);
    EXPECT_EQ(Ring::FreeCount(), ringFree);

    // A frame of its own answers from Identity, with the shared empty walk.
    const UserFrame alone{};
    IUserFrameEnumerator& empty = alone.GetFrames(1.0f, false);
    EXPECT_EQ(&empty, &UserFrameEnumerator::Empty());
    EXPECT_FALSE(empty.MoveNext());
    empty.Dispose();
    empty.Dispose();
    EXPECT_EQ(&alone.GetFrame(0.5f), &UserFrame::Identity());
    EXPECT_EQ(&alone.GetFrameAt(3), &UserFrame::Identity());
    EXPECT_FLOAT_EQ(alone.Height(), 1.7f);
    EXPECT_FALSE(AdditionalFrameDataExtensions::HasAdditionalData<UserFingerCurlsFrame>(alone));
}

TEST_F(HandTickedHistory, ExtraRecordsBelongToTheNewestFrame) {
    rig.Load(*user);
    history.SetUserInfo(user);
    Step(5, Dt, true);
    IRecordableUserHistory& recordable = history;
    UserFingerCurlsFrame& curls = recordable.GetCurrentAdditionalFrameRef<UserFingerCurlsFrame>();
    const UserFrame& newest = history.GetFrame(0);
    EXPECT_EQ(&curls.UserFrameRef.Frame(), &newest);
    EXPECT_FALSE(curls.IsValid);
    curls.LeftFingerCurls.IndexCurl() = 0.75f;
    curls.IsValid = true;

    bool isValid = false;
    const UserFingerCurlsFrame& read = AdditionalFrameDataExtensions::TryGetAdditionalData<UserFingerCurlsFrame>(newest, isValid);
    EXPECT_TRUE(isValid);
    EXPECT_EQ(&read, &curls);
    EXPECT_FLOAT_EQ(read.LeftFingerCurls.IndexCurl(), 0.75f);
    EXPECT_FALSE(AdditionalFrameDataExtensions::HasAdditionalData<UserFingerCurlsFrame>(history.GetFrame(Dt * 2)));
    EXPECT_FALSE(AdditionalFrameDataExtensions::HasAdditionalData<UserHandTrackingFrame>(newest));
    EXPECT_THROW(history.TryGetAdditionalData<UserFingerCurlsFrame>(900, isValid), Engine::ArgumentOutOfRangeException);
    EXPECT_THROW(history.TryGetAdditionalData<UserFingerCurlsFrame>(-1, isValid), Engine::ArgumentOutOfRangeException);

    // Taking the record again marks it invalid until it is filled.
    EXPECT_EQ(&recordable.GetCurrentAdditionalFrameRef<UserFingerCurlsFrame>(), &curls);
    EXPECT_FALSE(history.HasAdditionalData<UserFingerCurlsFrame>(newest.Index));

    // Disposal drops the records and keeps the frames.
    curls.IsValid = true;
    history.Dispose();
    EXPECT_FALSE(history.HasAdditionalData<UserFingerCurlsFrame>(newest.Index));
    EXPECT_EQ(static_cast<int>(history.GetFrame(0).LocalHead.Position.x + 0.5f), 5);
}

} // namespace

namespace {

class ScriptedFingerCurls final : public Verrin::Input::IFingerCurlsInput {
public:
    const Verrin::Input::FingerCurls& TryGetState(Verrin::Input::InputSource source, bool& isValid) override {
        const int i = source == Verrin::Input::InputSource::LeftHand ? 0 : 1;
        isValid = valid[i];
        return curls[i];
    }
    Verrin::Input::FingerCurlsTrackingLevel GetTrackingLevel(Verrin::Input::InputSource) const override {
        return Verrin::Input::FingerCurlsTrackingLevel::Full;
    }
    Verrin::Input::FingerCurls curls[2];
    bool valid[2] = {true, true};
};

TEST_F(HandTickedHistory, FingerCurlsOfAnInvalidHandKeepWhatTheSlotHeld) {
    auto input = std::make_shared<ScriptedFingerCurls>();
    auto shared = std::shared_ptr<IRecordableUserHistory>(&history, [](IRecordableUserHistory*) {});
    auto* recorder = Engine::SceneObject::Create("Recorder")->AddComponent<UserFingerCurlsFrameRecorder>();
    recorder->SetServices(shared, input);

    // Slot 0 is written with both hands, then again a whole ring later with only the right one valid.
    input->curls[0].IndexCurl() = 0.25f;
    input->curls[1].IndexCurl() = 0.5f;
    Step(1, Dt, true);
    recorder->Record();
    const int32_t slot = history.GetFrame(0).Index;
    Step(899, Dt, true);
    input->valid[0] = false;
    input->curls[0].IndexCurl() = 0.9f;
    input->curls[1].IndexCurl() = 0.75f;
    Step(1, Dt, true);
    ASSERT_EQ(history.GetFrame(0).Index, slot);
    recorder->Record();

    bool isValid = false;
    const UserFingerCurlsFrame& record = history.TryGetAdditionalData<UserFingerCurlsFrame>(slot, isValid);
    EXPECT_TRUE(isValid);
    EXPECT_FLOAT_EQ(record.LeftFingerCurls.IndexCurl(), 0.25f);
    EXPECT_FLOAT_EQ(record.RightFingerCurls.IndexCurl(), 0.75f);
    input->valid[1] = false;
    recorder->Record();
    EXPECT_FALSE(history.HasAdditionalData<UserFingerCurlsFrame>(slot));
}

TEST_F(HandTickedHistory, HandJointsAreCopiedOnlyFromValidHandsAndTheScaleIsTheLarger) {
    rig.Load(*user);
    history.SetUserInfo(user);
    auto input = std::make_shared<Verrin::Input::Tests::ScriptedHandTracking>();
    auto shared = std::shared_ptr<IRecordableUserHistory>(&history, [](IRecordableUserHistory*) {});
    auto* recorder = Engine::SceneObject::Create("Recorder")->AddComponent<UserHandTrackingFrameRecorder>();
    recorder->SetServices(shared, input);
    auto& left = input->data[Verrin::Input::InputSource::LeftHand];
    auto& right = input->data[Verrin::Input::InputSource::RightHand];
    left.RootPose().Scale = 1.2f;
    right.RootPose().Scale = 0.9f;
    left.Joints()[3].Pose.position.x = 4.0f;
    right.Joints()[3].Pose.position.x = 5.0f;
    input->valid[Verrin::Input::InputSource::LeftHand] = false;
    Step(1, Dt, true);
    recorder->Record();

    bool isValid = false;
    const UserHandTrackingFrame& record =
        AdditionalFrameDataExtensions::TryGetAdditionalData<UserHandTrackingFrame>(history.GetFrame(0), isValid);
    EXPECT_TRUE(isValid);
    EXPECT_FLOAT_EQ(record.Scale, 1.2f);
    EXPECT_EQ(record.LeftJoints[3].Pose.position.x, 0.0f);
    EXPECT_EQ(record.RightJoints[3].Pose.position.x, 5.0f);
}

} // namespace

namespace {

TEST(UserFrameLerp, BlendsByTheClampedFactorAndTakesTheRestFromTheLaterFrame) {
    UserFrame a = UserFrame::Identity();
    UserFrame b = UserFrame::Identity();
    RuntimeUserHistory history;
    a.Timestamp = 1.0f;
    b.Timestamp = 2.0f;
    b.UserHistory = &history;
    b.Index = 7;
    b.LocalLeft.Position = Engine::Vector3(2, 0, 0);
    b.LocalLeft.Rotation = Engine::Quaternion::Euler(0, 90, 0);
    b.LocalLeft.LostTracking = true;
    b.PlaySpace.Scale = 3.0f;
    struct Case {
        float t, expected;
    };
    for (Case c : {Case{0.5f, 0.5f}, Case{-1.0f, 0.0f}, Case{4.0f, 1.0f}}) {
        UserFrame out;
        UserFrame::Lerp(a, b, c.t, out);
        EXPECT_FLOAT_EQ(out.Timestamp, 1.0f + c.expected) << c.t;
        EXPECT_FLOAT_EQ(out.LocalLeft.Position.x, 2.0f * c.expected) << c.t;
        EXPECT_NEAR(Engine::Quaternion::Angle(out.LocalLeft.Rotation, Engine::Quaternion::identity()), 90.0f * c.expected,
                    1e-2f)
            << c.t;
        EXPECT_FLOAT_EQ(out.PlaySpace.Scale, 1.0f + 2.0f * c.expected) << c.t;
        EXPECT_TRUE(out.LocalLeft.LostTracking);
        EXPECT_EQ(out.UserHistory, &history);
        EXPECT_EQ(out.Index, 7);
    }
}

} // namespace

} // namespace RuntimeUserHistoryTests
