#pragma once
// Scripted play: a text file of timed steps the runner plays as a player would, one step a line.
//
//   type SENTENCE                     the sentence as the game's typed voice text (PlayReport::Type)
//   answer BUTTON                     presses the open dialog's button, by number or label
//   look at NAME                      turns the head to the scene object of that name
//   point HAND at NAME                turns the hand's controller to it
//   move HAND along X Y Z, "NAME", ... in SECONDS s
//                                     moves the controller from where it is through the points, in
//                                     metres of the player's standing place (x right, y up, z ahead;
//                                     within 1000 m),
//                                     or to a scene object named in quotes (where it is as the move
//                                     starts), at an even speed; the script goes on in the frame in
//                                     which it arrives, so a release then lets go at full speed
//   press|hold|release HAND ACTION    a bound action's control: press is held for one frame
//   shape HAND fist|open|point        the hand shape the controller's grip and touch sensors give
//   wait N frames | wait N s          steps N frames, or frames for N seconds of game time
//   expect TEXT                       TEXT (ignoring case) is in an outcome told since the first
//                                     step after the expects before it (or since the start): the
//                                     expects of one group look at the same outcomes
//   menu | up | down | left | right | submit | back | next tab | previous tab
//                                     the menu word pressed on the runner's gamepad (TerminalMenu);
//                                     the script goes on once the menu has settled (its fade done)
//
// HAND is "left" or "right"; ACTION is grab (grip), interact (index trigger), teleport (A or X), menu
// (left only), talk (B, right only: push-to-talk) or type (Y, left only: type-to-talk). Blank lines and
// lines starting with "#" are skipped. The look, point, move, press, hold, release and shape steps
// drive the headset's scripted devices, so they need the headset platform.
//
// ParsePlayScript reads every line before anything plays: the first line that cannot be read refuses
// the whole script with its number and the reason. Main thread only for what plays.
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace WildWeave {

class PlayReport;
class TerminalMenu;

enum class PlayHand { Left = 0, Right = 1 };

struct PlayStep {
    enum class Kind { Type, Answer, Look, Point, Move, Press, Hold, Release, Shape, WaitFrames, WaitSeconds, Expect, Menu };

    Kind kind = Kind::Type;
    int line = 0;
    // The sentence, the button, the object's name, the action, the shape, the expected text or the menu
    // word.
    std::string text;
    PlayHand hand = PlayHand::Right;
    std::vector<Engine::Vector3> path; // the move's points
    std::vector<std::string> pathNames; // per point: the object it goes to, or empty for `path`'s
    double amount = 0.0;               // frames or seconds to wait; the move's seconds

    // Whether the step drives the headset's devices.
    bool UsesHeadset() const noexcept;
};

struct PlayScriptError {
    int line = 0;
    std::string reason;
};

// The steps of `text`; nullopt with the first unreadable line's number and reason.
std::optional<std::vector<PlayStep>> ParsePlayScript(std::string_view text, PlayScriptError& error);

// The headset runtime's feed as the script moves it: the head at 1.6 m and both controllers connected
// at rest beside the body (Stand), then turned, moved and pressed by the steps. Poses are kept in the
// rig's tracking space and written in the runtime's convention. Main thread only.
class ScriptedHeadset {
public:
    // Where a script's player stands: the head tracked at (0, 1.6, 0), the controllers connected and
    // tracked at (-0.2, 1.2, 0.3) and (0.2, 1.2, 0.3), every control released.
    void Stand();

    // Each answers an empty string when done, else why not (no object of that name, no rig).
    std::string LookAt(const std::string& name);
    std::string PointAt(PlayHand hand, const std::string& name);
    // Empty when the move starts, else why not (a named point that is not in the scene, no rig).
    std::string Move(PlayHand hand, const std::vector<Engine::Vector3>& path, const std::vector<std::string>& names,
                     double seconds);
    void Press(PlayHand hand, const std::string& action, bool down, bool forOneFrame);
    void Shape(PlayHand hand, const std::string& shape);

    // Before each frame: advances the moves by `delta` seconds (the hand's velocity follows) and lets
    // go of presses whose frame has passed. A move of a hand that is still moving starts where the
    // last one ends.
    void BeforeFrame(float delta);
    bool Moving() const noexcept;
    // Whether every move ends with the next frame of `delta` seconds (or none runs).
    bool ArrivesWithin(float delta) const noexcept;

private:
    struct Motion {
        std::vector<Engine::Vector3> points;
        double seconds = 0.0;
        double elapsed = 0.0;
        bool active = false;
    };
    struct Tap {
        PlayHand hand;
        std::string action;
        bool latched = false;
    };

    // Where the scene object of that name is in the rig's tracking space; false with the reason.
    static bool Locate(const std::string& name, Engine::Vector3& at, std::string& reason);
    std::string TurnToward(const std::string& name, Engine::Vector3 from, Engine::Quaternion& rotation);
    void Write();

    Engine::Vector3 _head{0.0f, 1.6f, 0.0f};
    Engine::Quaternion _headRotation = Engine::Quaternion::identity();
    Engine::Vector3 _hands[2] = {{-0.2f, 1.2f, 0.3f}, {0.2f, 1.2f, 0.3f}};
    Engine::Quaternion _handRotations[2] = {Engine::Quaternion::identity(), Engine::Quaternion::identity()};
    Engine::Vector3 _handVelocities[2] = {};
    Motion _motions[2];
    std::vector<Tap> _taps;
};

// Plays parsed steps, frame by frame, against the report and (for the device steps) the headset,
// collecting the lines to show. An expect that is not met, or a step that cannot be done (no object of
// that name), is told with its line number and counted as failed; the script goes on.
class PlayScriptRunner {
public:
    explicit PlayScriptRunner(std::vector<PlayStep> steps) : _steps(std::move(steps)) {}

    // Before each frame: adds what the report has to tell, then runs the steps due before the next
    // frame (until a wait, a move or a menu word). False once every step has run (nothing is left to
    // play). A menu word without `menu` fails.
    bool BeforeFrame(PlayReport& report, ScriptedHeadset* headset, TerminalMenu* menu, float delta,
                     std::vector<std::string>& lines);

    int Failures() const noexcept { return _failures; }
    // The steps not run yet, and the line of the first of them (0 when none is left).
    std::size_t StepsLeft() const noexcept { return _steps.size() - _next; }
    int NextLine() const noexcept { return _next < _steps.size() ? _steps[_next].line : 0; }
    int Expectations() const noexcept { return _expectations; }

private:
    void Told(std::vector<std::string> told, std::vector<std::string>& lines);
    void Run(const PlayStep& step, PlayReport& report, ScriptedHeadset* headset, TerminalMenu* menu, float delta,
             std::vector<std::string>& lines);
    void Fail(const PlayStep& step, const std::string& reason, std::vector<std::string>& lines);

    std::vector<PlayStep> _steps;
    std::size_t _next = 0;
    long long _framesToWait = 0;
    bool _waitingForMove = false;
    bool _waitingForMenu = false;
    std::vector<std::string> _sinceExpect; // lower case
    bool _lastWasExpect = false;
    int _failures = 0;
    int _expectations = 0;
};

} // namespace WildWeave
