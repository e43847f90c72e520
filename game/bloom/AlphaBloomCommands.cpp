/*
 * Drives the console properties from one table, so a command's form, parsing, setting and printing
 * come from the same entry. A typed line reaches Run, which finds the bloom, has Parse turn the
 * word into a double, hands that to the entry's setter and prints what its getter then returns.
 * Values of the three kinds travel as double, which holds an int or a float exactly. The
 * registered commands keep references into the table, so it must stay in place as long as they do.
 */
#include "game/bloom/AlphaBloomCommands.h"

#include <charconv>
#include <cmath>
#include <functional>

#include "engine/base/Exceptions.h"
#include "engine/console/DevelopmentCommands.h"
#include "engine/scene/RuntimeInitialize.h"
#include "engine/text/FormatInvariant.h"
#include "game/bloom/AlphaBloom.h"

namespace Verrin::WildWeave::Rendering {

namespace {

// Decides the words Parse takes, the hint Form shows and the way Text prints.
enum class Kind { Bool, Int, Float };

// One property: its kind, and how it reads and writes the instance (null for the type-wide switch).
struct Property {
    const char* name;
    Kind kind;
    std::function<double(const AlphaBloom*)> get;
    // Gets only what Parse let through, so the narrowing casts in the table stay in range.
    std::function<void(AlphaBloom*, double)> set;
    // When false, get and set are called with a null bloom, so their lambdas must not touch the
    // pointer.
    bool needsInstance = true;
};

const std::vector<Property>& Properties() {
    // Built once at the first call and never resized: the commands capture its elements by
    // reference, and a moved element would leave them dangling.
    static const std::vector<Property> properties{
        {"alphabloom", Kind::Bool, [](const AlphaBloom* b) { return b->enabled() ? 1.0 : 0.0; },
         [](AlphaBloom* b, double v) { b->SetEnabled(v != 0.0); }},
        {"alphabloom.downsample", Kind::Int, [](const AlphaBloom* b) { return double(b->blurDownSample()); },
         [](AlphaBloom* b, double v) { b->SetBlurDownSample(static_cast<int>(v)); }},
        {"alphabloom.blurIterations", Kind::Int, [](const AlphaBloom* b) { return double(b->blurIterations()); },
         [](AlphaBloom* b, double v) { b->SetBlurIterations(static_cast<int>(v)); }},
        {"alphabloom.intensity", Kind::Float, [](const AlphaBloom* b) { return double(b->bloomIntensity()); },
         [](AlphaBloom* b, double v) { b->SetBloomIntensity(static_cast<float>(v)); }},
        {"alphabloom.minThreshold", Kind::Float, [](const AlphaBloom* b) { return double(b->bloomThreshold().min); },
         [](AlphaBloom* b, double v) {
             b->SetBloomThreshold(Common::Range(static_cast<float>(v), b->bloomThreshold().max));
             // The setter only stores the window; without this the shaders would go on using the
             // old one.
             b->UpdateThreshold();
         }},
        {"alphabloom.maxThreshold", Kind::Float, [](const AlphaBloom* b) { return double(b->bloomThreshold().max); },
         [](AlphaBloom* b, double v) {
             b->SetBloomThreshold(Common::Range(b->bloomThreshold().min, static_cast<float>(v)));
             b->UpdateThreshold();
         }},
        {"alphabloom.distanceMultiplier", Kind::Float,
         [](const AlphaBloom* b) { return double(b->bloomDistanceMultiplier()); },
         [](AlphaBloom* b, double v) { b->SetBloomDistanceMultiplier(static_cast<float>(v)); }},
        {"AlphaBloomAdd", Kind::Bool, [](const AlphaBloom*) { return AlphaBloom::AlphaBloomAdd() ? 1.0 : 0.0; },
         [](AlphaBloom*, double v) { AlphaBloom::SetAlphaBloomAdd(v != 0.0); }, false},
    };
    return properties;
}

std::string Form(const Property& p) {
    const char* value = p.kind == Kind::Bool ? "true|false" : p.kind == Kind::Int ? "whole number from 0" : "number";
    return std::string(p.name) + " [" + value + "]";
}

// The typed word as the property's value; ArgumentException for one it does not take.
double Parse(const Property& p, const std::string& word) {
    if (p.kind == Kind::Bool) {
        if (word == "true" || word == "1") return 1.0;
        if (word == "false" || word == "0") return 0.0;
    } else if (p.kind == Kind::Int) {
        int value = -1;
        const auto [end, error] = std::from_chars(word.data(), word.data() + word.size(), value);
        // The end check refuses "12x", where parsing stops at the x; "-1" parses but falls to the
        // range check, and a number too large for int comes back as an error.
        if (error == std::errc() && end == word.data() + word.size() && value >= 0) return value;
    } else {
        double value = 0.0;
        // Tested as a float too, since the setters narrow it: 1e39 is finite as a double but
        // beyond a float's largest value, about 3.4e38.
        if (Engine::TryParseInvariant(word, value) && std::isfinite(value) && std::isfinite(static_cast<float>(value)))
            return value;
    }
    // Each kind falls through to here when its word does not fit.
    throw Engine::ArgumentException("'" + word + "' is not a value of " + Form(p) + ".");
}

std::string Text(const Property& p, double value) {
    if (p.kind == Kind::Bool) return value != 0.0 ? "True" : "False";
    if (p.kind == Kind::Int) return std::to_string(static_cast<int>(value));
    return Engine::FormatInvariant(static_cast<float>(value));
}

void Run(const Property& p, const std::vector<std::string>& words) {
    // Checked before the instance, so two words are refused even when there is no bloom.
    if (words.size() > 1) throw Engine::ArgumentException(std::string(p.name) + " takes one value at most: " + Form(p) + ".");
    AlphaBloom* bloom = p.needsInstance ? AlphaBloom::Instance() : nullptr;
    if (p.needsInstance && bloom == nullptr) {
        Engine::DeveloperConsole::Print(AlphaBloomCommands::NoInstanceLine);
        return;
    }
    // Parse throws before the setter is called, so a bad word leaves the property as it was.
    if (!words.empty()) p.set(bloom, Parse(p, words.front()));
    // Read back through the getter, so the line shows what is stored and not what was typed.
    Engine::DeveloperConsole::Print(std::string(p.name) + " = " + Text(p, p.get(bloom)));
}

} // namespace

bool AlphaBloomCommands::RegisterConsoleCommands() {
    bool all = true;
    for (const Property& p : Properties())
        all = Engine::DevelopmentCommands::Register(p.name, "Shows or sets the bloom's property: " + Form(p),
                                                    [&p](const std::vector<std::string>& words) { Run(p, words); }) &&
              all;
    return all;
}

void AlphaBloomCommands::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration, "Verrin.WildWeave.Rendering.AlphaBloomCommands",
                                        [] { RegisterConsoleCommands(); });
}

std::vector<std::string> AlphaBloomCommands::PropertyNames() {
    std::vector<std::string> names;
    for (const Property& p : Properties()) names.emplace_back(p.name);
    return names;
}

} // namespace Verrin::WildWeave::Rendering
