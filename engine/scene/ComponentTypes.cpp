#include "engine/scene/ComponentTypes.h"

#include <cstdlib>
#include <cxxabi.h>
#include <memory>

namespace Engine::Detail {

std::string DemangledTypeName(const std::type_info& type) {
    int status = 0;
    std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
    return status == 0 && name ? std::string(name.get()) : std::string(type.name());
}

ComponentTypeInfo& MakeComponentTypeInfo(const std::type_info& type, int executionOrder, ComponentTypeInfo::Factory create,
                                         uint16_t callbacks) {
    // Never freed: components are destroyed up to the end of the program and read their type's facts.
    auto* info = new ComponentTypeInfo();
    info->name = DemangledTypeName(type);
    info->executionOrder = executionOrder;
    info->create = create;
    info->callbacks = callbacks;
    return *info;
}

} // namespace Engine::Detail
