/*
 * Keeps the argument list in EngineState and answers exact-match lookups on it.
 */
#include "engine/platform/CommandLine.h"

#include <algorithm>

#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {
struct CommandLineArgs {
    std::vector<std::string> args;
};
CommandLineArgs& Arguments() { return EngineState::Get<CommandLineArgs>(TeardownRank::Services); }
} // namespace

const std::vector<std::string>& CommandLine::GetCommandLineArgs() {
    WW_ASSERT_MAIN_THREAD("CommandLine::GetCommandLineArgs");
    return Arguments().args;
}

// Replaces the whole list in place, so a reference obtained earlier from GetCommandLineArgs sees
// the new contents.
void CommandLine::SetCommandLineArgs(std::vector<std::string> args) {
    WW_ASSERT_MAIN_THREAD("CommandLine::SetCommandLineArgs");
    Arguments().args = std::move(args);
}

// Scans the list from its first entry, so the program's name can match as well as a switch.
bool CommandLine::HasArgument(std::string_view argument) {
    WW_ASSERT_MAIN_THREAD("CommandLine::HasArgument");
    const auto& args = Arguments().args;
    return std::find(args.begin(), args.end(), argument) != args.end();
}

void CommandLine::Reset() {
    WW_ASSERT_MAIN_THREAD("CommandLine::Reset");
    Arguments() = CommandLineArgs{};
}

} // namespace Engine
