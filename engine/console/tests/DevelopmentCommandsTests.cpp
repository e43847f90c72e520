#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/console/DevelopmentCommands.h"
#include "engine/core/Log.h"
#include "engine/platform/CommandLine.h"

namespace Engine {
namespace {

class DevelopmentCommandsTest : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        DeveloperConsole::Reset();
        CommandLine::Reset();
    }
    void TearDown() override {
        DeveloperConsole::Reset();
        CommandLine::Reset();
    }
    bool RegisterCount() {
        return DevelopmentCommands::Register("count", "Counts", [this](const std::vector<std::string>&) { ++runs; });
    }
    int runs = 0;
};

} // namespace

// Without the switch the command does not exist, also with the console on: it is an unknown command.
// The switch must be an argument of its own, spelt exactly.
TEST_F(DevelopmentCommandsTest, WithoutTheSwitchNoCommandIsRegistered) {
    const std::vector<std::vector<std::string>> commandLines = {
        {"wild-weave"}, {"wild-weave", "-monitormode"}, {"wild-weave", "-Development"}, {"wild-weave", "--development"},
        {"wild-weave", "-development=1"}};
    for (const auto& args : commandLines) {
        SCOPED_TRACE(args.back());
        CommandLine::SetCommandLineArgs(args);
        EXPECT_FALSE(DevelopmentCommands::IsDevelopmentRun());
        EXPECT_FALSE(RegisterCount());
        EXPECT_FALSE(DeveloperConsole::HasCommand("count"));
        DeveloperConsole::SetEnabled(true);
        EXPECT_EQ(DeveloperConsole::Execute("count"), ConsoleResult::UnknownCommand);
    }
    EXPECT_EQ(runs, 0);
}

TEST_F(DevelopmentCommandsTest, WithTheSwitchTheCommandRunsFromTheLocalConsoleOnlyWhileItIsOn) {
    CommandLine::SetCommandLineArgs({"wild-weave", "-monitormode", "-development"});
    EXPECT_TRUE(RegisterCount());
    EXPECT_TRUE(RegisterCount()); // already there: kept, not registered twice
    EXPECT_TRUE(DeveloperConsole::HasCommand("count"));
    EXPECT_EQ(DeveloperConsole::Execute("count"), ConsoleResult::Off); // the runner turns the console on
    DeveloperConsole::SetEnabled(true);
    EXPECT_EQ(DeveloperConsole::Execute("count"), ConsoleResult::Ran);
    EXPECT_EQ(runs, 1);
}

} // namespace Engine
