/*
 * Drives the console through its public calls and checks three things: the result, the lines that
 * reach a listener, and what the engine log captures. The fixture turns on a freshly reset console
 * for each of its tests and gathers output and handler calls in two members. The last test stands
 * apart from the fixture: it runs a child process to its exit to check teardown.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/console/DeveloperConsole.h"
#include "engine/core/Log.h"

namespace Engine {
namespace {

using ::testing::ElementsAre;
using ::testing::HasSubstr;
using ::testing::IsEmpty;
using Words = std::vector<std::string>;

// A console that is on, with its output kept.
class Console : public ::testing::Test {
protected:
    void SetUp() override {
        Log::SetEchoToStderr(false);
        // The console's state is shared by the whole process, so leftovers go first. Reset also
        // turns the console off and drops listeners, so the next two calls must follow it.
        DeveloperConsole::Reset();
        DeveloperConsole::SetEnabled(true);
        DeveloperConsole::lineWritten().Add(
            Delegate<void(const std::string&)>::FromLambda(this, [this](const std::string& line) { output.push_back(line); }));
    }
    // The listener and the kept commands capture this fixture, so they have to go before it is
    // destroyed.
    void TearDown() override { DeveloperConsole::Reset(); }

    // Registers a command that keeps the words of every call.
    void Keep(const std::string& name, bool replaceQuotes = true) {
        DeveloperConsole::RegisterCommand(
            name, "Keeps its words", [this](const Words& words) { calls.push_back(words); }, replaceQuotes);
    }
    // Swapping empties `output`, so the next check sees only the lines printed since this one.
    Words TakeOutput() {
        Words out;
        out.swap(output);
        return out;
    }

    Words output;
    // One entry for each run, so a command run without words (one empty entry) differs from a
    // command not run (no entry).
    std::vector<Words> calls;
};

TEST_F(Console, LinesAreSplitIntoTheCommandsWords) {
    Keep("record");
    Keep("run", false);
    struct Case {
        const char* line;
        Words words;
    };
    // The C++ escapes hide what is typed: the line with a"b c"d opens a quote inside a word, keeps
    // the blank and joins the rest, giving ab cd. An empty pair of quotes still counts as a word.
    const Case cases[] = {
        {"record", {}}, // a command alone gets no words
        {"  record  \t ", {}},
        {"record wave left", {"wave", "left"}},
        {"record   wave\tleft\r", {"wave", "left"}},
        {"record \"good night\" moon", {"good night", "moon"}},
        {"record a\"b c\"d", {"ab cd"}},
        {"record \"\"", {""}},
        {"record say \\\"hi\\\"", {"say", "\"hi\""}},
        {"record \"with \\\" inside\"", {"with \" inside"}},
        {"run print(\"a  b\")", {"print(\"a", "b\")"}}, // without quote replacement quotes stay and only blanks split
        {"run", {}},
    };
    for (const Case& c : cases) {
        calls.clear();
        EXPECT_EQ(DeveloperConsole::Execute(c.line), ConsoleResult::Ran) << c.line;
        // An assertion that stops the test, because the next line reads calls[0].
        ASSERT_EQ(calls.size(), 1u) << c.line;
        EXPECT_EQ(calls[0], c.words) << c.line;
    }
    EXPECT_THAT(TakeOutput(), IsEmpty()) << "a command that prints nothing leaves no console line";
}

TEST_F(Console, UnknownCommandsBadLinesAndFailingHandlersGetAClearMessageAndNothingElse) {
    Keep("record");
    DeveloperConsole::RegisterCommand("SetActiveGo", "Whether gameobject should be active [GameobjectName] [True/False]",
                                      [](const Words& words) {
                                          if (words.size() != 2) throw ArgumentException("expected 2 words, not " + std::to_string(words.size()));
                                      });
    // Registered without help, so its failure must print one line and no usage line.
    DeveloperConsole::RegisterCommand("broken", "", [](const Words&) { throw InvalidOperationException("no scene"); });
    // Throws an int, which only the catch-all in Execute can take.
    DeveloperConsole::RegisterCommand("odd", "", [](const Words&) { throw 42; });
    LogCapture log;

    struct Case {
        const char* line;
        ConsoleResult result;
        Words output;
    };
    const Case cases[] = {
        {"nosuch a b", ConsoleResult::UnknownCommand, {"Unknown command \"nosuch\". Type \"help\" for the list of commands."}},
        {"Record", ConsoleResult::UnknownCommand, {"Unknown command \"Record\". Type \"help\" for the list of commands."}},
        {"record \"wave left", ConsoleResult::BadLine, {"Command \"record\" not run: The quote at character 2 is never closed."}},
        {"SetActiveGo Door", ConsoleResult::Failed,
         {"Command \"SetActiveGo\" failed: expected 2 words, not 1",
          "Usage: SetActiveGo - Whether gameobject should be active [GameobjectName] [True/False]"}},
        {"broken", ConsoleResult::Failed, {"Command \"broken\" failed: no scene"}},
        {"odd", ConsoleResult::Failed, {"Command \"odd\" failed: unknown exception"}},
        {"", ConsoleResult::Empty, {}},
        {" \t ", ConsoleResult::Empty, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(DeveloperConsole::Execute(c.line), c.result) << c.line;
        // Compares the whole output, so a surplus line fails the case as much as a missing one.
        EXPECT_EQ(TakeOutput(), c.output) << c.line;
    }
    EXPECT_THAT(calls, IsEmpty()) << "a refused line runs nothing";
    // Bad words are the typist's problem; a handler that breaks otherwise is also a fault in the log.
    EXPECT_EQ(log.Count(LogType::Exception), 2u);
    // The two logged exceptions come from broken and odd; the ArgumentException of SetActiveGo is
    // shown on the console only.
    EXPECT_TRUE(log.Contains(LogType::Exception, "no scene"));
    EXPECT_FALSE(log.Contains(LogType::Exception, "expected 2 words"));

    // After all these failures the console must still run a good line.
    EXPECT_EQ(DeveloperConsole::Execute("record still here"), ConsoleResult::Ran);
    EXPECT_THAT(calls, ElementsAre(Words{"still", "here"}));
}

TEST_F(Console, AConsoleThatIsOffRunsNothing) {
    Keep("record");
    DeveloperConsole::SetEnabled(false);
    LogCapture log;
    EXPECT_EQ(DeveloperConsole::Execute("record now"), ConsoleResult::Off);
    // The built-in is refused too, and the unknown name below gives Off rather than
    // UnknownCommand, because the switch is tested before the lookup.
    EXPECT_EQ(DeveloperConsole::Execute("help"), ConsoleResult::Off);
    EXPECT_EQ(DeveloperConsole::Execute("nosuch"), ConsoleResult::Off);
    EXPECT_THAT(calls, IsEmpty());
    EXPECT_THAT(TakeOutput(), IsEmpty());
    // The refusal goes to the log alone; the console output was just found empty.
    EXPECT_TRUE(log.Contains(LogType::Warning, "The developer console is off; \"record\" was not run."));
    DeveloperConsole::SetEnabled(true);
    // Turning the console off and on keeps the registered commands.
    EXPECT_EQ(DeveloperConsole::Execute("record now"), ConsoleResult::Ran);
}

TEST_F(Console, RegistrationRefusesNamesThatCouldNotBeTypedOrAreTaken) {
    Keep("record");
    // A working handler, so that only the name can be the reason for a refusal.
    const DeveloperConsole::Handler ok = [](const Words&) {};
    for (const char* bad : {"", "two words", "tab\tname", "quo\"te", "new\nline", "help", "record"})
        EXPECT_THROW(DeveloperConsole::RegisterCommand(bad, "", ok), ArgumentException) << bad;
    // A null pointer makes an empty std::function, which is refused before anything is stored.
    EXPECT_THROW(DeveloperConsole::RegisterCommand("empty", "", nullptr), ArgumentNullException);
    EXPECT_FALSE(DeveloperConsole::HasCommand("empty"));

    DeveloperConsole::RegisterCommand("toggle_eye_debug", "", ok);
    DeveloperConsole::RegisterCommand("loadlevel", "Loads the given level.", ok);
    // Registered as record, toggle_eye_debug, loadlevel but listed in order, with the built-in in
    // its sorted place. The exact list also shows that the refused names left nothing behind.
    EXPECT_THAT(DeveloperConsole::CommandNames(), ElementsAre("help", "loadlevel", "record", "toggle_eye_debug"));
    EXPECT_EQ(DeveloperConsole::HelpOf("loadlevel"), "Loads the given level.");
    EXPECT_EQ(DeveloperConsole::HelpOf("nosuch"), "");
    EXPECT_TRUE(DeveloperConsole::UnregisterCommand("loadlevel"));
    EXPECT_FALSE(DeveloperConsole::UnregisterCommand("loadlevel"));
    // The built-in is not in the table, so there is nothing to remove.
    EXPECT_FALSE(DeveloperConsole::UnregisterCommand("help"));
    EXPECT_TRUE(DeveloperConsole::HasCommand("help"));
    EXPECT_EQ(DeveloperConsole::Execute("loadlevel 3"), ConsoleResult::UnknownCommand);
    DeveloperConsole::RegisterCommand("loadlevel", "again", ok); // free again once unregistered
}

TEST_F(Console, HelpListsTheCommandsOrShowsOne) {
    Keep("record");
    // Without a help text the listing shows the bare name, with no dash after it.
    DeveloperConsole::RegisterCommand("bake_light_probes", "", [](const Words&) {});
    EXPECT_EQ(DeveloperConsole::Execute("help"), ConsoleResult::Ran);
    EXPECT_THAT(TakeOutput(), ElementsAre("Commands:", "  bake_light_probes",
                                          "  help - Lists the commands, or shows the help of one: help [command]",
                                          "  record - Keeps its words"));
    DeveloperConsole::Execute("help record");
    DeveloperConsole::Execute("help nosuch");
    EXPECT_THAT(TakeOutput(), ElementsAre("record - Keeps its words", "Unknown command \"nosuch\"."));
}

TEST_F(Console, HandlersMayPrintUnregisterThemselvesAndNestWithinALimit) {
    // The handler removes its own entry while it runs; this works because Execute calls a copy.
    // The first line therefore still ends as Ran, and the second no longer finds the command.
    DeveloperConsole::RegisterCommand("once", "", [](const Words& words) {
        DeveloperConsole::Print("once with " + std::to_string(words.size()) + " words");
        DeveloperConsole::UnregisterCommand("once");
    });
    EXPECT_EQ(DeveloperConsole::Execute("once a"), ConsoleResult::Ran);
    EXPECT_EQ(DeveloperConsole::Execute("once a"), ConsoleResult::UnknownCommand);
    EXPECT_THAT(TakeOutput(), ElementsAre("once with 1 words", HasSubstr("Unknown command \"once\"")));

    int runs = 0;
    // Holds a reference to the local `runs`, so this command must not be run after the test body
    // ends.
    DeveloperConsole::RegisterCommand("again", "", [&](const Words&) {
        ++runs;
        DeveloperConsole::Execute("again");
    });
    EXPECT_EQ(DeveloperConsole::Execute("again"), ConsoleResult::Ran);
    // The outer call starts at depth 0 and each run goes one deeper, so runs start at depths 0 to
    // 7, which makes 8. The ninth call is refused and prints the only line; its result is ignored
    // by the handler, so every outer call still ends as Ran.
    EXPECT_EQ(runs, DeveloperConsole::MaxNesting);
    EXPECT_THAT(TakeOutput(), ElementsAre("Command \"again\" not run: commands are nested more than 8 deep."));
    EXPECT_EQ(DeveloperConsole::Execute("again"), ConsoleResult::Ran) << "the nesting count comes back down";
}

TEST_F(Console, AFailingOutputListenerIsLoggedAndTheOthersStillHear) {
    Words second;
    // Added between the fixture's listener and the one below, so the checks cover a listener
    // called before the throwing one and one called after it.
    DeveloperConsole::lineWritten().Add(Delegate<void(const std::string&)>::FromLambda(
        &second, [](const std::string&) { throw InvalidOperationException("closed pipe"); }));
    DeveloperConsole::lineWritten().Add(
        Delegate<void(const std::string&)>::FromLambda(&output, [&second](const std::string& line) { second.push_back(line); }));
    LogCapture log;
    DeveloperConsole::Print("Saved recording to Recordings/x.behavior");
    EXPECT_THAT(TakeOutput(), ElementsAre("Saved recording to Recordings/x.behavior"));
    EXPECT_THAT(second, ElementsAre("Saved recording to Recordings/x.behavior"));
    EXPECT_TRUE(log.Contains(LogType::Exception, "closed pipe"));
}

// Leaving the program with commands registered and a listener subscribed ends cleanly.
[[noreturn]] void RunAndExit() {
    Log::SetEchoToStderr(false);
    // Shared by the command and the listener, so the list lives as long as either of them holds
    // it.
    auto kept = std::make_shared<std::vector<std::string>>();
    DeveloperConsole::SetEnabled(true);
    DeveloperConsole::RegisterCommand("keep", "", [kept](const Words& words) { kept->insert(kept->end(), words.begin(), words.end()); });
    // std::exit destroys static objects but not locals, so the subscription has to be static for
    // its destructor to run during the exit.
    static Subscription subscription = DeveloperConsole::lineWritten().Subscribe(
        Delegate<void(const std::string&)>::FromLambda(kept.get(), [kept](const std::string& line) { kept->push_back(line); }));
    DeveloperConsole::Execute("keep a b");
    DeveloperConsole::Execute("help");
    // "keep a b" stores 2 words and help adds 3 lines (the heading, help and keep), 5 in all. More
    // than 2 therefore proves that both the handler and the listener ran.
    std::exit(kept->size() > 2 ? 0 : 1);
}

TEST(ConsoleTeardownDeathTest, LeavingTheProgramWithCommandsAndListenersExitsCleanly) {
    // In this style the child starts the test program afresh instead of going on from a fork, so
    // it does not inherit the console state of earlier tests.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    // Code 0 needs both the count above and a teardown that does not crash.
    EXPECT_EXIT(RunAndExit(), ::testing::ExitedWithCode(0), "");
}

} // namespace
} // namespace Engine
