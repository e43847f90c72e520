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

// The check at the top of an entry point documented "main thread only": MainThread::Assert(what) in
// debug builds, nothing in release builds.
#ifndef NDEBUG
#define WW_ASSERT_MAIN_THREAD(what) ::Engine::MainThread::Assert(what)
#else
#define WW_ASSERT_MAIN_THREAD(what) static_cast<void>(0)
#endif
