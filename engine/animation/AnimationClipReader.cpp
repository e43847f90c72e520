/*
 * Reads a clip from JSON in two stages. The members are checked first, with events and curves
 * decoded into local lists, and a problem is thrown as std::invalid_argument. Only then is the
 * clip changed, so a document refused in the first stage leaves it untouched. Unknown members are
 * errors, so a misspelt key is reported instead of ignored.
 */
#include "engine/animation/AnimationClipReader.h"

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/scene/data/FieldCodec.h"

namespace Engine {

namespace {

// Collects the curve reader's first complaint; a clip file has no objects to refer to.
class CurveErrors final : public DecodeContext {
public:
    std::string first;
    std::size_t count = 0;
    void Error(std::string message) override {
        if (count++ == 0) first = std::move(message);
    }
    std::size_t errorCount() const noexcept override { return count; }
    std::optional<ObjectLink> ResolveObject(const nlohmann::json&) override { return Refuse(); }
    std::optional<ComponentLink> ResolveComponent(const nlohmann::json&, TypeId, bool (*)(const Component&)) override {
        Refuse();
        return std::nullopt;
    }
    ObjectTemplate* ResolveTemplate(std::string_view) override {
        Refuse();
        return nullptr;
    }
    Object* ResolveAsset(std::string_view) override {
        Refuse();
        return nullptr;
    }

protected:
    void PushElement(std::size_t) override {}
    void PopElement() override {}
    void PushMember(std::string_view) override {}
    void PopMember() override {}

private:
    // Returning nullopt_t lets an override pass the result on as its own empty optional; the
    // recorded error is what makes the curve fail.
    std::nullopt_t Refuse() {
        Error("a clip refers to nothing");
        return std::nullopt;
    }
};

[[noreturn]] void Fail(const std::string& what) { throw std::invalid_argument(what); }

float Number(const nlohmann::json& json, const std::string& what) {
    if (!json.is_number()) Fail("'" + what + "' must be a number");
    const double v = json.get<double>();
    if (!std::isfinite(v)) Fail("'" + what + "' must be finite");
    return static_cast<float>(v);
}

AnimationEvent ReadEvent(const nlohmann::json& json, float length, std::size_t index) {
    // For the third event this is events[2], so a bad time is reported as 'events[2].time' must be
    // a number.
    const std::string at = "events[" + std::to_string(index) + "]";
    if (!json.is_object()) Fail(at + " must be an object");
    AnimationEvent event;
    // A time of 0 is valid and also the default, so only this flag tells a missing time from a
    // written one.
    bool hasTime = false;
    for (const auto& [key, value] : json.items()) {
        if (key == "time") {
            event.time = Number(value, at + ".time");
            hasTime = true;
        } else if (key == "function") {
            if (!value.is_string() || value.get_ref<const std::string&>().empty()) Fail(at + ".function must name a receiver");
            event.functionName = value.get<std::string>();
        } else if (key == "int") {
            // The value is compared as 64-bit before it is narrowed: 3000000000 is refused here,
            // where the cast would turn it negative.
            if (!value.is_number_integer() || value.get<int64_t>() < INT32_MIN || value.get<int64_t>() > INT32_MAX)
                Fail(at + ".int must be a whole number");
            event.intParameter = static_cast<int32_t>(value.get<int64_t>());
        } else if (key == "float") {
            event.floatParameter = Number(value, at + ".float");
        } else if (key == "string") {
            if (!value.is_string()) Fail(at + ".string must be text");
            event.stringParameter = value.get<std::string>();
        } else {
            Fail("'" + key + "' is not a member of an animation event (time, function, int, float, string)");
        }
    }
    if (!hasTime || event.functionName.empty()) Fail(at + " needs its time and function");
    // Both ends are allowed: in a 2 s clip an event at 2 passes and one at 2.5 fails. AddEvent has
    // the same bounds, but would throw after the clip had begun to change.
    if (event.time < 0.0f || event.time > length) Fail(at + ".time must lie within the clip's " + std::to_string(length) + " s");
    return event;
}

} // namespace

void ReadAnimationClip(const nlohmann::json& json, AnimationClip& clip) {
    if (!json.is_object()) Fail("an animation clip is an object");
    float seconds = 0.0f;
    bool loop = false;
    bool hasSeconds = false;
    // Only remembered during the loop, since event times need the length and `events` may be met
    // before `seconds`. The pointers are good while `json` lives.
    const nlohmann::json* events = nullptr;
    const nlohmann::json* curves = nullptr;
    for (const auto& [key, value] : json.items()) {
        if (key == "type" || key == "name") continue;
        if (key == "seconds") {
            seconds = Number(value, "seconds");
            hasSeconds = true;
        } else if (key == "loop") {
            if (!value.is_boolean()) Fail("'loop' must be true or false");
            loop = value.get<bool>();
        } else if (key == "events") {
            if (!value.is_array()) Fail("'events' must be a list");
            events = &value;
        } else if (key == "curves") {
            if (!value.is_object()) Fail("'curves' must map property names to curves");
            curves = &value;
        } else {
            Fail("'" + key + "' is not a member of an animation clip (seconds, loop, events, curves)");
        }
    }
    // A length of 0, which SetLength would take, is refused here.
    if (!hasSeconds || !(seconds > 0.0f)) Fail("'seconds' must be more than 0");

    std::vector<AnimationEvent> readEvents;
    if (events != nullptr)
        for (std::size_t i = 0; i < events->size(); ++i) readEvents.push_back(ReadEvent((*events)[i], seconds, i));
    std::vector<std::pair<std::string, AnimationCurve>> readCurves;
    if (curves != nullptr)
        for (const auto& [name, value] : curves->items()) {
            if (name.empty()) Fail("a curve needs a property name");
            CurveErrors errors;
            std::optional<AnimationCurve> curve = Detail::ReadAnimationCurve(value, errors);
            // Either sign is enough: no curve returned, or a complaint recorded beside one.
            if (!curve || errors.count > 0) Fail("curves." + name + ": " + errors.first);
            readCurves.emplace_back(name, std::move(*curve));
        }

    // The length goes in first because AddEvent checks against it: when a 1 s clip becomes 2 s, an
    // event at 1.5 would otherwise be refused. Clearing before adding keeps events of an earlier
    // read from staying beside the new ones.
    clip.SetLength(seconds);
    clip.SetLooping(loop);
    clip.ClearEventsAndCurves();
    for (AnimationEvent& e : readEvents) clip.AddEvent(std::move(e));
    for (auto& [name, curve] : readCurves) clip.SetCurve(name, std::move(curve));
}

} // namespace Engine
