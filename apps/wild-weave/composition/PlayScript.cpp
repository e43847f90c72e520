/*
 * Turns the text of a play script into steps and plays them into the running game frame by frame.
 * ParsePlayScript checks the whole text before anything plays, then PlayScriptRunner hands the
 * steps to PlayReport, the dialog, the menu or ScriptedHeadset. ScriptedHeadset keeps the head and
 * hands in the rig's tracking space and writes them to the runtime's feed. What the report and the
 * dialog answer gathers in _sinceExpect, which expect steps search. Within a frame the runner's
 * BeforeFrame goes before the headset's: taps last one frame, and steps meet the end of a move,
 * only in that order.
 */
#include "apps/wild-weave/composition/PlayScript.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <utility>

#include "apps/wild-weave/composition/PlayReport.h"
#include "apps/wild-weave/composition/TerminalDialog.h"
#include "apps/wild-weave/composition/TerminalMenu.h"
#include "engine/input/HeadsetCameraRig.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/SceneManager.h"
#include "engine/scene/SceneObject.h"
#include "engine/scene/Transform.h"

namespace WildWeave {

namespace {

using Engine::Quaternion;
using Engine::Vector3;

// Bounds a script's numbers may reach; the frame limit also keeps the later cast to long long in
// range. The parser's messages spell out 3600 and 1000, so change them together.
constexpr double MostFrames = 1e7;
constexpr double MostSeconds = 3600.0;
constexpr double MostMetres = 1000.0;

// The cast to unsigned char matters: std::tolower is undefined for negative values, which bytes of
// non-ASCII text can be.
std::string Lowered(std::string_view text) {
    std::string lowered(text);
    std::ranges::transform(lowered, lowered.begin(), [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    return lowered;
}

// The result is a view into the caller's text, so it lives no longer than that text. Dropping '\r'
// lets scripts with Windows line ends parse.
std::string_view Trim(std::string_view text) {
    const auto first = text.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    return text.substr(first, text.find_last_not_of(" \t\r") - first + 1);
}

// The first word of `text` (lower case), and `text` after it, trimmed.
std::string Word(std::string_view& text) {
    // Consumes what it returns, so repeated calls walk along a line: "press right grab" gives
    // "press" and leaves "right grab". With nothing left the word is empty, which callers use as
    // the end of the line.
    text = Trim(text);
    const auto end = std::min(text.find_first_of(" \t"), text.size());
    std::string word = Lowered(text.substr(0, end));
    text = Trim(text.substr(end));
    return word;
}

// The whole text must be the number: "0.5s" is refused because parsing stops at the "s".
// from_chars also reads "inf" and "nan", hence the finite check. `out` may have been written even
// when the answer is false.
bool Number(std::string_view text, double& out) {
    if (text.empty()) return false;
    const char* end = text.data() + text.size();
    const auto [at, error] = std::from_chars(text.data(), end, out);
    return error == std::errc() && at == end && std::isfinite(out);
}

// A name given with or without quotes.
std::string Name(std::string_view text) {
    // Quotes go only as a pair, and the case is kept, as the scene is searched by this exact name.
    text = Trim(text);
    if (text.size() >= 2 && text.front() == '"' && text.back() == '"') text = text.substr(1, text.size() - 2);
    return std::string(text);
}

// `button` is a bit mask within one controller's state. The same bit can therefore serve two
// actions, as Two does: "talk" on the right controller and "type" on the left. With both flags
// false either hand will do.
struct Control {
    const char* action;
    uint32_t button;
    bool leftOnly, rightOnly;
};
// The headset's bindings of the actions a script names, as its platform installer binds them.
constexpr Control Controls[] = {
    {"grab", Engine::HeadsetButton::PrimaryHandTrigger, false, false},
    {"interact", Engine::HeadsetButton::PrimaryIndexTrigger, false, false},
    {"teleport", Engine::HeadsetButton::One, false, false},
    {"menu", Engine::HeadsetButton::Start, true, false},
    {"talk", Engine::HeadsetButton::Two, false, true},
    {"type", Engine::HeadsetButton::Two, true, false},
};
// Compares exactly, so the action must already be lower case, as Word leaves it. The pointer is
// into the constant table and stays valid; null means an unknown action.
const Control* ControlOf(const std::string& action) {
    for (const Control& control : Controls)
        if (action == control.action) return &control;
    return nullptr;
}

// The parser accepts just these words. ScriptedHeadset::Shape treats whatever is neither "fist"
// nor "point" as open, so a new shape needs a case there too.
constexpr const char* Shapes[] = {"fist", "open", "point"};

// Leaves `hand` untouched when the word is neither side.
bool Hand(const std::string& word, PlayHand& hand) {
    if (word == "left") hand = PlayHand::Left;
    else if (word == "right") hand = PlayHand::Right;
    else return false;
    return true;
}

// One line's step; false with the reason.
bool ParseLine(std::string_view text, PlayStep& step, std::string& reason) {
    using Kind = PlayStep::Kind;
    // Tested on the whole line before Word takes it apart, since a menu entry may be two words,
    // such as "next tab".
    if (TerminalMenu::IsMenuWord(text)) {
        step.kind = Kind::Menu;
        step.text = std::string(text);
        return true;
    }
    const std::string verb = Word(text);
    // Takes the next word off `text` as the hand, so what follows reads on from behind it. On
    // failure it has already filled in `reason`, and the caller only returns false.
    const auto needHand = [&](const char* example) {
        const std::string word = Word(text);
        if (Hand(word, step.hand)) return true;
        reason = "\"" + verb + "\" names a hand, \"left\" or \"right\"" + (word.empty() ? "" : ", not \"" + word + "\"") +
                 ": " + example;
        return false;
    };
    // These three keep the rest of the line as written, case and quotes included; an expect is
    // lower-cased only when it is compared.
    if (verb == "type" || verb == "answer" || verb == "expect") {
        step.kind = verb == "type" ? Kind::Type : verb == "answer" ? Kind::Answer : Kind::Expect;
        step.text = std::string(text);
        if (step.text.empty()) {
            reason = verb == "type"     ? "\"type\" needs the sentence to type"
                     : verb == "answer" ? "\"answer\" needs the dialog's button, by number or label"
                                        : "\"expect\" needs the text of an outcome";
            return false;
        }
        return true;
    }
    if (verb == "look") {
        step.kind = Kind::Look;
        // The order of the two tests counts: Word must take "at" off the text before Name reads
        // what is left.
        if (Word(text) != "at" || (step.text = Name(text)).empty()) {
            reason = "\"look\" reads \"look at NAME\", NAME a scene object's name";
            return false;
        }
        return true;
    }
    if (verb == "point") {
        step.kind = Kind::Point;
        if (!needHand("\"point right at NAME\"")) return false;
        if (Word(text) != "at" || (step.text = Name(text)).empty()) {
            reason = "\"point\" reads \"point HAND at NAME\", NAME a scene object's name";
            return false;
        }
        return true;
    }
    if (verb == "move") {
        step.kind = Kind::Move;
        const char* form = "\"move HAND along X Y Z, X Y Z ... in SECONDS s\"";
        if (!needHand(form)) return false;
        if (Word(text) != "along") {
            reason = std::string("\"move\" reads ") + form;
            return false;
        }
        // The time follows the last " in "; the path may be empty before it.
        const std::string rest = " " + std::string(text);
        // Searching from the end lets a quoted name hold " in " itself: for "Cat in Hat" in 2 s
        // the split falls before the 2. The space put in front makes "in 2 s" match as well, so a
        // missing path gets its own message further down.
        const auto in = rest.rfind(" in ");
        if (in == std::string::npos) {
            reason = std::string("\"move\" reads ") + form;
            return false;
        }
        // Both views point into `rest`, which must outlive the parsing of the points.
        std::string_view points = std::string_view(rest).substr(0, in);
        std::string_view duration = std::string_view(rest).substr(in + 4);
        const std::string seconds = Word(duration);
        const std::string unit = Word(duration);
        // Zero is refused because the elapsed time is later divided by the duration. Text left
        // after the unit, as in "in 2 s now", is refused too.
        if (!Number(seconds, step.amount) || step.amount <= 0.0 || step.amount > MostSeconds ||
            (unit != "s" && unit != "second" && unit != "seconds") || !duration.empty()) {
            reason = "the move's time is a number of seconds above 0 (at most 3600): \"in 0.5 s\"";
            return false;
        }
        // Each turn takes one point up to the next comma. A comma at the very end leaves nothing
        // behind it and is accepted, while an empty point between two commas fails the count of
        // numbers.
        while (!Trim(points).empty()) {
            const auto comma = std::min(points.find(','), points.size());
            std::string_view point = Trim(points.substr(0, comma));
            points = comma < points.size() ? points.substr(comma + 1) : std::string_view();
            if (!point.empty() && point.front() == '"') {
                const std::string name = Name(point);
                // Three characters is the shortest quoted name, "a" with its quotes; this also
                // turns away a lone quote, which is both front and back.
                if (point.size() < 3 || point.back() != '"' || name.empty()) {
                    reason = "a named point of the path is a scene object's name in quotes: \"Red Ball\"";
                    return false;
                }
                // `path` and `pathNames` grow together, one entry each per point. A named point
                // puts a placeholder in the path, filled in by ScriptedHeadset::Move when the step
                // runs; a point given in numbers has an empty name.
                step.path.emplace_back();
                step.pathNames.push_back(name);
                continue;
            }
            double xyz[3];
            int count = 0;
            for (std::string word = Word(point); !word.empty() && count <= 3; word = Word(point)) {
                // A fourth word or a bad number sets the count to 4, so a single test afterwards
                // refuses too few, too many and malformed alike. "1 2" ends at 2, "1 2 3 4" and "1
                // x 3" at 4.
                if (count == 3 || !Number(word, xyz[count])) {
                    count = 4;
                    break;
                }
                ++count;
            }
            if (count != 3) {
                reason = "each point of the path is three numbers, x y z in metres, or an object's name in quotes, "
                         "the points apart by commas";
                return false;
            }
            // Read only once the count is 3, as `xyz` is not initialised before that.
            if (std::ranges::any_of(xyz, [](double v) { return std::fabs(v) > MostMetres; })) {
                reason = "a point of the path lies within 1000 m of where the player stands";
                return false;
            }
            step.path.emplace_back(static_cast<float>(xyz[0]), static_cast<float>(xyz[1]), static_cast<float>(xyz[2]));
            step.pathNames.emplace_back();
        }
        if (step.path.empty()) {
            reason = std::string("the move needs at least one point: ") + form;
            return false;
        }
        return true;
    }
    if (verb == "press" || verb == "hold" || verb == "release") {
        step.kind = verb == "press" ? Kind::Press : verb == "hold" ? Kind::Hold : Kind::Release;
        if (!needHand("\"press right grab\"")) return false;
        step.text = Word(text);
        const Control* control = ControlOf(step.text);
        // Anything after the action refuses the line, and the message quotes it along with the
        // action.
        if (control == nullptr || !text.empty()) {
            reason = "unknown action \"" + step.text + std::string(text.empty() ? "" : " ") + std::string(text) +
                     "\": the actions are grab, interact, teleport, menu, talk and type";
            return false;
        }
        if ((control->leftOnly && step.hand != PlayHand::Left) || (control->rightOnly && step.hand != PlayHand::Right)) {
            reason = "\"" + step.text + "\" is on the " + (control->leftOnly ? "left" : "right") + " controller only";
            return false;
        }
        return true;
    }
    if (verb == "shape") {
        step.kind = Kind::Shape;
        if (!needHand("\"shape right fist\"")) return false;
        step.text = Word(text);
        if (std::ranges::find(Shapes, step.text) == std::end(Shapes) || !text.empty()) {
            reason = "unknown hand shape \"" + step.text + "\": the shapes are fist, open and point";
            return false;
        }
        return true;
    }
    if (verb == "wait") {
        const std::string count = Word(text);
        const std::string unit = Word(text);
        const bool frames = unit == "frame" || unit == "frames";
        const bool seconds = unit == "s" || unit == "second" || unit == "seconds";
        // Zero is allowed and lets the next step run in the same frame. Frames must be whole:
        // "wait 1.5 frames" is refused, "wait 1.5 s" is not.
        if (!Number(count, step.amount) || step.amount < 0.0 || (!frames && !seconds) || !text.empty() ||
            (frames && (step.amount != std::floor(step.amount) || step.amount > MostFrames)) ||
            (seconds && step.amount > MostSeconds)) {
            reason = "\"wait\" reads \"wait N frames\" (a whole number) or \"wait N s\" (at most 3600)";
            return false;
        }
        step.kind = frames ? Kind::WaitFrames : Kind::WaitSeconds;
        return true;
    }
    reason = "unknown step \"" + verb +
             "\": a step is type, answer, look at, point, move, press, hold, release, shape, wait, expect or a "
             "menu word (menu, up, down, left, right, submit, back, next tab, previous tab)";
    return false;
}

} // namespace

// The runner relies on this to turn such steps away when there is no headset, before it uses the
// pointer. A new kind that drives the devices must be listed here.
bool PlayStep::UsesHeadset() const noexcept {
    switch (kind) {
        case Kind::Look:
        case Kind::Point:
        case Kind::Move:
        case Kind::Press:
        case Kind::Hold:
        case Kind::Release:
        case Kind::Shape: return true;
        default: return false;
    }
}

// All or nothing: the first bad line gives nullopt with its number and reason, and no steps are
// returned. An empty text gives an empty list, which is not an error.
std::optional<std::vector<PlayStep>> ParsePlayScript(std::string_view text, PlayScriptError& error) {
    std::vector<PlayStep> steps;
    int number = 0;
    while (!text.empty()) {
        ++number;
        const auto newline = std::min(text.find('\n'), text.size());
        const std::string_view line = Trim(text.substr(0, newline));
        text = newline < text.size() ? text.substr(newline + 1) : std::string_view();
        // Blank lines and comments have already been counted, so the numbers in messages match the
        // script as an editor shows it.
        if (line.empty() || line.front() == '#') continue;
        PlayStep step;
        step.line = number;
        if (!ParseLine(line, step, error.reason)) {
            error.line = number;
            return std::nullopt;
        }
        steps.push_back(std::move(step));
    }
    return steps;
}

// ---- The headset's feed.

void ScriptedHeadset::Stand() {
    // Connects both controllers with nothing pressed or touched, and forgets pending taps along
    // with the buttons they would let go. Poses and moves under way are kept.
    Engine::HeadsetState& feed = Engine::HeadsetRuntime::Feed();
    feed.leftTouch = Engine::HeadsetControllerState{};
    feed.rightTouch = Engine::HeadsetControllerState{};
    feed.leftTouch.connected = feed.rightTouch.connected = true;
    _taps.clear();
    Write();
}

// Gives the object's position now, in the tracking space of the first rig found, the space the
// head and hands are kept in. An object that moves later is not followed. `at` changes only on
// success.
bool ScriptedHeadset::Locate(const std::string& name, Vector3& at, std::string& reason) {
    const Engine::SceneObject* object = Engine::SceneObject::Find(name);
    if (object == nullptr) {
        reason = "there is no \"" + name + "\" in the scene";
        return false;
    }
    const auto rigs = Engine::SceneManager::FindObjectsOfType<Engine::HeadsetCameraRig>();
    const Engine::Transform* space = rigs.empty() ? nullptr : rigs.front()->trackingSpace();
    if (space == nullptr) {
        reason = "the headset's rig is not in the scene";
        return false;
    }
    at = space->InverseTransformPoint(object->transform().position());
    return true;
}

std::string ScriptedHeadset::TurnToward(const std::string& name, Vector3 from, Quaternion& rotation) {
    Vector3 at;
    std::string reason;
    if (!Locate(name, at, reason)) return reason;
    const Vector3 toward = at - from;
    // Closer than 0.1 mm (1e-8 is the squared distance) there is no direction to turn to.
    if (toward.sqrMagnitude() < 1e-8f) return "\"" + name + "\" is right there";
    // `rotation` refers to the head's or a hand's own field, so the Write that follows sends the
    // turn to the runtime at once.
    rotation = Quaternion::LookRotation(toward);
    Write();
    return {};
}

std::string ScriptedHeadset::LookAt(const std::string& name) { return TurnToward(name, _head, _headRotation); }

std::string ScriptedHeadset::PointAt(PlayHand hand, const std::string& name) {
    // The enum value serves as the index, so left must be 0 and right 1, the order in which Write
    // feeds the hands.
    const auto i = static_cast<std::size_t>(hand);
    return TurnToward(name, _hands[i], _handRotations[i]);
}

std::string ScriptedHeadset::Move(PlayHand hand, const std::vector<Vector3>& path, const std::vector<std::string>& names,
                                  double seconds) {
    Motion& motion = _motions[static_cast<std::size_t>(hand)];
    // The runner starts the next step while the last frame of a move is still to be played, so a
    // following move of the same hand finds the old one active and must set out from its end, not
    // from where the hand is now.
    const Vector3 from = motion.active ? motion.points.back() : _hands[static_cast<std::size_t>(hand)];
    std::vector<Vector3> points(1, from);
    for (std::size_t i = 0; i < path.size(); ++i) {
        points.push_back(path[i]);
        std::string reason;
        // A name that is not found returns before `_motions` is touched, so a move under way goes
        // on.
        if (i < names.size() && !names[i].empty() && !Locate(names[i], points.back(), reason)) return reason;
    }
    motion.points = std::move(points);
    motion.seconds = seconds;
    motion.elapsed = 0.0;
    motion.active = true;
    return {};
}

void ScriptedHeadset::Press(PlayHand hand, const std::string& action, bool down, bool forOneFrame) {
    const Control* control = ControlOf(action);
    if (control == nullptr) return;
    Engine::HeadsetState& feed = Engine::HeadsetRuntime::Feed();
    Engine::HeadsetControllerState& controller = hand == PlayHand::Left ? feed.leftTouch : feed.rightTouch;
    if (down) controller.buttons |= control->button;
    else controller.buttons &= ~control->button;
    // The analogue side of the two triggers follows their button.
    if (control->button == Engine::HeadsetButton::PrimaryHandTrigger) controller.handTrigger = down ? 1.0f : 0.0f;
    // Shape writes these two trigger values as well, without touching the buttons; whichever ran
    // last decides them.
    if (control->button == Engine::HeadsetButton::PrimaryIndexTrigger) controller.indexTrigger = down ? 1.0f : 0.0f;
    // BeforeFrame lets the tap go again.
    if (down && forOneFrame) _taps.push_back({hand, action, false});
}

void ScriptedHeadset::Shape(PlayHand hand, const std::string& shape) {
    Engine::HeadsetState& feed = Engine::HeadsetRuntime::Feed();
    Engine::HeadsetControllerState& controller = hand == PlayHand::Left ? feed.leftTouch : feed.rightTouch;
    const bool fist = shape == "fist";
    const bool point = shape == "point";
    controller.handTrigger = fist || point ? 1.0f : 0.0f;
    controller.indexTrigger = fist ? 1.0f : 0.0f;
    controller.touches = fist    ? Engine::HeadsetTouch::PrimaryThumbRest | Engine::HeadsetTouch::PrimaryIndexTrigger
                         : point ? Engine::HeadsetTouch::PrimaryThumbRest
                                 : 0u;
}

void ScriptedHeadset::BeforeFrame(float delta) {
    for (auto tap = _taps.begin(); tap != _taps.end();) {
        // The first pass after the press only marks the tap, so the game sees the button down for
        // that frame; the second pass releases it.
        if (!tap->latched) {
            tap->latched = true;
            ++tap;
            continue;
        }
        // Releasing adds no tap, so the iterator is still good for the erase.
        Press(tap->hand, tap->action, false, false);
        tap = _taps.erase(tap);
    }
    for (std::size_t i = 0; i < 2; ++i) {
        Motion& motion = _motions[i];
        // A hand that has stopped reports no speed. The frame of arrival still carries the move's
        // speed, so something released in that frame can be thrown.
        _handVelocities[i] = Vector3::zero();
        if (!motion.active) continue;
        motion.elapsed += delta;
        // Arrived within a rounding of the frame times.
        const double t = motion.elapsed >= motion.seconds - 1e-6 ? 1.0 : motion.elapsed / motion.seconds;
        // At an even speed along the whole path.
        float length = 0.0f;
        for (std::size_t p = 1; p < motion.points.size(); ++p) length += Vector3::Distance(motion.points[p - 1], motion.points[p]);
        // The distance covered so far, used up segment by segment. On a path with segments of 1 m
        // and 2 m, halfway in time is 1.5 m: the first segment takes 1 m, and the hand stands 0.5
        // / 2 = 0.25 along the second.
        float left = static_cast<float>(t) * length;
        // Stays the answer when rounding leaves a little distance past the last segment, or when
        // all the points coincide; the test for a segment above 0 avoids dividing by zero in that
        // case.
        Vector3 at = motion.points.back();
        for (std::size_t p = 1; p < motion.points.size(); ++p) {
            const float segment = Vector3::Distance(motion.points[p - 1], motion.points[p]);
            if (left <= segment && segment > 0.0f) {
                at = Vector3::Lerp(motion.points[p - 1], motion.points[p], left / segment);
                break;
            }
            left -= segment;
        }
        // Must come before `_hands` is overwritten, as it needs the hand's place in the previous
        // frame.
        if (delta > 0.0f) _handVelocities[i] = (at - _hands[i]) / delta;
        _hands[i] = at;
        if (t >= 1.0) motion.active = false;
    }
    Write();
}

bool ScriptedHeadset::Moving() const noexcept { return _motions[0].active || _motions[1].active; }

// Tells whether the coming frame ends the moves of both hands; also true when none is active. The
// tolerance must equal the one in BeforeFrame, or the two would disagree about the frame of
// arrival.
bool ScriptedHeadset::ArrivesWithin(float delta) const noexcept {
    return std::ranges::none_of(_motions, [delta](const Motion& motion) {
        return motion.active && motion.elapsed + delta < motion.seconds - 1e-6;
    });
}

void ScriptedHeadset::Write() {
    // The runtime's convention: z flipped, rotations (-x, -y, z, w).
    const auto position = [](Vector3 v) { return Vector3(v.x, v.y, -v.z); };
    // Undone by applying it twice. Velocities are flipped like positions, so (0, 0, 2) is sent as
    // (0, 0, -2).
    const auto rotation = [](Quaternion q) { return Quaternion(-q.x, -q.y, q.z, q.w); };
    Engine::HeadsetState& feed = Engine::HeadsetRuntime::Feed();
    const auto track = [&](Engine::HeadsetNode node, Vector3 at, Quaternion turned, Vector3 velocity) {
        Engine::HeadsetNodeState& state = feed.node(node);
        state.orientationTracked = state.positionTracked = true;
        state.pose = Engine::Pose(position(at), rotation(turned));
        state.velocity = position(velocity);
    };
    track(Engine::HeadsetNode::EyeCenter, _head, _headRotation, Vector3::zero());
    track(Engine::HeadsetNode::HandLeft, _hands[0], _handRotations[0], _handVelocities[0]);
    track(Engine::HeadsetNode::HandRight, _hands[1], _handRotations[1], _handVelocities[1]);
}

// ---- The steps.

bool PlayScriptRunner::BeforeFrame(PlayReport& report, ScriptedHeadset* headset, TerminalMenu* menu, float delta,
                                   std::vector<std::string>& lines) {
    // Polled in waiting frames too, so that what happens during a wait is there for the expect
    // after it.
    Told(report.Poll(), lines);
    if (_framesToWait > 0) {
        --_framesToWait;
        return true;
    }
    if (_waitingForMove) {
        // Goes on one frame before the hand is there: with frames of 0.1 s and a move of 0.5 s,
        // the next step runs when 0.4 s have been played, and takes effect in the frame that plays
        // the last 0.1 s.
        if (headset != nullptr && !headset->ArrivesWithin(delta)) return true;
        _waitingForMove = false;
    }
    if (_waitingForMenu) {
        if (menu != nullptr && !menu->Settled()) return true;
        _waitingForMenu = false;
    }
    // Steps that need no waiting all run in the same frame. The answer is true while the script
    // still has something to play.
    while (_next < _steps.size()) {
        // A menu word waits until the menu takes it.
        if (_steps[_next].kind == PlayStep::Kind::Menu && menu != nullptr && !menu->Settled()) return true;
        const PlayStep& step = _steps[_next++];
        Run(step, report, headset, menu, delta, lines);
        // A move or a menu word plays at least one frame before the next step.
        if (_waitingForMenu) return true;
        if (_framesToWait > 0 || _waitingForMove) {
            // The current frame counts as the first one waited: "wait 3 frames" leaves 2 here, two
            // more calls use them up, and the next step runs on the call after, three frames
            // later.
            if (_framesToWait > 0) --_framesToWait;
            return true;
        }
    }
    // The last move is played to its end.
    return headset != nullptr && headset->Moving();
}

void PlayScriptRunner::Told(std::vector<std::string> told, std::vector<std::string>& lines) {
    for (std::string& line : told) {
        // Copied before the line is moved away. Lines pushed straight to `lines`, such as "you
        // look at", never get here, so an expect cannot be met by them.
        _sinceExpect.push_back(Lowered(line));
        lines.push_back(std::move(line));
    }
}

void PlayScriptRunner::Fail(const PlayStep& step, const std::string& reason, std::vector<std::string>& lines) {
    // A failed step is counted and told, and the script carries on with the next one.
    ++_failures;
    lines.push_back("script line " + std::to_string(step.line) + ": " + reason);
}

void PlayScriptRunner::Run(const PlayStep& step, PlayReport& report, ScriptedHeadset* headset, TerminalMenu* menu,
                           float delta, std::vector<std::string>& lines) {
    using Kind = PlayStep::Kind;
    // A step after a group of expects starts what the next group looks at.
    if (step.kind != Kind::Expect && _lastWasExpect) _sinceExpect.clear();
    // Expects in a row search the same outcomes. After "expect a", "wait 2 s", "expect a", the
    // second needs it to happen again, because the wait cleared what the first one saw.
    _lastWasExpect = step.kind == Kind::Expect;
    if (step.UsesHeadset() && headset == nullptr) {
        Fail(step, "this step moves the headset's devices, and the game plays on the flat screen", lines);
        return;
    }
    switch (step.kind) {
        case Kind::Type: Told(report.Type(step.text), lines); return;
        case Kind::Answer: Told({TerminalDialog::Press(step.text)}, lines); return;
        case Kind::Look:
            if (const std::string why = headset->LookAt(step.text); !why.empty()) Fail(step, why, lines);
            else lines.push_back("you look at \"" + step.text + "\"");
            return;
        case Kind::Point:
            if (const std::string why = headset->PointAt(step.hand, step.text); !why.empty()) Fail(step, why, lines);
            else lines.push_back(std::string("your ") + (step.hand == PlayHand::Left ? "left" : "right") + " hand points at \"" + step.text + "\"");
            return;
        case Kind::Move:
            if (const std::string why = headset->Move(step.hand, step.path, step.pathNames, step.amount); !why.empty())
                Fail(step, why, lines);
            else _waitingForMove = true;
            return;
        case Kind::Press: headset->Press(step.hand, step.text, true, true); return;
        case Kind::Hold: headset->Press(step.hand, step.text, true, false); return;
        case Kind::Release: headset->Press(step.hand, step.text, false, false); return;
        case Kind::Shape: headset->Shape(step.hand, step.text); return;
        case Kind::WaitFrames: _framesToWait = static_cast<long long>(step.amount); return;
        case Kind::WaitSeconds:
            // The small allowance absorbs float rounding: 0.5 s at a delta of 0.01f divides to
            // just above 50, which ceil alone would make 51. With no time passing per frame there
            // is no wait.
            _framesToWait = delta > 0.0f ? static_cast<long long>(std::ceil(step.amount / delta - 1e-4)) : 0;
            return;
        case Kind::Menu:
            if (menu == nullptr) {
                Fail(step, "the menu words need the runner's menu", lines);
            } else if (const std::string why = menu->Press(step.text); !why.empty()) {
                Fail(step, why, lines);
            } else {
                lines.push_back("you press \"" + step.text + "\"");
                _waitingForMenu = true;
            }
            return;
        case Kind::Expect: {
            // Counts met and unmet expects alike; an unmet one also adds to the failures.
            ++_expectations;
            const std::string wanted = Lowered(step.text);
            // Looks only at what has been told already and does not wait, so a slow outcome needs
            // a wait step first. Any part of a line will do, whatever its case: "red ball" is met
            // by a line naming "Red Ball".
            const bool met = std::ranges::any_of(_sinceExpect, [&](const std::string& line) { return line.find(wanted) != std::string::npos; });
            if (met) lines.push_back("expected \"" + step.text + "\": it happened");
            else Fail(step, "expected \"" + step.text + "\", and it did not happen", lines);
            return;
        }
    }
}

} // namespace WildWeave
