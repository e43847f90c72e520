#include "packages/input/haptics/HapticsQueue.h"

#include <cmath>

#include "engine/core/Log.h"

namespace Verrin::Input {

bool HapticsQueue::Accepts(float amplitude, float durationInSeconds) {
    if (!std::isnan(amplitude) && !std::isnan(durationInSeconds)) return true;
    Engine::Log::Error("A haptic entry whose amplitude or duration is not a number is ignored.");
    return false;
}

bool HapticsQueue::Add(const ExecutedHaptic& entry) {
    if (_entries.size() >= MaxEntries) return false;
    _entries.push_back(entry);
    return true;
}

void HapticsQueue::Mix(float deltaTime, std::vector<MixedAmplitude>& mixed) {
    mixed.clear();
    std::size_t i = 0;
    while (i < _entries.size()) {
        ExecutedHaptic& entry = _entries[i];
        bool found = false;
        for (MixedAmplitude& m : mixed) {
            if (m.inputSource == entry.inputSource) {
                m.sum += entry.amplitude;
                found = true;
                break;
            }
        }
        if (!found) mixed.push_back({entry.inputSource, entry.amplitude});
        entry.timeRemaining -= deltaTime;
        if (entry.timeRemaining <= 0.0f) {
            _entries[i] = _entries.back();
            _entries.pop_back();
            continue;
        }
        ++i;
    }
}

void HapticsQueue::Age(float deltaTime) {
    std::size_t i = 0;
    while (i < _entries.size()) {
        ExecutedHaptic& entry = _entries[i];
        entry.timeRemaining -= deltaTime;
        if (entry.timeRemaining <= 0.0f) {
            _entries[i] = _entries.back();
            _entries.pop_back();
            continue;
        }
        ++i;
    }
}

} // namespace Verrin::Input
