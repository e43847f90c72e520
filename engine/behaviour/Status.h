#pragma once
namespace Engine::BT {

// What a task or node reports when it is executed.
enum class Status { Failure = 0, Success = 1, Running = 2, Resting = 3 };

} // namespace Engine::BT
