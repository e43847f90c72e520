/*
 * Turns a stretch of user history into timed frames and converts those to and from a versioned
 * binary form. FromHistory fills a recording, Encode writes a header followed by records of one
 * fixed size, and Decode checks the header and total size before rebuilding the frames. Read loads
 * a file with a size limit and passes its bytes to Decode. The write and read helpers mirror each
 * other field by field, so a change to one side needs the same change on the other, and in
 * RecordSize.
 */
#include "packages/gestures/recording/BehaviorRecording.h"

#include <cmath>
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/files/BinaryData.h"
#include "engine/files/File.h"
#include "packages/gestures/UserFingerCurlsFrame.h"
#include "packages/gestures/UserHandTrackingFrame.h"
#include "packages/gestures/UserHistoryExtensions.h"

namespace Verrin::Gestures {

namespace {

using Engine::BinaryReader;
using Engine::BinaryWriter;
using Engine::FormatException;

void WriteVector(BinaryWriter& out, float x, float y, float z) {
    out.WriteSingle(x);
    out.WriteSingle(y);
    out.WriteSingle(z);
}
void WriteRotation(BinaryWriter& out, const Engine::Quaternion& q) {
    out.WriteSingle(q.x);
    out.WriteSingle(q.y);
    out.WriteSingle(q.z);
    out.WriteSingle(q.w);
}
// A pose takes 53 bytes: 13 singles and one flag byte.
void WritePose(BinaryWriter& out, const Common::PoseData& pose) {
    WriteVector(out, pose.Position.x, pose.Position.y, pose.Position.z);
    WriteRotation(out, pose.Rotation);
    WriteVector(out, pose.Velocity.x, pose.Velocity.y, pose.Velocity.z);
    WriteVector(out, pose.AngularVelocity.x, pose.AngularVelocity.y, pose.AngularVelocity.z);
    out.WriteByte(pose.LostTracking ? 1 : 0);
}
void WriteCurls(BinaryWriter& out, const Input::FingerCurls& curls) {
    for (const float curl : curls.Values) out.WriteSingle(curl);
}
void WriteJoints(BinaryWriter& out, const Input::HandJoints& joints) {
    for (int32_t i = 0; i < Input::HandJoints::JointCount; ++i) {
        const Engine::Pose& pose = joints[i].Pose;
        WriteVector(out, pose.position.x, pose.position.y, pose.position.z);
        WriteRotation(out, pose.rotation);
    }
}

// Separate statements fix the order of the reads; as arguments of one constructor call they could
// run in any order.
Engine::Quaternion ReadRotation(BinaryReader& in, const char* what) {
    Engine::Quaternion q;
    q.x = in.ReadSingle(what);
    q.y = in.ReadSingle(what);
    q.z = in.ReadSingle(what);
    q.w = in.ReadSingle(what);
    return q;
}
// A template because it fills vectors of both Common::PoseData and Engine::Pose, needing no more
// than x, y and z members.
template <class TVector>
void ReadVector(BinaryReader& in, TVector& v, const char* what) {
    v.x = in.ReadSingle(what);
    v.y = in.ReadSingle(what);
    v.z = in.ReadSingle(what);
}
Common::PoseData ReadPose(BinaryReader& in, const char* what, int32_t frame) {
    Common::PoseData pose;
    ReadVector(in, pose.Position, what);
    pose.Rotation = ReadRotation(in, what);
    ReadVector(in, pose.Velocity, what);
    ReadVector(in, pose.AngularVelocity, what);
    const uint8_t lost = in.ReadByte(what);
    // Checked before it becomes a bool, so a damaged byte such as 7 is reported and not taken as
    // true.
    if (lost > 1)
        throw FormatException("Frame " + std::to_string(frame) + ": the " + what + "'s lost-tracking flag is " +
                              std::to_string(lost) + ", not 0 or 1.");
    pose.LostTracking = lost == 1;
    return pose;
}
void ReadCurls(BinaryReader& in, Input::FingerCurls& curls, const char* what) {
    for (float& curl : curls.Values) curl = in.ReadSingle(what);
}
void ReadJoints(BinaryReader& in, Input::HandJoints& joints, const char* what) {
    for (int32_t i = 0; i < Input::HandJoints::JointCount; ++i) {
        Engine::Pose& pose = joints[i].Pose;
        ReadVector(in, pose.position, what);
        pose.rotation = ReadRotation(in, what);
    }
}

} // namespace

BehaviorRecording BehaviorRecording::FromHistory(const IUserHistory& history, float offset) {
    BehaviorRecording recording;
    recording.Height = history.Height();
    IUserFrameEnumerator& frames = UserHistoryExtensions::GetFrames(history, TimeFrame(Duration, offset), false);
    // The enumerator has to be disposed on both ways out: the handler does it before rethrowing,
    // and the line after it does it on normal completion.
    try {
        float t0 = 0.0f;
        while (frames.MoveNext()) {
            const UserFrame& frame = frames.Current();
            bool valid = false;
            const UserHandTrackingFrame& joints =
                AdditionalFrameDataExtensions::TryGetAdditionalData<UserHandTrackingFrame>(frame, valid);
            // The first frame decides for the whole recording whether joints are kept, since all
            // records share one size. If it has none, joints that appear later are not stored. The
            // test has to run before emplace_back makes the list non-empty.
            if (recording.Frames.empty()) {
                t0 = frame.Timestamp;
                recording.HasHandJoints = valid;
            }
            RecordedFrame& out = recording.Frames.emplace_back();
            // The new frame is already in the list, so size 1 means the first. Timestamps 12.5 and
            // 12.75 become 0 and 0.25.
            out.Time = recording.Frames.size() == 1 ? 0.0f : frame.Timestamp - t0;
            out.PlaySpace = frame.PlaySpace;
            out.Head = frame.LocalHead;
            out.Left = frame.LocalLeft;
            out.Right = frame.LocalRight;
            // Reuses the valid flag, so the joints' result must have been taken before this call.
            const UserFingerCurlsFrame& curls =
                AdditionalFrameDataExtensions::TryGetAdditionalData<UserFingerCurlsFrame>(frame, valid);
            out.LeftFingerCurls = curls.LeftFingerCurls;
            out.RightFingerCurls = curls.RightFingerCurls;
            if (recording.HasHandJoints) {
                out.HandScale = joints.Scale;
                out.LeftJoints = joints.LeftJoints;
                out.RightJoints = joints.RightJoints;
            }
        }
    } catch (...) {
        frames.Dispose();
        throw;
    }
    frames.Dispose();
    return recording;
}

// A record takes 235 bytes: 4 for the time, 32 for the play space, 159 for three poses and 40 for
// ten curls. Joints add 1404: 4 for the scale and 700 for each hand's 25 joints.
std::string BehaviorRecording::Encode() const {
    BinaryWriter out;
    out.Reserve(HeaderSize + Frames.size() * RecordSize());
    out.WriteUInt32(Version);
    out.WriteInt32(HasHandJoints ? 1 : 0);
    out.WriteInt32(static_cast<int32_t>(Frames.size()));
    out.WriteSingle(Height);
    for (const RecordedFrame& frame : Frames) {
        out.WriteSingle(frame.Time);
        WriteVector(out, frame.PlaySpace.Position.x, frame.PlaySpace.Position.y, frame.PlaySpace.Position.z);
        WriteRotation(out, frame.PlaySpace.Rotation);
        out.WriteSingle(frame.PlaySpace.Scale);
        WritePose(out, frame.Head);
        WritePose(out, frame.Left);
        WritePose(out, frame.Right);
        WriteCurls(out, frame.LeftFingerCurls);
        WriteCurls(out, frame.RightFingerCurls);
        if (HasHandJoints) {
            out.WriteSingle(frame.HandScale);
            WriteJoints(out, frame.LeftJoints);
            WriteJoints(out, frame.RightJoints);
        }
    }
    return out.Take();
}

BehaviorRecording BehaviorRecording::Decode(std::string_view bytes) {
    // Checked first, so that the header reads below have enough bytes.
    if (bytes.size() < HeaderSize)
        throw FormatException("A recording is at least " + std::to_string(HeaderSize) + " bytes long; this one has " +
                              std::to_string(bytes.size()) + ".");
    BinaryReader in(bytes);
    const uint32_t version = in.ReadUInt32("the header");
    // Tested before anything else is interpreted, because the meaning of the bytes that follow
    // depends on the version.
    if (version != Version)
        throw FormatException("The recording has version " + std::to_string(version) + "; only version " +
                              std::to_string(Version) + " can be read.");
    const int32_t flag = in.ReadInt32("the header");
    if (flag != 0 && flag != 1)
        throw FormatException("The recording's hand-joint flag is " + std::to_string(flag) + ", not 0 or 1.");
    const int32_t count = in.ReadInt32("the header");
    BehaviorRecording recording;
    // Has to be set before RecordSize is called below, as the size of a record depends on it.
    recording.HasHandJoints = flag == 1;
    recording.Height = in.ReadSingle("the header");
    // Must come before the conversion to size_t, which would turn -1 into a huge number.
    if (count < 0 || count > MaxFrameCount)
        throw FormatException("The recording claims " + std::to_string(count) + " frames; a recording holds 0 to " +
                              std::to_string(MaxFrameCount) + ".");
    const std::size_t expected = HeaderSize + static_cast<std::size_t>(count) * recording.RecordSize();
    // An exact match refuses both truncated data and trailing bytes. Two frames without joints
    // need 16 + 2 * 235 = 486 bytes. It also comes before the resize, so a false count cannot
    // cause a large allocation.
    if (bytes.size() != expected)
        throw FormatException("The recording claims " + std::to_string(count) + " frames of " +
                              std::to_string(recording.RecordSize()) + " bytes, which take " + std::to_string(expected) +
                              " bytes; the data has " + std::to_string(bytes.size()) + ".");

    recording.Frames.resize(static_cast<std::size_t>(count));
    float previous = 0.0f;
    for (int32_t i = 0; i < count; ++i) {
        RecordedFrame& frame = recording.Frames[static_cast<std::size_t>(i)];
        frame.Time = in.ReadSingle("a frame's time");
        // NaN needs its own test because comparing it with the previous time is false. Equal times
        // pass: 0, 0.1, 0.1 is accepted, while 0.1 followed by 0.05 is refused. The first frame
        // may have any finite time.
        if (!std::isfinite(frame.Time) || (i > 0 && frame.Time < previous))
            throw FormatException("Frame " + std::to_string(i) + " has the time " + std::to_string(frame.Time) +
                                  ", which is not a finite time at or after the frame before.");
        previous = frame.Time;
        ReadVector(in, frame.PlaySpace.Position, "the play space");
        frame.PlaySpace.Rotation = ReadRotation(in, "the play space");
        frame.PlaySpace.Scale = in.ReadSingle("the play space");
        frame.Head = ReadPose(in, "head", i);
        frame.Left = ReadPose(in, "left hand", i);
        frame.Right = ReadPose(in, "right hand", i);
        ReadCurls(in, frame.LeftFingerCurls, "the left finger curls");
        ReadCurls(in, frame.RightFingerCurls, "the right finger curls");
        if (recording.HasHandJoints) {
            frame.HandScale = in.ReadSingle("the hand scale");
            ReadJoints(in, frame.LeftJoints, "the left hand's joints");
            ReadJoints(in, frame.RightJoints, "the right hand's joints");
        }
    }
    return recording;
}

BehaviorRecording BehaviorRecording::Read(const std::filesystem::path& path) {
    // Outside the try block, so a failure to load the file reaches the caller unchanged.
    const std::string bytes = Engine::File::ReadAllBytes(path, MaxFileSize);
    try {
        return Decode(bytes);
    } catch (const FormatException& e) {
        // Decode knows nothing of the file, so the path is added here, and the exception type
        // stays the same for callers.
        throw FormatException("'" + path.string() + "' is no readable recording: " + e.what());
    }
}

} // namespace Verrin::Gestures
