#include "packages/common/assets/ScriptableVariableSync.h"

#include <memory>
#include <string_view>
#include <utility>

#include "engine/core/TypeRegistry.h"
#include "engine/math/AnimationCurve.h"
#include "packages/common/math/Gradient.h"

namespace Verrin::Common {

namespace {

// The two compilers' spellings of a type name differ only for anonymous namespaces.
std::string Normalised(std::string_view name) {
    std::string result(name);
    constexpr std::string_view demangled = "(anonymous namespace)";
    for (std::size_t at = result.find(demangled); at != std::string::npos; at = result.find(demangled, at))
        result.replace(at, demangled.size(), "{anonymous}");
    return result;
}

// The registered type of a component's run-time type, found by the name the scene layer keeps.
const Engine::TypeInfo* RegisteredTypeOf(const Engine::Component& component) {
    const std::string wanted = Normalised(component.typeInfo().name);
    for (const Engine::TypeInfo* info : Engine::TypeRegistry::Types())
        if (Normalised(info->id().CompilerName()) == wanted) return info;
    return nullptr;
}

// An instance member named `name` of the type or, failing that, of its registered base classes.
const Engine::MemberInfo* FindMember(const Engine::TypeInfo& type, const std::string& name, Engine::TypeId& owner) {
    for (const Engine::MemberInfo& member : type.members()) {
        if (member.name() == name && !member.IsStatic()) {
            owner = type.id();
            return &member;
        }
    }
    for (const Engine::BaseInfo& base : type.bases()) {
        if (base.kind != Engine::BaseKind::Class) continue;
        const Engine::TypeInfo* baseInfo = Engine::TypeRegistry::Get(base.type);
        if (baseInfo == nullptr) continue;
        if (const Engine::MemberInfo* found = FindMember(*baseInfo, name, owner)) return found;
    }
    return nullptr;
}

template <class V>
bool HoldsEqual(const std::any& a, const std::any& b) {
    return *std::any_cast<V>(&a) == *std::any_cast<V>(&b);
}

// Whether a read value is the one stored last: text, curves and gradients by content, objects by
// identity. Plain values never count as the same, so they are stored again every frame.
bool IsSameReference(const std::any& read, const std::any& previous) {
    if (!read.has_value() || !previous.has_value()) return !read.has_value() && !previous.has_value();
    if (read.type() != previous.type()) return false;
    if (read.type() == typeid(std::string)) return HoldsEqual<std::string>(read, previous);
    if (read.type() == typeid(Engine::Object*)) return HoldsEqual<Engine::Object*>(read, previous);
    if (read.type() == typeid(Engine::Handle<Engine::Object>)) return HoldsEqual<Engine::Handle<Engine::Object>>(read, previous);
    if (read.type() == typeid(std::shared_ptr<Engine::AnimationCurve>))
        return HoldsEqual<std::shared_ptr<Engine::AnimationCurve>>(read, previous);
    if (read.type() == typeid(Engine::AnimationCurve)) return HoldsEqual<Engine::AnimationCurve>(read, previous);
    if (read.type() == typeid(std::shared_ptr<Gradient>)) return HoldsEqual<std::shared_ptr<Gradient>>(read, previous);
    if (read.type() == typeid(Gradient)) return HoldsEqual<Gradient>(read, previous);
    return false;
}

} // namespace

ScriptableVariableSync::ScriptableVariableSync(Engine::Component* component, std::string memberName,
                                               ScriptableVariable* scriptableVariable)
    : _component(component), _memberName(std::move(memberName)), _scriptableVariable(scriptableVariable) {}

void ScriptableVariableSync::Awake() {
    _memberInfo = nullptr;
    Engine::Component* component = _component.Get();
    if (component == nullptr) return;
    const Engine::TypeInfo* type = RegisteredTypeOf(*component);
    if (type == nullptr) return;
    _componentType = type->id();
    _memberInfo = FindMember(*type, _memberName, _memberOwner);
}

void ScriptableVariableSync::Update() {
    if (_memberInfo == nullptr) return;
    Engine::Component* component = _component.Get();
    if (component == nullptr) return;
    void* declaring = Engine::TypeRegistry::Cast(dynamic_cast<void*>(component), _componentType, _memberOwner);
    std::any value = _memberInfo->GetValue(declaring);
    if (IsSameReference(value, _prevValue)) return;
    _scriptableVariable->SetValue(value);
    _prevValue = std::move(value);
}

} // namespace Verrin::Common
