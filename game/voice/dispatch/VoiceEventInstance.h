#pragma once
// One configured voice event of a mapping, kept and reused for every command of that mapping: what
// Configure writes stays until the next Configure overwrites it. It holds the event in a box, so the
// invoker raises it by run-time type; the box's value is the instance itself (dispatch works on a copy).
//
// An event type is configurable when it carries IConfigurableVoiceEvent; its Configure, when it declares
// one, copies what the phrase said into it (without one, configuring does nothing). Configure takes
// the intent (const Intent&), or its shared pointer when the event keeps the whole intent.
#include <memory>
#include <string>
#include <unordered_set>
#include <utility>

#include "engine/base/TypeId.h"
#include "engine/core/TypeRegistry.h"
#include "game/voice/IVoiceEvent.h"
#include "packages/entities/core/BoxedValue.h"
#include "packages/entities/core/dispatch/EntityEvents.h"
#include "packages/intents/Intent.h"

namespace Verrin::WildWeave::Voice {

class VoiceEventInstance {
public:
    template <VoiceEvent T>
    static std::shared_ptr<VoiceEventInstance> Of(T value = T{}) {
        auto instance = std::shared_ptr<VoiceEventInstance>(new VoiceEventInstance());
        instance->_box = ::Verrin::Entities::BoxedValue::Of(std::move(value));
        instance->_magic = MagicCommandVoiceEvent<T>;
        if constexpr (MagicCommandVoiceEvent<T>) MagicCommandTypes().insert(Engine::TypeId::Of<T>());
        instance->_configurable = ConfigurableVoiceEvent<T>;
        instance->_enter = [] { ::Verrin::Entities::Events::EntityEvents::InitializeNonGenericType<T>(); };
        if constexpr (ConfigurableVoiceEvent<T>) {
            using IntentPtr = std::shared_ptr<::Verrin::Intents::Intent>;
            if constexpr (requires(T& event, const IntentPtr& intent) { event.Configure(intent); })
                instance->_configure = [](void* event, const IntentPtr& intent) { static_cast<T*>(event)->Configure(intent); };
            else if constexpr (requires(T& event, const ::Verrin::Intents::Intent& intent) { event.Configure(intent); })
                instance->_configure = [](void* event, const IntentPtr& intent) { static_cast<T*>(event)->Configure(*intent); };
        }
        return instance;
    }

    Engine::TypeId Type() const noexcept { return _box.Type(); }
    bool IsMagicCommand() const noexcept { return _magic; }
    bool IsConfigurable() const noexcept { return _configurable; }
    // Whether an instance was made of this type and it is a magic command: how code that holds only a
    // delivered event's box (VoiceEventInvokedEvent) tells a magic command.
    static bool IsMagicCommandType(Engine::TypeId type) { return MagicCommandTypes().contains(type); }
    // The event as it will be raised (shared with this instance).
    const ::Verrin::Entities::BoxedValue& Box() const noexcept { return _box; }
    template <VoiceEvent T>
    T* TryGet() const noexcept {
        return _box.TryGet<T>();
    }

    // Copies what the intent said into the event (nothing for an event without Configure, or for no
    // intent).
    void Configure(const std::shared_ptr<::Verrin::Intents::Intent>& intent) {
        if (_configure != nullptr && intent != nullptr) _configure(_box.Data(), intent);
    }

    // Makes the event type known to run-time dispatch even before any handler of it listens (start-up
    // of a table whose events may have no handler yet); until then, or this, it cannot be delivered.
    void EnterForRunTimeDispatch() const { _enter(); }

    // The event's text form: its type's full name, dotted.
    std::string ToString() const { return DottedName(Type()); }
    static std::string DottedName(Engine::TypeId type) {
        std::string name = Engine::TypeRegistry::FullName(type);
        for (std::size_t at = name.find("::"); at != std::string::npos; at = name.find("::", at)) name.replace(at, 2, ".");
        return name;
    }

private:
    VoiceEventInstance() = default;
    static std::unordered_set<Engine::TypeId>& MagicCommandTypes() {
        static std::unordered_set<Engine::TypeId> types;
        return types;
    }

    ::Verrin::Entities::BoxedValue _box;
    bool _magic = false;
    bool _configurable = false;
    void (*_configure)(void* event, const std::shared_ptr<::Verrin::Intents::Intent>& intent) = nullptr;
    void (*_enter)() = nullptr;
};

} // namespace Verrin::WildWeave::Voice
