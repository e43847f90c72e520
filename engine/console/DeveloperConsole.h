#pragma once
// The developer console: text commands registered by name, each run with the words typed after its name.
//
// Reach: from inside the process only. Nothing listens on a network; the game runner hands it the lines
// of its own standard input, and only when it was started with its development switch, which turns the
// console on (SetEnabled). While the console is off, Execute runs nothing (a warning in the engine log).
//
// A line: the first blank-separated word names the command (case counts); the rest of the line is split
// into the command's words at blanks. With quote replacement (the default) a double-quoted run is one
// word without its quotes (say "good night" gives the one word good night) and \" is a quote character;
// an unclosed quote refuses the line. Without it (commands that take code, which keeps its quotes) only
// blanks split and quotes stay as typed. A command typed alone gets no words: an empty list.
//
// Output: a handler writes lines with Print, and every line reaches the lineWritten listeners (the runner
// prints them). The console's own lines say what went wrong: an unknown command, a refused line, or a
// failed command (its handler threw: the error's message, then the command's help). No handler's
// exception leaves Execute; one that is not an ArgumentException also goes to the engine log.
//
// Built in: "help" lists the commands with their help texts, "help <name>" shows one.
//
// Main thread only: handlers run inside Execute.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/CallbackList.h"

namespace Engine {

enum class ConsoleResult {
    Ran = 0,            // the command ran to its end
    Empty = 1,          // a blank line: nothing to do
    Off = 2,            // the console is off
    UnknownCommand = 3, // no command of that name
    BadLine = 4,        // the words could not be read (an unclosed quote)
    Failed = 5,         // the handler threw
};

const char* ToString(ConsoleResult result) noexcept;

class DeveloperConsole {
public:
    using Handler = std::function<void(const std::vector<std::string>& words)>;

    static constexpr const char* HelpCommand = "help";
    // Commands running inside other commands, at most.
    static constexpr int MaxNesting = 8;

    // Registers a command. ArgumentException for an empty name, one with blanks, quotes or control
    // characters, the built-in "help", a name already registered, or an empty handler.
    static void RegisterCommand(std::string name, std::string help, Handler handler, bool replaceQuotes = true);
    // False when no such command was registered (the built-in stays).
    static bool UnregisterCommand(std::string_view name);
    static bool HasCommand(std::string_view name);
    // The registered commands' names, sorted, the built-in among them.
    static std::vector<std::string> CommandNames();
    // The help text a command was registered with; empty for an unknown one.
    static std::string HelpOf(std::string_view name);

    static ConsoleResult Execute(std::string_view line);

    // Writes one line of console output.
    static void Print(std::string_view line);
    static CallbackList<void(const std::string&)>& lineWritten();

    // Off until the runner's development switch (or a test) turns it on.
    static bool isEnabled() noexcept;
    static void SetEnabled(bool enabled);

    // The words of `text` by the rules above. FormatException for an unclosed quote, naming where it opens.
    static std::vector<std::string> SplitWords(std::string_view text, bool replaceQuotes = true);

    // Forgets the commands and listeners and turns the console off. For tests.
    static void Reset();
};

} // namespace Engine
