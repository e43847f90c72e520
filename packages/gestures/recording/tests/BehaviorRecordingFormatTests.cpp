/*
 * Checks the recording format against bytes put together by HandBytes, so that Decode and Encode
 * are measured by the layout and not merely by each other. The good files are decoded, compared
 * field by field and encoded again to the same bytes. The bad ones must fail with a message that
 * names the fault, which Message turns into text for comparison. The last test covers what Read
 * adds for files on disk: the length limit, the file name in the message and the missing file.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <limits>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/files/File.h"
#include "engine/testing/TempFolder.h"
#include "packages/gestures/recording/BehaviorRecording.h"
#include "packages/gestures/recording/tests/RecordingTestSupport.h"
#include "packages/gestures/testing/GestureTestSupport.h"

namespace {

using Engine::FormatException;
using RecordingTest::HandBytes;
using Verrin::Gestures::BehaviorRecording;
using Verrin::Gestures::RecordedFrame;

// Expects 13 floats that rise in steps of 0.5 from first, in file order, so two swapped fields
// show up as a mismatch at their index. The steps are exact in binary, which is why plain equality
// works.
void ExpectPose(const Verrin::Common::PoseData& pose, float first, bool lost) {
    const float expected[13] = {first,        first + 0.5f, first + 1.0f, first + 1.5f, first + 2.0f,
                                first + 2.5f, first + 3.0f, first + 3.5f, first + 4.0f, first + 4.5f,
                                first + 5.0f, first + 5.5f, first + 6.0f};
    const float actual[13] = {pose.Position.x,        pose.Position.y,        pose.Position.z, pose.Rotation.x,
                              pose.Rotation.y,        pose.Rotation.z,        pose.Rotation.w, pose.Velocity.x,
                              pose.Velocity.y,        pose.Velocity.z,        pose.AngularVelocity.x,
                              pose.AngularVelocity.y, pose.AngularVelocity.z};
    for (int i = 0; i < 13; ++i) EXPECT_EQ(actual[i], expected[i]) << "float " << i;
    EXPECT_EQ(pose.LostTracking, lost);
}

std::string Message(std::string_view bytes) {
    try {
        BehaviorRecording::Decode(bytes);
    } catch (const FormatException& e) {
        return e.what();
    }
    // This text contains none of the expected fragments, so a bad file that is accepted fails its
    // case. An exception of an unrelated type is not caught here and fails the test by itself.
    return "(read without complaint)";
}

} // namespace

// Two records put together from the format's table read back field by field, and writing what was read
// gives the same bytes again.
TEST(BehaviorRecordingFormatTest, ReadsAFileWrittenByHandAndWritesTheSameBytes) {
    HandBytes file;
    // The second argument of Frame is the value the record's fields count up from: 1 puts the head
    // at 11, the left hand at 21 and the right at 31, and 100 puts the left hand at 120.
    file.Header(2, 0, 2, 1.82f).Frame(0.0f, 1.0f, 1).Frame(0.0125f, 100.0f);
    // Checks the helper first: 16 + 2 * 235 = 486 bytes. A wrong length here would otherwise look
    // like a fault in Decode.
    ASSERT_EQ(file.bytes.size(), 16u + 2u * 235u);

    const BehaviorRecording recording = BehaviorRecording::Decode(file.bytes);
    EXPECT_FALSE(recording.HasHandJoints);
    EXPECT_EQ(recording.Height, 1.82f);
    ASSERT_EQ(recording.Frames.size(), 2u);
    const RecordedFrame& first = recording.Frames[0];
    EXPECT_EQ(first.Time, 0.0f);
    EXPECT_EQ(first.PlaySpace.Position.x, 1.0f);
    EXPECT_EQ(first.PlaySpace.Position.z, 3.0f);
    EXPECT_EQ(first.PlaySpace.Rotation.y, 0.6f);
    EXPECT_EQ(first.PlaySpace.Rotation.w, 0.8f);
    EXPECT_EQ(first.PlaySpace.Scale, 1.25f);
    ExpectPose(first.Head, 11.0f, false);
    ExpectPose(first.Left, 21.0f, true);
    ExpectPose(first.Right, 31.0f, true);
    EXPECT_EQ(first.LeftFingerCurls.ThumbCurl(), 0.0f);
    EXPECT_EQ(first.LeftFingerCurls.LittleCurl(), 0.4f);
    EXPECT_EQ(first.RightFingerCurls.ThumbCurl(), 0.5f);
    // Written as the product because 0.1f * 9.0f rounds to a different float than 0.9f, and the
    // comparison is exact.
    EXPECT_EQ(first.RightFingerCurls.LittleCurl(), 0.1f * 9.0f);
    EXPECT_EQ(recording.Frames[1].Time, 0.0125f);
    ExpectPose(recording.Frames[1].Left, 120.0f, false);

    // Comparing all bytes also covers the fields not looked at above, such as the second frame's
    // curls.
    EXPECT_EQ(recording.Encode(), file.bytes);
}

// With the flag set every record carries the hand scale and the 25 joints of each hand, wrist first.
TEST(BehaviorRecordingFormatTest, ReadsTheHandJointBlockOfEveryRecord) {
    HandBytes file;
    file.Header(2, 1, 1, 1.7f).Frame(0.0f, 5.0f);
    // The joint block follows the ordinary record directly: one scale, then all left joints, then
    // all right ones.
    file.F(1.08f);
    for (int hand = 0; hand < 2; ++hand)
        for (int joint = 0; joint < 25; ++joint) {
            // Each joint gets its own number, 0 to 24 on the left and 100 to 124 on the right, so
            // a shifted index or swapped hands cannot pass.
            const float base = static_cast<float>(hand * 100 + joint);
            file.F(base).F(base + 0.25f).F(-base).F(0).F(0).F(0.6f).F(0.8f);
        }
    ASSERT_EQ(file.bytes.size(), 16u + 1639u);

    const BehaviorRecording recording = BehaviorRecording::Decode(file.bytes);
    ASSERT_TRUE(recording.HasHandJoints);
    const RecordedFrame& frame = recording.Frames.at(0);
    EXPECT_EQ(frame.HandScale, 1.08f);
    using Verrin::Input::HandJointType;
    EXPECT_EQ(frame.LeftJoints[HandJointType::Wrist].Pose.position.x, 0.0f);
    // The thumb tip is joint 4, so its y is 4 + 0.25. The little tip is joint 24 and its z is the
    // negated base, -24.
    EXPECT_EQ(frame.LeftJoints[HandJointType::ThumbTip].Pose.position.y, 4.25f);
    EXPECT_EQ(frame.LeftJoints[HandJointType::IndexMetacarpal].Pose.position.x, 5.0f);
    EXPECT_EQ(frame.LeftJoints[HandJointType::LittleTip].Pose.position.z, -24.0f);
    EXPECT_EQ(frame.RightJoints[HandJointType::Wrist].Pose.position.x, 100.0f);
    EXPECT_EQ(frame.RightJoints[HandJointType::LittleTip].Pose.rotation.z, 0.6f);
    EXPECT_EQ(frame.RightJoints[HandJointType::LittleTip].Pose.rotation.w, 0.8f);
    EXPECT_EQ(recording.Encode(), file.bytes);
}

// A history whose window holds no frame gives the header alone: version 2, flag 0, count 0, height.
TEST(BehaviorRecordingFormatTest, AnEmptyWindowIsTheSixteenByteHeader) {
    GestureTest::ScriptedUserHistory history;
    const std::string bytes = BehaviorRecording::FromHistory(history, 0.0f).Encode();
    // The length is passed because the literal holds zero bytes, at which the string would
    // otherwise end. The last four bytes are the height the scripted history answers.
    EXPECT_EQ(bytes, std::string("\x02\0\0\0" "\0\0\0\0" "\0\0\0\0" "\x9A\x99\xD9\x3F", 16));
}

TEST(BehaviorRecordingFormatTest, BadFilesAreRefusedSayingWhatIsWrong) {
    const auto with = [](auto&& edit) {
        HandBytes file;
        edit(file);
        return file.bytes;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        std::string bytes;
        // A fragment the message must contain, not the whole text.
        const char* says;
    };
    // The length cases follow from the record size: two frames need 16 + 2 * 235 = 486 bytes while
    // one written frame makes 251, and dropping its last byte leaves 250. With the flag set, the
    // same single record is too short because 1639 bytes are expected. The huge count must be
    // answered with the allowed range, so it has to be refused before a size computed from it
    // matters.
    const Case cases[] = {
        {"empty", "", "at least 16 bytes"},
        {"a short header", std::string("\x02\0\0\0\0\0\0\0\0\0\0\0\0\0\0", 15), "this one has 15"},
        {"version 1", with([](HandBytes& f) { f.Header(1, 0, 0, 1.7f); }), "version 1; only version 2"},
        {"version 3", with([](HandBytes& f) { f.Header(3, 0, 1, 1.7f).Frame(0, 0); }), "version 3"},
        {"flag 2", with([](HandBytes& f) { f.Header(2, 2, 0, 1.7f); }), "hand-joint flag is 2"},
        {"flag -1", with([](HandBytes& f) { f.Header(2, -1, 0, 1.7f); }), "hand-joint flag is -1"},
        {"a count above the records", with([](HandBytes& f) { f.Header(2, 0, 2, 1.7f).Frame(0, 0); }),
         "claims 2 frames of 235 bytes, which take 486 bytes; the data has 251"},
        {"a count below the records", with([](HandBytes& f) { f.Header(2, 0, 0, 1.7f).Frame(0, 0); }), "claims 0 frames"},
        {"a cut record", with([](HandBytes& f) { f.Header(2, 0, 1, 1.7f).Frame(0, 0); f.bytes.pop_back(); }), "the data has 250"},
        {"records without the flag's joint blocks", with([](HandBytes& f) { f.Header(2, 1, 1, 1.7f).Frame(0, 0); }),
         "of 1639 bytes"},
        {"a negative count", with([](HandBytes& f) { f.Header(2, 0, -1, 1.7f); }), "claims -1 frames"},
        {"a huge count", with([](HandBytes& f) { f.Header(2, 1, 0x7FFFFFFF, 1.7f); }), "claims 2147483647 frames; a recording holds 0 to 900"},
        {"more frames than a history holds", with([](HandBytes& f) { f.Header(2, 0, 901, 1.7f); }), "claims 901 frames"},
        {"a lost-tracking byte of 2", with([](HandBytes& f) { f.Header(2, 0, 1, 1.7f).Frame(0, 0, 2); }),
         "Frame 0: the left hand's lost-tracking flag is 2"},
        {"time going back", with([](HandBytes& f) { f.Header(2, 0, 2, 1.7f).Frame(0.5f, 0).Frame(0.25f, 0); }),
         "Frame 1 has the time 0.25"},
        {"a time that is no number", with([nan](HandBytes& f) { f.Header(2, 0, 1, 1.7f).Frame(nan, 0); }), "Frame 0 has the time"},
    };
    for (const Case& c : cases) {
        // Adds the case's name to a failure, since all cases share the same expectation.
        SCOPED_TRACE(c.name);
        const std::string message = Message(c.bytes);
        EXPECT_NE(message.find(c.says), std::string::npos) << message;
    }
}

TEST(BehaviorRecordingFormatTest, ReadingAFileRefusesOneLongerThanAnyRecordBeforeReadingIt) {
    const EngineTesting::TempFolder folder("ww-recording");
    const std::filesystem::path big = folder / "big.behavior";
    // One byte over the limit is the smallest length that must be refused.
    Engine::File::WriteAllText(big, std::string(BehaviorRecording::MaxFileSize + 1, '\0'));
    try {
        BehaviorRecording::Read(big);
        // Without this, a Read that returned normally would let the test pass with nothing
        // checked.
        ADD_FAILURE() << "read an over-long file";
    } catch (const Engine::IOException& e) {
        // The wording tells the length refusal apart from other I/O errors of the same type.
        EXPECT_NE(std::string(e.what()).find("longer than"), std::string::npos) << e.what();
    }
    const std::filesystem::path bad = folder / "bad.behavior";
    // A bare header is enough, as the version is wrong whatever follows.
    Engine::File::WriteAllText(bad, HandBytes{}.Header(7, 0, 0, 1.7f).bytes);
    try {
        BehaviorRecording::Read(bad);
        ADD_FAILURE() << "read a file of version 7";
    } catch (const FormatException& e) {
        // Read puts the file's name in front of Decode's own message and keeps the exception type,
        // so the caller learns both which file and why.
        EXPECT_NE(std::string(e.what()).find("bad.behavior' is no readable recording: The recording has version 7"),
                  std::string::npos)
            << e.what();
    }
    // A missing file keeps its own exception type and is not reported as bad content.
    EXPECT_THROW(BehaviorRecording::Read(folder / "none.behavior"), Engine::FileNotFoundException);
}
