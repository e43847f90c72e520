#include "engine/platform/CommandLine.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {
struct Args {
    std::vector<std::string> args;
};
Args& A() { return EngineState::Get<Args>(TeardownRank::Services); }
} // namespace

const std::vector<std::string>& CommandLine::GetCommandLineArgs() {
    WW_ASSERT_MAIN_THREAD("CommandLine::GetCommandLineArgs");
    return A().args;
}

void CommandLine::SetCommandLineArgs(std::vector<std::string> args) {
    WW_ASSERT_MAIN_THREAD("CommandLine::SetCommandLineArgs");
    A().args = std::move(args);
}

bool CommandLine::HasArgument(std::string_view argument) {
    WW_ASSERT_MAIN_THREAD("CommandLine::HasArgument");
    const auto& args = A().args;
    return std::find(args.begin(), args.end(), argument) != args.end();
}

void CommandLine::Reset() {
    WW_ASSERT_MAIN_THREAD("CommandLine::Reset");
    A() = Args{};
}

} // namespace Engine
