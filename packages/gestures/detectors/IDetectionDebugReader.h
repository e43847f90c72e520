#pragma once
// What a detection debugger hands to a view: one labelled value per entry, with how long ago it was
// last set. The sequence is produced as it is walked: each element's TimeSinceUpdated is the real
// time since start at the moment the element is produced, less the time the entry was set, so walking
// it again later shows older values without sampling anything anew. It reads the debugger's entries in
// place (by label order) and is walked within the frame it was got in. Main thread only.
#include <iterator>
#include <map>
#include <string>

#include "engine/scene/Time.h"
#include "packages/gestures/UserFrame.h"

namespace Verrin::Gestures {

struct DebugValue {
    std::string Label;
    float Value = 0.0f;
    float TimeSinceUpdated = 0.0f;
};

struct DebugValueEntry {
    float Value = 0.0f;
    // Seconds of real time since start.
    float TimeLastSet = 0.0f;
};

class DebugValues {
public:
    using Entries = std::map<std::string, DebugValueEntry>;

    class Iterator {
    public:
        using iterator_category = std::input_iterator_tag;
        using value_type = DebugValue;
        using difference_type = std::ptrdiff_t;
        using pointer = void;
        using reference = DebugValue;

        explicit Iterator(Entries::const_iterator at) : _at(at) {}
        DebugValue operator*() const {
            return {_at->first, _at->second.Value, Engine::Time::realtimeSinceStartup() - _at->second.TimeLastSet};
        }
        Iterator& operator++() {
            ++_at;
            return *this;
        }
        bool operator==(const Iterator& other) const { return _at == other._at; }

    private:
        Entries::const_iterator _at;
    };

    explicit DebugValues(const Entries& entries) : _entries(&entries) {}
    Iterator begin() const { return Iterator(_entries->begin()); }
    Iterator end() const { return Iterator(_entries->end()); }
    std::size_t size() const noexcept { return _entries->size(); }

private:
    const Entries* _entries; // frame-local
};

class IDetectionDebugReader {
public:
    virtual ~IDetectionDebugReader() = default;
    // Samples every watched value on the frame, then the entries.
    virtual DebugValues GetValues(const UserFrame& frame) = 0;
};

} // namespace Verrin::Gestures
