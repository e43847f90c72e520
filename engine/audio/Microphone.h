#pragma once
// The capture devices and their recording, as a scripted stand-in for the platform's audio input.
//
// Devices: a list of (name, id) in the platform's order, empty until a back end (or a test) sets it,
// with a default device (the first unless set). An empty device name means the default device.
//
// Capture: Start records a device into a new mono clip of `lengthSeconds` at `frequency` Hz, looping
// or once. The device writes as the frames' unscaled time passes (brought up to date at the start of
// each frame, so the capture keeps pace with the game's own clocks, also in a runner that steps
// simulated time); its position is the next sample it writes, and wraps in a looping clip. A capture that does not loop ends when its clip is full. The clip is
// owned by the caller; a capture whose clip was released ends. A device that leaves the list ends
// its capture.
//
// Feed: what a device hears comes from its input, set by the runner or a test: a WAV file (16-bit PCM
// mono, see WavFile) or samples written in; input at another rate than the capture is resampled
// linearly; with no input left the device hears silence. Input is heard only while recording. A
// device can be made to stall (its position stops, what it would have heard is lost) and its
// position can jump (samples skipped, left as they were in the clip).
//
// Errors: an index outside the list throws ArgumentOutOfRangeException; a scripting call naming no
// device of the list throws ArgumentException. At run time a device may be gone: Start on a name the
// list lacks, or with no device at all, logs an error and returns null; position reads and End on such
// a name read 0 or do nothing, as for a device that is not recording. Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace Engine {

struct MicrophoneDevice {
    std::string name;
    int32_t id = 0;
};

enum class MicrophoneStall {
    None = 0,
    UntilRestart = 1, // stuck until its capture is started again
    Always = 2,       // stuck until told otherwise
};

class Microphone {
public:
    static constexpr int32_t MaxLengthSeconds = 3600;
    static constexpr int32_t MaxFrequency = 192000;

    // Device names in order.
    static const std::vector<std::string>& devices();
    static int32_t deviceCount();
    static const MicrophoneDevice& device(int32_t index);
    // Ids are the list's indices.
    static void SetDevices(std::vector<std::string> names);
    // ArgumentException for an empty or repeated name or a repeated id. A default device still listed
    // stays the default; otherwise the first becomes it.
    static void SetDevices(std::vector<MicrophoneDevice> devices);
    static void SetDefaultDevice(int32_t index);
    // The default device's name; empty when there is none.
    static std::string defaultDevice();
    // The id of the named device, of the default one for an empty name; -1 when there is no such device.
    static int32_t GetDeviceId(const std::string& deviceName);

    // ArgumentOutOfRangeException unless 1 <= lengthSeconds <= MaxLengthSeconds,
    // 1 <= frequency <= MaxFrequency and the clip holds at most 2^26 samples. Starting a device that records ends its earlier capture (that
    // clip stays with its owner).
    static AudioClip* Start(const std::string& deviceName, bool loop, int32_t lengthSeconds, int32_t frequency);
    static void End(const std::string& deviceName);
    static bool IsRecording(const std::string& deviceName);
    static int32_t GetPosition(const std::string& deviceName);
    // The position by device id; 0 for an id no recording device has.
    static int32_t GetRecordPosition(int32_t deviceId);

    // Feed. `deviceName` empty means the default device. Loading replaces the device's input, writing
    // appends to it; ArgumentException for samples at another rate than the unread input, a rate
    // outside 1..MaxFrequency, or a file whose rate is; WavFile's errors for a bad file, leaving
    // the input as it was. A looping input plays again from its start when it ends.
    static void LoadInput(const std::string& deviceName, const std::string& wavPath, bool loop = false);
    static void WriteInput(const std::string& deviceName, std::span<const float> samples, int32_t sampleRate);
    static void ClearInput(const std::string& deviceName);
    // Input samples not heard yet (of a looping input: until its end).
    static int64_t pendingInput(const std::string& deviceName);
    static void SetStall(const std::string& deviceName, MicrophoneStall stall);
    // Moves the recording device's write position by `samples` (either way, wrapping) without writing.
    // InvalidOperationException when the device is not recording.
    static void JumpPosition(const std::string& deviceName, int32_t samples);
    // Captures started on the device since it was listed.
    static int32_t startCount(const std::string& deviceName);

    // Brings every recording device up to the frames' unscaled time; the frame's start does it.
    static void Update();
    static void Reset();
};

} // namespace Engine
