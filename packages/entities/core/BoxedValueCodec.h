#pragma once
// BoxedValue in scene and template files: {"type": <stored name>, ...its fields}, a value of a type with
// a field table that was entered with BoxedValueTypes::Register (component values of an entity's list,
// scene events); null is the empty box. Every build makes the value anew through the type's factory and
// table, so instances of a template never share a box written by the file.
//
// A name that is not registered, a type that was not entered, or a field that is not the type's is an
// error of the field. Register at start-up on the main thread, after the type's field table; look-ups
// are safe from any thread once registration is done.
#include <functional>
#include <string>

#include "engine/base/TypeId.h"
#include "engine/scene/data/FieldTable.h"
#include "packages/entities/core/BoxedValue.h"

namespace Verrin::Entities {

struct BoxedValueTypes {
    using Boxer = BoxedValue (*)(const void* value);

    // Lets values of T be written in boxed lists. Registering a type twice changes nothing.
    template <class T>
    static void Register() {
        Add(Engine::TypeId::Of<T>(), [](const void* value) { return BoxedValue::Of(*static_cast<const T*>(value)); });
    }
    // Null when the type was not entered.
    static Boxer Find(Engine::TypeId type) noexcept;

private:
    static void Add(Engine::TypeId type, Boxer boxer);
};

} // namespace Verrin::Entities

template <>
struct Engine::CodecOf<Verrin::Entities::BoxedValue> {
    static ValueCodec<Verrin::Entities::BoxedValue> Make();
};
