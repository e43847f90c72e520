#include "packages/input/haptics/HapticsQueue.h"

#include <cmath>
#include <cstddef>
#include <utility>

#include "engine/core/Log.h"

namespace Verrin::Input {

bool HapticsQueue::Accepts(float amplitude, float durationInSeconds) {
    if (std::isfinite(amplitude) && !std::isnan(durationInSeconds)) return true;
    Engine::Log::Error("A haptic entry whose amplitude is not a finite number or whose duration is not a number is ignored.");
    return false;
}

bool HapticsQueue::AcceptsMultiplier(float multiplier) {
    if (std::isfinite(multiplier)) return true;
    Engine::Log::Error("A haptics amplitude multiplier that is not a finite number is ignored.");
    return false;
}

bool HapticsQueue::Add(const ExecutedHaptic& entry) {
    if (_entries.size() >= MaxEntries) return false;
    _entries.push_back(entry);
    return true;
}

void HapticsQueue::Mix(float deltaTime, std::vector<MixedAmplitude>& mixed) {
    mixed.clear();
    // Entries a failed pass left spent are still here; they are walked like the others and spent again.
    std::size_t live = _entries.size();
    std::size_t i = 0;
    while (i < live) {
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
            --live;
            std::swap(_entries[i], _entries[live]);
            continue;
        }
        ++i;
    }
    _spentBegin = live;
    _spentEnd = _entries.size();
}

void HapticsQueue::DropSpent() {
    const auto begin = _entries.begin();
    _entries.erase(begin + static_cast<std::ptrdiff_t>(_spentBegin), begin + static_cast<std::ptrdiff_t>(_spentEnd));
    _spentBegin = _spentEnd = 0;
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
    _spentBegin = _spentEnd = 0;
}

} // namespace Verrin::Input
