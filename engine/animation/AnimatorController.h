#pragma once
// An animation controller asset as far as its parameters go: named float, int, bool and trigger
// parameters with defaults. Made with `new` and released with Object::Destroy / DestroyImmediate;
// animators keep handles to it.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Object.h"

namespace Engine {

enum class AnimatorControllerParameterType { Float = 1, Int = 3, Bool = 4, Trigger = 9 };

struct AnimatorControllerParameter {
    std::string name;
    int32_t nameHash = 0;
    AnimatorControllerParameterType type = AnimatorControllerParameterType::Float;
    float defaultFloat = 0.0f;
    int32_t defaultInt = 0;
    bool defaultBool = false;
};

class AnimatorController : public Object {
public:
    explicit AnimatorController(std::string name = "Animator Controller") : Object(std::move(name)) {}

    // A second parameter with the same name (or the same hash) throws ArgumentException.
    AnimatorController& AddFloat(std::string name, float defaultValue = 0.0f);
    AnimatorController& AddInt(std::string name, int32_t defaultValue = 0);
    AnimatorController& AddBool(std::string name, bool defaultValue = false);
    AnimatorController& AddTrigger(std::string name);

    const std::vector<AnimatorControllerParameter>& parameters() const noexcept { return _parameters; }

private:
    AnimatorController& Add(AnimatorControllerParameter parameter);
    std::vector<AnimatorControllerParameter> _parameters;
};

} // namespace Engine
