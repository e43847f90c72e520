/*
 * Holds the parts of the JNI argument conversion that need no template: the warning, the exception
 * and the object-array case, which J::Value reaches from its compile-time branches.
 */
#include "packages/android-opengl/J.h"

#include <fmt/format.h>

#include "engine/base/Exceptions.h"
#include "engine/core/Log.h"

namespace Verrin::Rendering::Detail {

void WarnObsoleteByte() {
    Engine::Log::Warning("Passing Byte arguments to Java methods is obsolete, pass SByte parameters instead");
}

void ThrowUnknownArgumentType(std::string_view typeName) {
    throw Engine::ArgumentException(fmt::format("JNI; Unknown argument type '{0}'", typeName));
}

Engine::jvalue FromObjects(const std::vector<Engine::JavaObject>& objects) {
    // The raw references keep the list's order; an empty list still goes through ToObjectArray.
    std::vector<Engine::jobject> raw;
    raw.reserve(objects.size());
    for (const Engine::JavaObject& object : objects) raw.push_back(object.GetRawObject());
    Engine::jvalue out{};
    out.l = Engine::JavaNative::ToObjectArray(raw);
    return out;
}

} // namespace Verrin::Rendering::Detail
