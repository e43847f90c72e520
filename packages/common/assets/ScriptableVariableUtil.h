#pragma once
// Maps between the value kinds of scriptable variables and the types that hold them.
#include <any>

#include "engine/base/TypeId.h"
#include "packages/common/assets/ScriptableVariableType.h"

namespace Verrin::Common {

class ScriptableVariableUtil {
public:
    // The kind whose type is exactly the held type of value (an engine object held as
    // Engine::Object*, a curve or gradient as its shared pointer); String when none is (also for
    // types derived from a listed one). ArgumentNullException for an empty value.
    static ScriptableVariableType ToScriptableVariableType(const std::any& value);
    // The type of a kind (Engine::Object for ObjectReference); the null type for a number that is
    // no kind.
    static Engine::TypeId ToType(ScriptableVariableType type);
};

} // namespace Verrin::Common
