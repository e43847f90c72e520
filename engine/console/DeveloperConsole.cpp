/*
 * Keeps a table of text commands in one engine-wide state object and runs typed lines against it.
 * Execute cuts the name off the line, checks the on switch and the nesting depth, finds the
 * handler, splits the rest with SplitWords and calls the handler; what goes wrong comes back as a
 * ConsoleResult and, unless the console is off, as lines through Print. The built-in help is never
 * in the table, so lookup, listing and registration each treat it apart. Handlers and listeners
 * may call back into the console, which is why entries are copied before foreign code runs.
 */
#include "engine/console/DeveloperConsole.h"

#include <algorithm>
#include <exception>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {

struct Command {
    std::string name;
    std::string help;
    DeveloperConsole::Handler handler;
    bool replaceQuotes = true;
};

struct ConsoleState {
    std::vector<Command> commands; // sorted by name
    CallbackList<void(const std::string&)> lineWritten;
    bool enabled = false;
    // Handlers now running inside one another; DepthScope moves it and Execute compares it with
    // MaxNesting.
    int depth = 0;
};

ConsoleState& C() { return EngineState::Get<ConsoleState>(TeardownRank::Services); }

constexpr const char* kHelpText = "Lists the commands, or shows the help of one: help [command]";

// Compares with fixed characters, so the locale plays no part and the bytes of a multi-byte UTF-8
// character never split a word.
bool IsBlank(char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n' || c == '\v' || c == '\f'; }

// Binary search, so it depends on the table staying sorted. The pointer goes into the vector:
// registering or unregistering a command can leave it dangling.
const Command* Find(std::string_view name) {
    const auto& commands = C().commands;
    auto it = std::lower_bound(commands.begin(), commands.end(), name,
                               [](const Command& c, std::string_view n) { return c.name < n; });
    // lower_bound gives the first name not less than the one sought, which may be another: with
    // loadlevel and record registered, "loop" lands on record.
    return it != commands.end() && it->name == name ? &*it : nullptr;
}

// Runs as the handler of help, so Execute guards it like any other. Words after the first are
// ignored, and an unknown name only prints a line: the result is still Ran.
void PrintHelp(const std::vector<std::string>& words) {
    if (!words.empty()) {
        const std::string& name = words.front();
        if (name == DeveloperConsole::HelpCommand) {
            DeveloperConsole::Print(std::string(DeveloperConsole::HelpCommand) + " - " + kHelpText);
        } else if (const Command* c = Find(name)) {
            DeveloperConsole::Print(c->name + (c->help.empty() ? std::string() : " - " + c->help));
        } else {
            DeveloperConsole::Print("Unknown command \"" + name + "\".");
        }
        return;
    }
    DeveloperConsole::Print("Commands:");
    // Walks a copy of the names, so a listener that changes the table during Print does not upset
    // the loop.
    for (const std::string& name : DeveloperConsole::CommandNames()) {
        const std::string help = DeveloperConsole::HelpOf(name);
        DeveloperConsole::Print("  " + name + (help.empty() ? std::string() : " - " + help));
    }
}

// Lowers the count in its destructor, so a handler that throws gives its level back too.
struct DepthScope {
    DepthScope() { ++C().depth; }
    ~DepthScope() { --C().depth; }
};

} // namespace

const char* ToString(ConsoleResult result) noexcept {
    switch (result) {
    case ConsoleResult::Ran: return "Ran";
    case ConsoleResult::Empty: return "Empty";
    case ConsoleResult::Off: return "Off";
    case ConsoleResult::UnknownCommand: return "UnknownCommand";
    case ConsoleResult::BadLine: return "BadLine";
    case ConsoleResult::Failed: return "Failed";
    }
    return "";
}

