/*
 * Turns the runner's argument list into a RunnerOptions and holds the help text. The parser walks
 * the list once from left to right; an option with a value moves the shared index on past it, and
 * the two number helpers refuse text that is only partly a number. Every failure leaves a message
 * in error and returns nullopt, so a caller never sees half-read options. Nothing is printed or
 * opened here: asking for help only sets a flag, and file names are not checked for existence.
 */
#include "RunnerOptions.h"

#include <cmath>
#include <cstdlib>

namespace WildWeave {

namespace {
// Succeeds only if strtoll reads up to the terminating zero: "12" gives 12, while "12x" stops at
// the x and "abc" stops at once, so both fail. Empty text needs its own test, because there the
// end pointer would already be at the terminator and look like a full read. Leading blanks and a
// sign are accepted, and a number too large for long long comes back as the largest one. The out
// value may have changed even when the result is false.
bool ParseInteger(const std::string& text, long long& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return end != nullptr && *end == '\0';
}
// Reads to the end of the text like ParseInteger, then also demands a finite result, because
// strtod accepts "inf" and "nan" and turns "1e999" into infinity. The NaN case matters most to the
// caller: NaN compares false with everything, so a range test written as "too low or too high"
// would let it through.
bool ParseNumber(const std::string& text, double& out) {
    if (text.empty()) return false;
    char* end = nullptr;
    out = std::strtod(text.c_str(), &end);
    return end != nullptr && *end == '\0' && std::isfinite(out);
}
} // namespace

// The adjacent literals join into one string with static lifetime, so the caller must not free it.
// Nothing ties this text to the parser: an option added or changed there has to be changed here by
// hand.
const char* RunnerUsage() {
    return "Usage: wild-weave [options]\n"
           "Runs the game headlessly: boots the engine, loads the first scene and steps frames at a fixed rate.\n"
           "\n"
           "Options:\n"
           "  --frames N   run N frames, then exit (standard input is not read)\n"
           "  --rate HZ    frames per second of simulated time (default 60)\n"
           "  --realtime   pace frames to the wall clock; without it frames run as fast as possible and real\n"
           "               time is the frames' own (a fade of 1 s lasts 1 s of frames)\n"
           "  --data-dir DIR  keep saves and settings in DIR instead of the user's data folder\n"
           "  --microphone FILE  give the game one capture device, \"Runner Microphone\", that hears FILE (a\n"
           "               16-bit PCM mono WAV) once the game listens (the player consented, see \"press\"\n"
           "               below, and the speech model is loaded), then silence; without it there is no\n"
           "               microphone. What the game hears is shown. The headset's voice gate opens by\n"
           "               loudness (-- -vrmode); the flat screen's waits for push-to-talk (\"talk\" below)\n"
           "  --dev        development mode: the game's developer commands exist (its -development switch),\n"
           "               everything a new player has still to earn is unlocked (areas, the voice tutorial,\n"
           "               unlockables, voice interaction, the voice ring worn, voice magic; one line says\n"
           "               each, and the saves keep it), and typed\n"
           "               lines starting with \"/\" go to the developer console (\"/help\" lists its commands;\n"
           "               \"/say SENTENCE\" speaks to the game as the voice would)\n"
           "  --script FILE  play FILE, a text file of timed steps, then exit; the status is 1 when an \"expect\"\n"
           "               step's outcome did not happen or a step could not be done, 2 when a line of FILE\n"
           "               cannot be read (nothing plays then). Steps, one a line (\"#\" starts a comment):\n"
           "                 type SENTENCE            the sentence as typed text (see below)\n"
           "                 answer BUTTON            presses the open dialog's button (number or label)\n"
           "                 look at NAME             turns the head to the scene object NAME\n"
           "                 point HAND at NAME       turns the controller of HAND (left, right) to it\n"
           "                 move HAND along X Y Z, \"NAME\", ... in T s\n"
           "                                          moves the controller through the points (metres from\n"
           "                                          where the player stands: x right, y up, z ahead, or\n"
           "                                          a scene object's name in quotes); the next step\n"
           "                                          comes in the frame it arrives\n"
           "                 press|hold|release HAND ACTION\n"
           "                                          ACTION: grab, interact, teleport, menu (left), talk\n"
           "                                          (right), type (left); press holds it one frame\n"
           "                 shape HAND fist|open|point  the controller's grip and touch sensors\n"
           "                 wait N frames | wait N s\n"
           "                 expect TEXT              an outcome told holds TEXT: one since the step after the\n"
           "                                          expects before this one (or since the start)\n"
           "                 menu, up, down, left, right, submit, back, next tab, previous tab\n"
           "                                          the menu word (see below); the next step comes once\n"
           "                                          the menu's fade is done\n"
           "               The look, point, move, press, hold, release and shape steps need the headset\n"
           "               (-- -vrmode), where the head then stands at 1.6 m with both controllers held\n"
           "  --help       show this text\n"
           "  -- ARGS...   the game's own switches, passed on as its command line: -vrmode plays on the\n"
           "               scripted headset without devices; without it the runner adds -monitormode (flat screen);\n"
           "               -gesture-record saves the last 10 s of the body when the menu button is held 1.5 s\n"
           "\n"
           "Without --frames or --script it runs until the game quits, standard input closes, or a line\n"
           "\"quit\" is typed; it reads one typed line per frame from the second frame on (an empty line waits a\n"
           "frame).\n"
           "A typed line that is no runner command (quit, press, talk, ui, a menu word, or /COMMAND in development\n"
           "mode) is the player's typed voice text, as from the game's on-screen keyboard, on either platform; the runner\n"
           "then says what the game understood, what it acted on (by name and labels), what changed and what\n"
           "the game shows, or why nothing happened.\n"
           "When the game opens a dialog (the voice ring's consent to voice interaction, when the ring found\n"
           "in the tower is put on), the runner shows it; type \"press N\" (or \"press LABEL\") to press its button N as the player\n"
           "(in a script: \"answer N\").\n"
           "Type \"talk\" to hold the flat screen's push-to-talk (as its on-screen button), and again to release it.\n"
           "Type \"ui\" to print what the UI documents show (their visible elements, texts, values, focus, rectangles).\n"
           "The game starts in its menu (the terms first, for a new player). The menu words press the runner's\n"
           "gamepad as a player with a pad would: \"menu\" (start) opens the menu, or goes back in it; \"up\",\n"
           "\"down\", \"left\", \"right\" (the d-pad) move the focus; \"submit\" (south) presses the focused\n"
           "button; \"back\" (east) goes back; \"next tab\", \"previous tab\" (the shoulders) turn the tabs. The\n"
           "runner prints the menu's visible tree, its focused element marked, whenever it changes, and reads\n"
           "the next line once the menu's fade is done. A new player: \"submit\" accepts the terms, and\n"
           "\"submit\" again plays.\n"
           "The developer console is reachable only from this terminal, and only with --dev.\n";
}

// For example, "--rate 30 -- -vrmode" reads the rate at index 0 and its value at 1, then meets
// "--" at 2 and copies "-vrmode" into gameArgs. An option given twice keeps its last value. Asking
// for help does not stop the walk, so a bad argument after it still fails the whole parse. On
// success error is left as it was.
std::optional<RunnerOptions> ParseRunnerOptions(const std::vector<std::string>& args, std::string& error) {
    RunnerOptions options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        // This reference keeps naming the option itself even after value() has moved i on to the
        // option's argument.
        const std::string& a = args[i];
        // Moves the loop's own index, captured by reference, so that the next round starts after
        // the value. The next argument is taken whatever it looks like: "--data-dir --dev" names a
        // folder "--dev" and does not switch development mode on. The pointer refers into args, so
        // no copy is made; null means the list ended, and error is already set.
        auto value = [&](const char* name) -> const std::string* {
            if (i + 1 >= args.size()) {
                error = std::string(name) + " needs a value";
                return nullptr;
            }
            return &args[++i];
        };
        // Everything after the separator belongs to the game and must not reach the tests below,
        // which would refuse it as unknown. If "--" comes last, the range is empty and so is
        // gameArgs. The cast is there because iterator offsets are signed.
        if (a == "--") {
            options.gameArgs.assign(args.begin() + static_cast<std::ptrdiff_t>(i) + 1, args.end());
            break;
        }
        if (a == "--help" || a == "-h") {
            options.help = true;
        } else if (a == "--dev") {
            options.developer = true;
        } else if (a == "--realtime") {
            options.realtime = true;
        } else if (a == "--frames") {
            const std::string* v = value("--frames");
            long long n = 0;
            if (v == nullptr) return std::nullopt;
            // Zero is allowed and differs from leaving the option out: frames is then an optional
            // that holds 0, not an empty one.
            if (!ParseInteger(*v, n) || n < 0) {
                error = "--frames needs a whole number of 0 or more, not '" + *v + "'";
                return std::nullopt;
            }
            options.frames = n;
        } else if (a == "--rate") {
            const std::string* v = value("--rate");
            double hz = 0;
            if (v == nullptr) return std::nullopt;
            // Fractions such as 59.94 are fine. The range excludes 0, for which a frame would have
            // no length in time, and includes 10000, where a frame lasts 0.0001 s.
            if (!ParseNumber(*v, hz) || hz <= 0.0 || hz > 10000.0) {
                error = "--rate needs a number of frames per second above 0 (at most 10000), not '" + *v + "'";
                return std::nullopt;
            }
            options.rate = hz;
        } else if (a == "--data-dir") {
            const std::string* v = value("--data-dir");
            if (v == nullptr) return std::nullopt;
            // An empty argument is present but useless, so value() lets it through and it is
            // refused here. An empty dataDir stands for the default folder, and storing one would
            // quietly act as if the option had not been given.
            if (v->empty()) {
                error = "--data-dir needs a folder";
                return std::nullopt;
            }
            options.dataDir = *v;
        } else if (a == "--script") {
            const std::string* v = value("--script");
            if (v == nullptr) return std::nullopt;
            // An empty script name means "no script" in the options, so it would also slip past
            // the check against --frames after the loop.
            if (v->empty()) {
                error = "--script needs a file";
                return std::nullopt;
            }
            options.script = *v;
        } else if (a == "--microphone") {
            const std::string* v = value("--microphone");
            if (v == nullptr) return std::nullopt;
            // Refused for the same reason: an empty name stands for having no capture device.
            if (v->empty()) {
                error = "--microphone needs a WAV file";
                return std::nullopt;
            }
            options.microphone = *v;
        } else {
            // Names have to match exactly, so "--frames=10" and a stray word without dashes both
            // end here.
            error = "unknown option '" + a + "'";
            return std::nullopt;
        }
    }
    // Tested after the loop so that the order of the two options does not matter. It asks whether
    // frames is present, not how large it is, so "--frames 0" clashes with a script too. The same
    // words after "--" are the game's and do not count.
    if (!options.script.empty() && options.frames) {
        error = "--script and --frames do not go together: the script says how long it plays";
        return std::nullopt;
    }
    return options;
}

} // namespace WildWeave
