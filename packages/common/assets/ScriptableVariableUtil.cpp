/*
 * Answers both lookups from one pair of tables, filled together at first use and only read
 * afterwards. Each kind is entered once with two types: the one reported to callers and the one an
 * std::any holds, which differ for objects, curves and gradients. Both lookups match exactly, so
 * neither searches a class hierarchy.
 */
#include "packages/common/assets/ScriptableVariableUtil.h"

#include <map>
#include <memory>
#include <string>
#include <typeindex>
#include <unordered_map>

#include "engine/base/Exceptions.h"
#include "engine/core/Object.h"
#include "engine/math/AnimationCurve.h"
#include "engine/math/Bounds.h"
#include "engine/math/Color.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/math/Vector4.h"
#include "engine/scene/LayerMask.h"
#include "packages/common/math/Gradient.h"

namespace Verrin::Common {

namespace {

struct Tables {
    std::map<ScriptableVariableType, Engine::TypeId> types;
    // By the type a value of the kind has when held in an std::any.
    std::unordered_map<std::type_index, ScriptableVariableType> typesInverse;

    // Type is what ToType reports and Held is what the any must contain. emplace keeps the first
    // entry, so a second kind added with the same Held could never be the answer of the inverse
    // lookup.
    template <class Type, class Held = Type>
    void Add(ScriptableVariableType kind) {
        types.emplace(kind, Engine::TypeId::Of<Type>());
        typesInverse.emplace(std::type_index(typeid(Held)), kind);
    }
};

// Filled at first use.
const Tables& GetTables() {
    static const Tables tables = [] {
        using K = ScriptableVariableType;
        Tables t;
        t.Add<int32_t>(K::Integer);
        t.Add<bool>(K::Boolean);
        t.Add<float>(K::Float);
        t.Add<std::string>(K::String);
        t.Add<Engine::Color>(K::Color);
        t.Add<Engine::Object, Engine::Object*>(K::ObjectReference);
        t.Add<Engine::LayerMask>(K::LayerMask);
        t.Add<Engine::Vector2>(K::Vector2);
        t.Add<Engine::Vector3>(K::Vector3);
        t.Add<Engine::Vector4>(K::Vector4);
        t.Add<Engine::Rect>(K::Rect);
        t.Add<Engine::AnimationCurve, std::shared_ptr<Engine::AnimationCurve>>(K::AnimationCurve);
        t.Add<Engine::Bounds>(K::Bounds);
        t.Add<Gradient, std::shared_ptr<Gradient>>(K::Gradient);
        t.Add<Engine::Quaternion>(K::Quaternion);
        return t;
    }();
    return tables;
}

} // namespace

ScriptableVariableType ScriptableVariableUtil::ToScriptableVariableType(const std::any& value) {
    // An empty any reports the type void, which is in no table and would come out as String, so it
    // has to be refused before the lookup.
    if (!value.has_value()) throw Engine::ArgumentNullException("value");
    const auto& inverse = GetTables().typesInverse;
    auto it = inverse.find(std::type_index(value.type()));
    return it == inverse.end() ? ScriptableVariableType::String : it->second;
}

Engine::TypeId ScriptableVariableUtil::ToType(ScriptableVariableType type) {
    const auto& types = GetTables().types;
    auto it = types.find(type);
    // A number cast from stored data can fall into a gap of the enum, such as 7 or 12.
    return it == types.end() ? Engine::TypeId() : it->second;
}

} // namespace Verrin::Common