void DeveloperConsole::RegisterCommand(std::string name, std::string help, Handler handler, bool replaceQuotes) {
    WW_ASSERT_MAIN_THREAD("DeveloperConsole::RegisterCommand");
    if (name.empty()) throw ArgumentException("A console command needs a name.", "name");
    for (char c : name) {
        // Plain char may be signed: byte 0xC3 would then be negative and pass for a control
        // character. As unsigned it is 195, so UTF-8 names are accepted.
        const auto u = static_cast<unsigned char>(c);
        if (IsBlank(c) || c == '"' || u < 0x20 || u == 0x7f)
            throw ArgumentException("The console command name \"" + name + "\" has a blank, a quote or a control character.",
                                    "name");
    }
    // Execute tests for help before it searches the table, so a registered one could never run.
    if (name == HelpCommand) throw ArgumentException("\"help\" is the console's own command.", "name");
    if (!handler) throw ArgumentNullException("handler", "The console command \"" + name + "\" needs a handler.");
    auto& commands = C().commands;
    // The place that keeps the order Find needs; a name already taken would sit exactly here.
    auto it = std::lower_bound(commands.begin(), commands.end(), name,
                               [](const Command& c, const std::string& n) { return c.name < n; });
    if (it != commands.end() && it->name == name)
        throw ArgumentException("A console command named \"" + name + "\" is already registered.", "name");
    commands.insert(it, Command{std::move(name), std::move(help), std::move(handler), replaceQuotes});
}

bool DeveloperConsole::UnregisterCommand(std::string_view name) {
    WW_ASSERT_MAIN_THREAD("DeveloperConsole::UnregisterCommand");
    auto& commands = C().commands;
    auto it = std::find_if(commands.begin(), commands.end(), [&](const Command& c) { return c.name == name; });
    if (it == commands.end()) return false;
    commands.erase(it);
    return true;
}

bool DeveloperConsole::HasCommand(std::string_view name) { return name == HelpCommand || Find(name) != nullptr; }

std::vector<std::string> DeveloperConsole::CommandNames() {
    std::vector<std::string> names;
    names.reserve(C().commands.size() + 1);
    for (const Command& c : C().commands) names.push_back(c.name);
    // The extra slot reserved above takes the built-in, put at its sorted place. It cannot appear
    // twice, since registration refuses the name.
    names.insert(std::lower_bound(names.begin(), names.end(), std::string(HelpCommand)), HelpCommand);
    return names;
}

// Empty also for a command registered without help; HasCommand tells the two apart.
std::string DeveloperConsole::HelpOf(std::string_view name) {
    if (name == HelpCommand) return kHelpText;
    const Command* c = Find(name);
    return c != nullptr ? c->help : std::string();
}

std::vector<std::string> DeveloperConsole::SplitWords(std::string_view text, bool replaceQuotes) {
    std::vector<std::string> words;
    std::size_t i = 0;
    while (i < text.size()) {
        while (i < text.size() && IsBlank(text[i])) ++i;
        // Trailing blanks end here; going on would add an empty word.
        if (i >= text.size()) break;
        std::string word;
        if (!replaceQuotes) {
            while (i < text.size() && !IsBlank(text[i])) word += text[i++];
            words.push_back(std::move(word));
            continue;
        }
        // A word runs to the next blank outside quotes; quoted parts join it without their quotes.
        std::size_t openedAt = std::string_view::npos;
        while (i < text.size() && (openedAt != std::string_view::npos || !IsBlank(text[i]))) {
            const char c = text[i];
            // Tested before the plain quote, so an escaped one neither opens nor closes a run. Any
            // other backslash is kept as typed: C:\temp stays whole.
            if (c == '\\' && i + 1 < text.size() && text[i + 1] == '"') {
                word += '"';
                i += 2;
                continue;
            }
            if (c == '"') {
                openedAt = openedAt == std::string_view::npos ? i : std::string_view::npos;
                ++i;
                continue;
            }
            word += c;
            ++i;
        }
        // Counted from 1 within `text`. Execute passes what follows the name, blank included, so
        // in record "wave left the quote has index 1 and is reported as character 2.
        if (openedAt != std::string_view::npos)
            throw FormatException("The quote at character " + std::to_string(openedAt + 1) + " is never closed.");
        words.push_back(std::move(word));
    }
    return words;
}

