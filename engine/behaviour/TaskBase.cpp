/*
 * Gives a task its display name and ties it to the owner, blackboard and variables it works with
 * when its graph starts.
 */
#include "engine/behaviour/TaskBase.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>
#include <typeinfo>

#include "engine/behaviour/GraphOwner.h"
#include "engine/core/Log.h"

namespace Engine::BT {

std::string TaskBase::info() const {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> demangled(abi::__cxa_demangle(typeid(*this).name(), nullptr, nullptr, &status), std::free);
    std::string text = status == 0 && demangled ? demangled.get() : typeid(*this).name();
    // Keeps what follows the last scope mark, so Engine::BT::ActionList becomes ActionList.
    if (std::size_t cut = text.rfind("::"); cut != std::string::npos) text = text.substr(cut + 2);
    return text;
}

void TaskBase::Initialize(GraphOwner& owner, Blackboard& blackboard) {
    _owner = &owner;
    _blackboard = &blackboard;
    // A parameter that fails to bind is logged and the loop goes on, so one start reports each of
    // them.
    for (BBParameterBase* p : _parameters)
        if (!p->Bind(blackboard)) {
            if (p->useBlackboard())
                Log::Error("Task '" + info() + "': blackboard parameter '" + p->name + "' has no variable of its type.", &owner);
            else
                Log::Error("Task '" + info() + "': a blackboard-only parameter names no variable.", &owner);
        }
}

} // namespace Engine::BT
