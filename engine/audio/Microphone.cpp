/*
 * Simulates capture devices: each holds a queue of scripted input samples, and a running capture
 * resamples that queue into an AudioClip as unscaled time passes. Start creates the clip and makes
 * sure the frame loop hook is in place; from then on Update lets Capture write the samples that
 * have come due. Between updates the clip and its position stand still, so the position getters
 * report the state of the last update. LoadInput and WriteInput feed the queue, while SetStall and
 * JumpPosition disturb a capture on purpose. The devices are shared by these functions without a
 * lock and belong to the main thread.
 */
#include "engine/audio/Microphone.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <set>
#include <utility>

#include "engine/audio/WavFile.h"
#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Handle.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/Time.h"

namespace Engine {

namespace {

// Above this many samples a capture clip is refused (256 MiB of floats).
constexpr int64_t MaxCaptureSamples = int64_t{1} << 26;

// Input and capture are independent: input written while nothing records waits for the next
// capture, and ending a capture leaves the input, the stall and the start count alone.
struct Device {
    MicrophoneDevice info;

    // What the device hears next.
    std::vector<float> input;
    // Fractional, because the input rate and the capture rate may differ.
    double inputAt = 0.0; // in input samples
    int32_t inputRate = 0;
    bool inputLoop = false;

    // Its capture.
    bool recording = false;
    // A handle, so that a clip destroyed by its owner reads as null here and ends the capture.
    Handle<AudioClip> clip;
    bool loop = false;
    int32_t frequency = 0;
    int32_t length = 0; // samples
    int32_t position = 0;
    double startTime = 0.0; // unscaled
    int64_t captured = 0;   // samples of time accounted for since the start
    MicrophoneStall stall = MicrophoneStall::None;
    int32_t stalledStartsLeft = 0; // starts an UntilRestart stall still outlasts
    int32_t starts = 0;
};

struct MicrophoneState {
    std::vector<Device> devices;
    // The devices' names in the same order, kept so that devices() can return a reference.
    std::vector<std::string> names;
    // A valid index whenever there are devices; 0 when there are none.
    int32_t defaultIndex = 0;
    FrameLoopHook hook{FrameLoopSteps::TimeUpdate, Action::From(&Microphone::Update)};
};

MicrophoneState& M() { return EngineState::Get<MicrophoneState>(TeardownRank::Services); }

// The named device (the default one for an empty name), or null.
Device* Find(const std::string& name) {
    // The pointer returned leads into the vector, so it must not be kept across SetDevices or
    // Reset.
    MicrophoneState& m = M();
    if (m.devices.empty()) return nullptr;
    if (name.empty()) return &m.devices[static_cast<std::size_t>(m.defaultIndex)];
    for (Device& d : m.devices)
        if (d.info.name == name) return &d;
    return nullptr;
}

// Find for the scripting calls, which throw on an unknown device where the recording calls return
// null, 0, -1 or false.
Device& Scripted(const std::string& name) {
    if (Device* d = Find(name)) return *d;
    throw ArgumentException(name.empty() ? std::string("There is no capture device to script.")
                                         : "There is no capture device named \"" + name + "\".",
                            "deviceName");
}

// Lets go of the clip without destroying it: what was captured stays with the caller of Start.
void EndCapture(Device& d) {
    d.recording = false;
    d.clip = nullptr;
    d.position = 0;
}

// Whether the device records, ending a capture whose clip its owner released.
bool Recording(Device& d) {
    if (d.recording && !d.clip) EndCapture(d);
    return d.recording;
}

// The next input sample, linearly resampled to the capture's rate; silence once the input is spent.
float Hear(Device& d, double step) {
    // step is the distance in input samples between two captured ones. At inputAt 2.25 the result
    // is input[2] plus a quarter of the way to input[3].
    const std::size_t size = d.input.size();
    if (size == 0 || d.inputAt >= static_cast<double>(size)) return 0.0f;
    const auto i = static_cast<std::size_t>(d.inputAt);
    const float frac = static_cast<float>(d.inputAt - static_cast<double>(i));
    const float a = d.input[i];
    // The last sample has no successor: a looping input blends into its first sample, any other
    // holds its value.
    const float b = i + 1 < size ? d.input[i + 1] : (d.inputLoop ? d.input[0] : a);
    d.inputAt += step;
    // fmod rather than one subtraction, since a step can be longer than a short looping input.
    if (d.inputLoop && d.inputAt >= static_cast<double>(size)) d.inputAt = std::fmod(d.inputAt, static_cast<double>(size));
    return a + (b - a) * frac;
}

// Moves the input on as if that many capture samples had been heard. Input that does not loop may
// end up past its end, which Compact then clears.
void Skip(Device& d, int64_t samples, double step) {
    const auto size = static_cast<double>(d.input.size());
    if (size == 0.0) return;
    d.inputAt += static_cast<double>(samples) * step;
    if (d.inputLoop) d.inputAt = std::fmod(d.inputAt, size);
}

// Spent input is dropped without giving back its memory, so a steady feed settles into no allocation.
void Compact(Device& d) {
    // A looping input is needed again in full.
    if (d.inputLoop) return;
    const std::size_t size = d.input.size();
    if (size == 0) return;
    if (d.inputAt >= static_cast<double>(size)) {
        d.input.clear();
        d.inputAt = 0.0;
    } else if (d.inputAt >= static_cast<double>(size) / 2 && size >= 4096) {
        // Erasing only once half of a large queue is spent keeps the moving of samples rare. With
        // 4096 samples and inputAt 2048.5, 2048 go and inputAt becomes 0.5, so the fraction
        // survives.
        const auto spent = static_cast<std::size_t>(d.inputAt);
        d.input.erase(d.input.begin(), d.input.begin() + static_cast<std::ptrdiff_t>(spent));
        d.inputAt -= static_cast<double>(spent);
    }
}

void Capture(Device& d, double now) {
    // Counted from the start time instead of summing frame times, so rounding never builds up. At
    // 16000 Hz, half a second after the start, target is 8000; with 7700 captured, 300 are due.
    const auto target = static_cast<int64_t>(std::floor((now - d.startTime) * d.frequency));
    int64_t n = target - d.captured;
    if (n <= 0) return;
    // Set before the stall is looked at, so that stalled time counts as spent and the end of a
    // stall brings no burst of late samples.
    d.captured = target;
    AudioClip* clip = d.clip.Get();
    if (clip == nullptr) {
        EndCapture(d);
        return;
    }
    // Input at 48000 Hz captured at 16000 Hz gives a step of 3. A device that was never fed has
    // rate 0 and takes the capture's own rate, which avoids a step of 0.
    const double step = static_cast<double>(d.inputRate > 0 ? d.inputRate : d.frequency) / d.frequency;
    // A stalled device goes on using up its input, but clip and position stay as they are.
    if (d.stall != MicrophoneStall::None) {
        Skip(d, n, step);
        Compact(d);
        return;
    }
    // Without looping, the capture takes no more than the room left in the clip.
    if (!d.loop) n = std::min<int64_t>(n, d.length - d.position);
    // Only a looping capture gets here, after a long frame. With a length of 16000 and 40000 due,
    // 24000 input samples' worth is skipped and the newest 16000 are written.
    if (n > d.length) { // only the last clip's worth stays
        Skip(d, n - d.length, step);
        n = d.length;
    }
    std::array<float, 1024> chunk;
    while (n > 0) {
        // No write crosses the clip's end. With length 16000, position 15900 and 300 due, 100 go
        // to the end and, after the wrap, 200 to the start. position stays below length between
        // rounds, so count is at least 1 and the loop ends.
        const auto count = static_cast<int32_t>(std::min<int64_t>({n, static_cast<int64_t>(chunk.size()), d.length - d.position}));
        for (int32_t i = 0; i < count; ++i) chunk[static_cast<std::size_t>(i)] = Hear(d, step);
        clip->SetData(std::span<const float>(chunk.data(), static_cast<std::size_t>(count)), d.position);
        d.position += count;
        n -= count;
        if (d.position == d.length) {
            // A full clip ends the capture by itself, after which IsRecording is false and
            // GetPosition is 0.
            if (!d.loop) {
                EndCapture(d);
                break;
            }
            d.position = 0;
        }
    }
    Compact(d);
}

void CheckRate(int32_t rate) {
    if (rate < 1 || rate > Microphone::MaxFrequency)
        throw ArgumentException("A sample rate of " + std::to_string(rate) + " Hz is outside 1.." +
                                    std::to_string(Microphone::MaxFrequency) + " Hz.",
                                "sampleRate");
}

} // namespace

const std::vector<std::string>& Microphone::devices() {
    WW_ASSERT_MAIN_THREAD("Microphone::devices");
    return M().names;
}

int32_t Microphone::deviceCount() { return static_cast<int32_t>(M().devices.size()); }

// The reference holds until the next SetDevices or Reset.
const MicrophoneDevice& Microphone::device(int32_t index) {
    WW_ASSERT_MAIN_THREAD("Microphone::device");
    const MicrophoneState& m = M();
    if (index < 0 || index >= static_cast<int32_t>(m.devices.size()))
        throw ArgumentOutOfRangeException("index", "There are " + std::to_string(m.devices.size()) +
                                                       " capture devices; index " + std::to_string(index) + " is none of them.");
    return m.devices[static_cast<std::size_t>(index)].info;
}

// Ids are the places in the list, so the same names in another order get other ids.
void Microphone::SetDevices(std::vector<std::string> names) {
    std::vector<MicrophoneDevice> devices;
    devices.reserve(names.size());
    for (std::size_t i = 0; i < names.size(); ++i) devices.push_back({std::move(names[i]), static_cast<int32_t>(i)});
    SetDevices(std::move(devices));
}

// The whole list is checked before anything changes, so a throw leaves the current devices as they
// were.
void Microphone::SetDevices(std::vector<MicrophoneDevice> devices) {
    WW_ASSERT_MAIN_THREAD("Microphone::SetDevices");
    std::set<std::string> names;
    std::set<int32_t> ids;
    for (const MicrophoneDevice& d : devices) {
        if (d.name.empty()) throw ArgumentException("A capture device needs a name.", "devices");
        if (!names.insert(d.name).second) throw ArgumentException("Two capture devices are named \"" + d.name + "\".", "devices");
        if (!ids.insert(d.id).second) throw ArgumentException("Two capture devices have the id " + std::to_string(d.id) + ".", "devices");
    }
    MicrophoneState& m = M();
    // Read before the loop below empties the old list. The default follows its name: with B the
    // default of A and B, a new list of B and C makes it index 0. If the name is gone, the first
    // device becomes the default.
    const std::string oldDefault = m.devices.empty() ? std::string() : m.devices[static_cast<std::size_t>(m.defaultIndex)].info.name;
    std::vector<Device> next;
    next.reserve(devices.size());
    for (MicrophoneDevice& info : devices) {
        auto old = std::find_if(m.devices.begin(), m.devices.end(), [&](const Device& d) { return d.info.name == info.name; });
        if (old != m.devices.end()) {
            // A device whose name stays keeps its running capture, input and stall; only its info
            // is replaced.
            next.push_back(std::move(*old));
            m.devices.erase(old);
        } else {
            next.emplace_back();
        }
        next.back().info = std::move(info);
    }
    m.devices = std::move(next); // devices no longer listed go with their capture
    m.names.clear();
    m.defaultIndex = 0;
    for (std::size_t i = 0; i < m.devices.size(); ++i) {
        m.names.push_back(m.devices[i].info.name);
        if (m.devices[i].info.name == oldDefault) m.defaultIndex = static_cast<int32_t>(i);
    }
}

void Microphone::SetDefaultDevice(int32_t index) {
    device(index); // range check
    M().defaultIndex = index;
}

std::string Microphone::defaultDevice() {
    WW_ASSERT_MAIN_THREAD("Microphone::defaultDevice");
    const Device* d = Find("");
    return d != nullptr ? d->info.name : std::string();
}

int32_t Microphone::GetDeviceId(const std::string& deviceName) {
    WW_ASSERT_MAIN_THREAD("Microphone::GetDeviceId");
    const Device* d = Find(deviceName);
    return d != nullptr ? d->info.id : -1;
}

// Arguments are checked before the device is looked up, so bad ones throw even with no device
// present, while a missing device is only logged and gives null.
AudioClip* Microphone::Start(const std::string& deviceName, bool loop, int32_t lengthSeconds, int32_t frequency) {
    WW_ASSERT_MAIN_THREAD("Microphone::Start");
    if (lengthSeconds < 1 || lengthSeconds > MaxLengthSeconds)
        throw ArgumentOutOfRangeException("lengthSeconds", "A capture lasts 1 to " + std::to_string(MaxLengthSeconds) + " seconds.");
    if (frequency < 1 || frequency > MaxFrequency)
        throw ArgumentOutOfRangeException("frequency", "A capture runs at 1 to " + std::to_string(MaxFrequency) + " Hz.");
    // Multiplied in 64 bits so that the product cannot overflow; once under the limit it fits the
    // int32_t casts below. At 48000 Hz the limit lies between 1398 and 1399 seconds.
    const int64_t samples = int64_t{lengthSeconds} * frequency;
    if (samples > MaxCaptureSamples)
        throw ArgumentOutOfRangeException("lengthSeconds", "A capture clip holds at most " + std::to_string(MaxCaptureSamples) + " samples.");
    MicrophoneState& m = M();
    Device* d = Find(deviceName);
    if (d == nullptr) {
        Log::Error(m.devices.empty() ? std::string("Microphone: there is no capture device.")
                                     : "Microphone: there is no capture device named \"" + deviceName + "\".");
        return nullptr;
    }
    // Starting again abandons the earlier clip where it stands. Unheard input is kept and goes
    // into the new one.
    if (d->recording) EndCapture(*d);
    AudioClip* clip = AudioClip::Create("Microphone", static_cast<int32_t>(samples), 1, frequency);
    const float silence = 0.0f;
    clip->SetData(std::span<const float>(&silence, 1), 0); // the whole buffer now, not in the first frame
    d->recording = true;
    d->clip = clip;
    d->loop = loop;
    d->frequency = frequency;
    d->length = static_cast<int32_t>(samples);
    d->position = 0;
    // startTime and captured belong together: Capture measures its target from the one and
    // subtracts the other.
    d->startTime = Time::unscaledTimeAsDouble();
    d->captured = 0;
    // A stall set during a capture has the counter at 0, so this start clears it. One set while
    // idle has it at 1: the first start uses that up and stays stalled, the second clears it.
    // Other kinds of stall outlast any number of starts.
    if (d->stall == MicrophoneStall::UntilRestart) {
        if (d->stalledStartsLeft > 0)
            --d->stalledStartsLeft;
        else
            d->stall = MicrophoneStall::None;
    }
    ++d->starts;
    m.hook.Ensure();
    return clip;
}

void Microphone::End(const std::string& deviceName) {
    WW_ASSERT_MAIN_THREAD("Microphone::End");
    if (Device* d = Find(deviceName); d != nullptr && d->recording) EndCapture(*d);
}

bool Microphone::IsRecording(const std::string& deviceName) {
    WW_ASSERT_MAIN_THREAD("Microphone::IsRecording");
    Device* d = Find(deviceName);
    return d != nullptr && Recording(*d);
}

// The index the next captured sample goes to. 0 also stands for no capture or no such device, so
// IsRecording is needed to tell these apart.
int32_t Microphone::GetPosition(const std::string& deviceName) {
    WW_ASSERT_MAIN_THREAD("Microphone::GetPosition");
    Device* d = Find(deviceName);
    return d != nullptr && Recording(*d) ? d->position : 0;
}

int32_t Microphone::GetRecordPosition(int32_t deviceId) {
    WW_ASSERT_MAIN_THREAD("Microphone::GetRecordPosition");
    for (Device& d : M().devices)
        if (d.info.id == deviceId) return Recording(d) ? d.position : 0;
    return 0;
}

// Replaces the input, where WriteInput appends. Everything that can be refused is checked before
// the device is changed, so a bad file leaves the earlier input playing.
void Microphone::LoadInput(const std::string& deviceName, const std::string& wavPath, bool loop) {
    WW_ASSERT_MAIN_THREAD("Microphone::LoadInput");
    Device& d = Scripted(deviceName);
    WavSound sound = WavFile::ReadPcm16Mono(wavPath);
    if (sound.sampleRate > MaxFrequency)
        throw ArgumentException("The WAV file \"" + wavPath + "\" is sampled at " + std::to_string(sound.sampleRate) +
                                    " Hz, above the " + std::to_string(MaxFrequency) + " Hz a capture device hears.",
                                "wavPath");
    d.input = sound.ToFloat();
    d.inputAt = 0.0;
    d.inputRate = sound.sampleRate;
    d.inputLoop = loop;
}

void Microphone::WriteInput(const std::string& deviceName, std::span<const float> samples, int32_t sampleRate) {
    WW_ASSERT_MAIN_THREAD("Microphone::WriteInput");
    Device& d = Scripted(deviceName);
    CheckRate(sampleRate);
    // The queue has a single rate, as inputAt and step count in its samples. Once the queue has
    // been used up and cleared, another rate is accepted.
    if (!d.input.empty() && d.inputRate != sampleRate)
        throw ArgumentException("The device still has input at " + std::to_string(d.inputRate) + " Hz; samples at " +
                                    std::to_string(sampleRate) + " Hz cannot follow it.",
                                "sampleRate");
    d.inputRate = sampleRate;
    // Samples added to a looping input become part of the loop.
    d.input.insert(d.input.end(), samples.begin(), samples.end());
}

void Microphone::ClearInput(const std::string& deviceName) {
    WW_ASSERT_MAIN_THREAD("Microphone::ClearInput");
    Device& d = Scripted(deviceName);
    d.input.clear();
    d.inputAt = 0.0;
    d.inputLoop = false;
}

int64_t Microphone::pendingInput(const std::string& deviceName) {
    WW_ASSERT_MAIN_THREAD("Microphone::pendingInput");
    const Device& d = Scripted(deviceName);
    // In input samples, a partly heard one counting as whole: 100 samples with inputAt 98.5 leave
    // 1.5, reported as 2. For a looping input this is what remains of the current pass.
    const double left = static_cast<double>(d.input.size()) - d.inputAt;
    return left > 0.0 ? static_cast<int64_t>(std::ceil(left)) : 0;
}

void Microphone::SetStall(const std::string& deviceName, MicrophoneStall stall) {
    WW_ASSERT_MAIN_THREAD("Microphone::SetStall");
    Device& d = Scripted(deviceName);
    d.stall = stall;
    // Set while idle, the stall must outlast the start that follows, or it would be cleared before
    // it had any effect.
    d.stalledStartsLeft = stall == MicrophoneStall::UntilRestart && !d.recording ? 1 : 0;
}

void Microphone::JumpPosition(const std::string& deviceName, int32_t samples) {
    WW_ASSERT_MAIN_THREAD("Microphone::JumpPosition");
    Device& d = Scripted(deviceName);
    if (!Recording(d)) throw InvalidOperationException("The capture device \"" + d.info.name + "\" is not recording.");
    // Wraps both ways, the sum taken in 64 bits against overflow. With length 16000, position 100
    // and a jump of -300, the remainder is -200 and the position 15800. Only the write position
    // moves; clip and input are untouched.
    const int64_t moved = (int64_t{d.position} + samples) % d.length;
    d.position = static_cast<int32_t>(moved < 0 ? moved + d.length : moved);
}

int32_t Microphone::startCount(const std::string& deviceName) {
    WW_ASSERT_MAIN_THREAD("Microphone::startCount");
    return Scripted(deviceName).starts;
}

void Microphone::Update() {
    WW_ASSERT_MAIN_THREAD("Microphone::Update");
    // Read once, so that all devices capture up to the same moment.
    const double now = Time::unscaledTimeAsDouble();
    for (Device& d : M().devices)
        if (d.recording) Capture(d, now);
}

// Drops the devices with their input and captures. Clips already handed out are not destroyed
// here; they just get no more samples.
void Microphone::Reset() {
    WW_ASSERT_MAIN_THREAD("Microphone::Reset");
    MicrophoneState& m = M();
    m.devices.clear();
    m.names.clear();
    m.defaultIndex = 0;
}

} // namespace Engine
