#pragma once
// Named profiling markers. Nothing is timed headless: each marker counts how often it was entered and
// how many of its sections are open, so tests can read that a measured section ran. Markers of one name
// share their counts; the table of names lives for the whole process (markers are usually statics), and
// ResetCounts() zeroes it between test cases.
//
// Any thread: Begin, End and the counts are atomic. A marker's sections may nest and overlap across
// threads; End without an open section throws InvalidOperationException and changes nothing.
#include <cstdint>
#include <string>
#include <string_view>

namespace Engine {

namespace Detail {
struct ProfilerMarkerCounts;
}

class ProfilerMarker {
public:
    // ArgumentException for an empty name.
    explicit ProfilerMarker(std::string_view name);

    const std::string& name() const noexcept;
    void Begin() const noexcept;
    void End() const;

    // Ends its section when it leaves scope.
    class AutoScope {
    public:
        explicit AutoScope(const ProfilerMarker& marker) noexcept : _marker(&marker) { _marker->Begin(); }
        ~AutoScope() { _marker->EndNoThrow(); }
        AutoScope(const AutoScope&) = delete;
        AutoScope& operator=(const AutoScope&) = delete;

    private:
        const ProfilerMarker* _marker;
    };
    [[nodiscard]] AutoScope Auto() const noexcept { return AutoScope(*this); }

private:
    void EndNoThrow() const noexcept;
    Detail::ProfilerMarkerCounts* _counts; // owned by the process-wide table, never freed
};

class Profiler {
public:
    // Counts of the marker named `name`; 0 for a name no marker has.
    static int64_t enteredCount(std::string_view name);
    static int64_t openCount(std::string_view name);
    // Zeroes every marker's counts (their names stay).
    static void ResetCounts();
};

} // namespace Engine
