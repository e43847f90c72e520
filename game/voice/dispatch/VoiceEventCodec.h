#pragma once
// A voice event of an event mapping in scene and template files: {"type": <stored name>, ...its
// fields}, of a type with a field table that was entered with VoiceEventTypes::Register. Every build
// makes a fresh instance (VoiceEventInstance::Of), so scenes never share one. A name that is not
// registered, a type that was not entered or a field that is not the type's is an error of the field;
// null is no event (the mapping is then left out by the invoker).
//
// Register at start-up on the main thread, after the type's field table; look-ups are safe from any
// thread once registration is done.
#include <memory>

#include "engine/base/TypeId.h"
#include "engine/scene/data/FieldTable.h"
#include "game/voice/dispatch/VoiceEventInstance.h"

namespace Verrin::WildWeave::Voice {

struct VoiceEventTypes {
    using Maker = std::shared_ptr<VoiceEventInstance> (*)(const void* value);

    // Lets values of T be written as mapped events. Registering a type twice changes nothing.
    template <VoiceEvent T>
    static void Register() {
        Add(Engine::TypeId::Of<T>(), [](const void* value) { return VoiceEventInstance::Of<T>(*static_cast<const T*>(value)); });
    }
    // Null when the type was not entered.
    static Maker Find(Engine::TypeId type) noexcept;

private:
    static void Add(Engine::TypeId type, Maker maker);
};

} // namespace Verrin::WildWeave::Voice

template <>
struct Engine::CodecOf<std::shared_ptr<Verrin::WildWeave::Voice::VoiceEventInstance>> {
    static ValueCodec<std::shared_ptr<Verrin::WildWeave::Voice::VoiceEventInstance>> Make();
};
