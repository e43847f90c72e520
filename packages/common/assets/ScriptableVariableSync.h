#pragma once
// Copies a member of another component into a scriptable variable every frame.
//
// The member is found by name when the component wakes, among the fields and properties that the
// component's run-time type (or one of its registered base classes) declares in the TypeRegistry;
// a missing component, an unregistered type or an unknown name leave it idle without a message.
// Each frame the member is read and stored with ScriptableVariable::SetValue. Plain values (numbers,
// vectors, colours) are stored every frame; text, objects, curves and gradients only when they
// differ from what was stored last, so a value someone else wrote meanwhile stays until the member
// changes. Stops once the component is destroyed.
#include <any>
#include <string>

#include "engine/core/Handle.h"
#include "engine/base/TypeId.h"
#include "engine/core/TypeInfo.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/assets/ScriptableVariable.h"

namespace Verrin::Common {

class ScriptableVariableSync : public Engine::SceneComponent {
public:
    ScriptableVariableSync() = default;
    // The fields the editor sets: whose member, its name, and the variable it goes to.
    ScriptableVariableSync(Engine::Component* component, std::string memberName, ScriptableVariable* scriptableVariable);

    void Awake() override;
    void Update() override;

    // The member found at wake-up, or null.
    const Engine::MemberInfo* memberInfo() const noexcept { return _memberInfo; }

private:
    Engine::Handle<Engine::Component> _component;
    std::string _memberName;
    Engine::Handle<ScriptableVariable> _scriptableVariable;
    const Engine::MemberInfo* _memberInfo = nullptr;
    Engine::TypeId _componentType; // the run-time type of _component
    Engine::TypeId _memberOwner;   // the registered type that declares the member
    std::any _prevValue;
};

} // namespace Verrin::Common