ConsoleResult DeveloperConsole::Execute(std::string_view line) {
    WW_ASSERT_MAIN_THREAD("DeveloperConsole::Execute");
    std::size_t start = 0;
    while (start < line.size() && IsBlank(line[start])) ++start;
    if (start == line.size()) return ConsoleResult::Empty;
    std::size_t end = start;
    while (end < line.size() && !IsBlank(line[end])) ++end;
    const std::string name(line.substr(start, end - start));
    const std::string_view rest = line.substr(end);

    // Comes before the lookup, so an unknown name also gives Off, while a blank line has already
    // given Empty.
    if (!C().enabled) {
        Log::Warning("The developer console is off; \"" + name + "\" was not run.");
        return ConsoleResult::Off;
    }
    // The depth counts the commands already running: 0 to 7 lets this one in, 8 refuses it.
    if (C().depth >= MaxNesting) {
        Print("Command \"" + name + "\" not run: commands are nested more than " + std::to_string(MaxNesting) + " deep.");
        return ConsoleResult::Failed;
    }

    Handler handler;
    std::string help;
    bool replaceQuotes = true;
    if (name == HelpCommand) {
        handler = &PrintHelp;
    } else if (const Command* c = Find(name)) {
        handler = c->handler; // a copy: the handler may unregister its own command
        // Copied as well, because the usage line is printed after the handler, when `c` may no
        // longer be valid.
        help = c->help;
        replaceQuotes = c->replaceQuotes;
    } else {
        Print("Unknown command \"" + name + "\". Type \"help\" for the list of commands.");
        return ConsoleResult::UnknownCommand;
    }

    std::vector<std::string> words;
    try {
        words = SplitWords(rest, replaceQuotes);
    } catch (const FormatException& e) {
        Print("Command \"" + name + "\" not run: " + e.what());
        return ConsoleResult::BadLine;
    }

    // Starts only once the line is accepted and lasts to the return, so a command run by a
    // listener of the failure lines below counts as nested.
    DepthScope depth;
    std::string failure;
    try {
        handler(words);
        return ConsoleResult::Ran;
    } catch (const ArgumentException& e) {
        // Bad arguments are the typist's mistake and stay out of the log, so this catch has to
        // come before the general one.
        failure = e.what();
    } catch (const std::exception& e) {
        failure = e.what();
        Log::Exception(e);
    } catch (...) {
        failure = "unknown exception";
        // There is no std::exception to pass on here, so the log gets the exception pointer.
        Log::Exception(std::current_exception());
    }
    Print("Command \"" + name + "\" failed: " + failure);
    if (!help.empty()) Print("Usage: " + name + " - " + help);
    return ConsoleResult::Failed;
}

void DeveloperConsole::Print(std::string_view line) {
    WW_ASSERT_MAIN_THREAD("DeveloperConsole::Print");
    const std::string text(line);
    // A listener's exception goes to the log, not back through Print, so it cannot make the
    // printing command fail.
    C().lineWritten.InvokeGuarded([](const std::exception& e) { Log::Exception(e); }, text);
}

CallbackList<void(const std::string&)>& DeveloperConsole::lineWritten() { return C().lineWritten; }

bool DeveloperConsole::isEnabled() noexcept { return C().enabled; }

void DeveloperConsole::SetEnabled(bool enabled) {
    WW_ASSERT_MAIN_THREAD("DeveloperConsole::SetEnabled");
    C().enabled = enabled;
}

void DeveloperConsole::Reset() {
    ConsoleState& c = C();
    c.commands.clear();
    c.lineWritten.Clear();
    c.enabled = false;
    c.depth = 0;
}

} // namespace Engine
