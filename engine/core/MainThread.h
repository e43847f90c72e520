#pragma once
// The engine's main thread: the one that started the program. Scene objects, the object table's
// writers and everything documented "main thread only" check it and refuse other threads.
#include <thread>

namespace Engine {

class MainThread {
public:
    static std::thread::id Id() noexcept;
    static bool IsCurrent() noexcept { return std::this_thread::get_id() == Id(); }
    // InvalidOperationException "<what> can only be called from the main thread." on any other thread.
    static void Assert(const char* what);
};

} // namespace Engine
