#pragma once
// A value of a plain value type that any number of modifiers adjust in ascending order, ties in the
// order they were added, so the modifier with the highest order has the last word. The result is
// cached: changing the base value or the modifier list, or a modifier raising its dirtied event,
// makes the next read recompute it. When a modifier reports a change and the value has listeners,
// it is recomputed at once and the listeners hear the new value.
//
// Modifiers are held by shared pointer but not owned in spirit: the value subscribes to each one's
// dirtied event, so take a modifier out (RemoveModifier, ClearModifiers) before it goes away. Pass
// Engine::DI::NonOwning(*this) for an engine object that modifies a value.
//
// Modifiers configured in data (_serializedModifiers) are stored by reference (SerializedReferences)
// and come into effect, at order 0, when the value is loaded. Injecting the holder with
// `in.Into(_value)` injects them, puts the value on the container's disposal list and initialises
// it; inside a pooled object's container (one with a PoolManagerBinding and a PoolInterfaceKernel)
// the value joins the kernel's lists instead, so it initialises at every spawn and disposes at every
// despawn. A value made in code has no configured modifiers and needs none of this.
//
// Copies are fresh: the same base value and copies of the configured modifiers, but no modifiers
// added in code, no listeners and no registrations. Main thread only (subscribing to the value's
// event is safe from any thread).
#include <algorithm>
#include <cmath>
#include <concepts>
#include <cstddef>
#include <memory>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/CallbackList.h"
#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/core/ISerializationCallbackReceiver.h"
#include "engine/core/Log.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "engine/di/Kernel.h"
#include "engine/di/NonOwning.h"
#include "packages/common/scene-objects/IDespawnable.h"
#include "packages/common/collections/IListInsertIntoSortedListExtensions.h"
#include "packages/common/scene-objects/ISpawnable.h"
#include "packages/common/scene-objects/PoolInterfaceKernel.h"
#include "packages/common/scene-objects/PoolManagerBinding.h"
#include "packages/modifiable/IModifier.h"
#include "packages/modifiable/SerializedReferenceScope.h"
#include "packages/modifiable/SerializedReferences.h"

namespace Verrin::ModifiableVars {

template <class T>
class Modifiable final : public Engine::DI::IDisposable,
                         public Common::ISpawnable,
                         public Common::IDespawnable,
                         public Engine::ISerializationCallbackReceiver {
    static_assert(std::is_copy_constructible_v<T> && std::is_default_constructible_v<T>,
                  "a Modifiable holds a plain value type");

public:
    // One active modifier; ordered by Order alone, not-a-number lowest (two of them compare equal).
    // `auto [modifier, order] = entry;` takes it apart.
    struct ModifierOrder {
        std::shared_ptr<IModifier<T>> Modifier;
        float Order = 0.0f;

        int CompareTo(const ModifierOrder& other) const noexcept {
            if (Order < other.Order) return -1;
            if (Order > other.Order) return 1;
            if (Order == other.Order) return 0;
            const bool thisNaN = std::isnan(Order);
            const bool otherNaN = std::isnan(other.Order);
            if (thisNaN == otherNaN) return 0;
            return thisNaN ? -1 : 1;
        }
    };

    using ValueChangedEventHandler = Engine::Delegate<void(Modifiable<T>& modifiable, const T& value)>;
    using ModifierList = std::vector<std::shared_ptr<IModifier<>>>;

    Modifiable() = default;
    // Also the conversion from T: a value with no modifiers.
    Modifiable(T baseValue) : _baseValue(std::move(baseValue)) {}

    Modifiable(const Modifiable& other)
        : Engine::DI::IDisposable(), Common::ISpawnable(), Common::IDespawnable(),
          Engine::ISerializationCallbackReceiver(), _baseValue(other._baseValue),
          _serializedModifiers(SerializedReferences<IModifier<>>::Clone(other._serializedModifiers)) {
        OnAfterDeserialize();
    }

    // Takes the other's base value and copies of its configured modifiers; this value's listeners and
    // registrations stay, its modifiers added in code go.
    Modifiable& operator=(const Modifiable& other) {
        if (this == &other) return *this;
        ModifierList copies = SerializedReferences<IModifier<>>::Clone(other._serializedModifiers);
        _baseValue = other._baseValue;
        _serializedModifiers = std::move(copies);
        OnAfterDeserialize();
        return *this;
    }

    ~Modifiable() override {
        for (const ModifierOrder& entry : _modifiers) {
            try {
                entry.Modifier->UnsubscribeDirtiedEvent(DirtiedHandler());
            } catch (...) {
                Engine::Log::Exception(std::current_exception());
            }
        }
        Unregister();
    }

    const T& BaseValue() const noexcept { return _baseValue; }
    void SetBaseValue(T value) {
        _baseValue = std::move(value);
        _cached = false;
    }

    // The base value after every modifier. An exception from a modifier propagates and leaves the
    // cache stale.
    T Value() const {
        if (!_cached) {
            T value = _baseValue;
            // By index: a modifier may change the list while it runs.
            for (std::size_t i = 0; i < _modifiers.size(); ++i) {
                std::shared_ptr<IModifier<T>> modifier = _modifiers[i].Modifier;
                modifier->Modify(value);
            }
            _cachedValue = std::move(value);
            _cached = true;
        }
        return _cachedValue;
    }
    operator T() const { return Value(); }

    // Inserted after every entry of equal order. The same modifier may be added more than once; each
    // entry applies and subscribes on its own. ArgumentNullException for a null modifier.
    void AddModifier(std::shared_ptr<IModifier<T>> modifier, float order) {
        if (!modifier) throw Engine::ArgumentNullException("modifier");
        modifier->SubscribeDirtiedEvent(DirtiedHandler());
        Common::InsertIntoSortedList(_modifiers, ModifierOrder{std::move(modifier), order});
        _cached = false;
    }

    // The first (lowest-order) entry of this very modifier; false when there is none.
    bool RemoveModifier(const std::shared_ptr<IModifier<T>>& modifier) {
        return RemoveFirst([&](const ModifierOrder& entry) { return entry.Modifier.get() == modifier.get(); });
    }
    // The first entry of this modifier with exactly this order (not-a-number matches not-a-number).
    bool RemoveModifier(const std::shared_ptr<IModifier<T>>& modifier, float order) {
        return RemoveFirst([&](const ModifierOrder& entry) {
            return entry.Modifier.get() == modifier.get() &&
                   (entry.Order == order || (std::isnan(entry.Order) && std::isnan(order)));
        });
    }

    // Unsubscribes from every entry's modifier, in list order, then empties the list.
    void ClearModifiers() {
        for (const ModifierOrder& entry : _modifiers) entry.Modifier->UnsubscribeDirtiedEvent(DirtiedHandler());
        _modifiers.clear();
        _cached = false;
    }

    void SubscribeValueChangedEvent(const ValueChangedEventHandler& handler) { _valueChangedEvent.Add(handler); }
    void UnsubscribeValueChangedEvent(const ValueChangedEventHandler& handler) { _valueChangedEvent.Remove(handler); }

    // The text of Value.
    std::string ToString() const {
        const T value = Value();
        if constexpr (std::is_same_v<T, bool>) {
            return value ? "True" : "False";
        } else if constexpr (requires { { value.ToString() } -> std::convertible_to<std::string>; }) {
            return value.ToString();
        } else {
            static_assert(fmt::is_formattable<T>::value, "T needs a ToString() or a fmt formatter");
            return fmt::format("{}", value);
        }
    }

    // Run when the container injects the holder (`in.Into(value)`).
    void InjectMembers(Engine::DI::Injector& in) {
        Engine::DI::DiContainer& container = in.Container();
        for (const std::shared_ptr<IModifier<>>& modifier : _serializedModifiers) {
            if (!modifier) {
                Engine::Log::Error("Serialized modifier in Modifiable is null!");
                continue;
            }
            container.Inject(*modifier);
        }
        RegisterForDisposal(container);

        std::shared_ptr<Common::PoolInterfaceKernel> poolKernel = container.TryResolve<Common::PoolInterfaceKernel>();
        if (poolKernel && container.HasBinding<Common::PoolManagerBinding>()) {
            JoinPoolKernel(*poolKernel);
        } else {
            Initialize();
        }
    }

    // Marks the cache stale and initialises every configured modifier that is initialisable, in order.
    void Initialize() {
        _cached = false;
        for (const std::shared_ptr<IModifier<>>& modifier : _serializedModifiers)
            if (auto* initializable = dynamic_cast<Engine::DI::IInitializable*>(modifier.get())) initializable->Initialize();
    }

    // Disposes every configured modifier that is disposable, in order.
    void Dispose() override {
        for (const std::shared_ptr<IModifier<>>& modifier : _serializedModifiers)
            if (auto* disposable = dynamic_cast<Engine::DI::IDisposable*>(modifier.get())) disposable->Dispose();
    }

    void OnSpawned(bool /*firstSpawn*/) override { Initialize(); }
    void OnDespawned() override { Dispose(); }

    void OnBeforeSerialize() override {}
    // Replaces the active modifiers with the configured ones of this T, at order 0, in array order
    // (missing entries and modifiers of another value type are skipped).
    void OnAfterDeserialize() override {
        _cached = false;
        if (!_modifiers.empty()) ClearModifiers();
        if (_serializedModifiers.empty()) return;
        _modifiers.reserve(_serializedModifiers.size());
        for (const std::shared_ptr<IModifier<>>& stored : _serializedModifiers) {
            std::shared_ptr<IModifier<T>> modifier = std::dynamic_pointer_cast<IModifier<T>>(stored);
            if (!modifier) continue;
            modifier->SubscribeDirtiedEvent(DirtiedHandler());
            _modifiers.push_back(ModifierOrder{std::move(modifier), 0.0f});
        }
    }

    // The configured modifiers, as data set them. Setting them from code behaves as loading does.
    const ModifierList& SerializedModifiers() const noexcept { return _serializedModifiers; }
    void SetSerializedModifiers(ModifierList modifiers) {
        _serializedModifiers = std::move(modifiers);
        OnAfterDeserialize();
    }

private:
    template <class U>
    friend void to_json(nlohmann::json& json, const Modifiable<U>& value);
    template <class U>
    friend void from_json(const nlohmann::json& json, Modifiable<U>& value);

    typename IModifier<T>::DirtiedEventHandler DirtiedHandler() {
        return IModifier<T>::DirtiedEventHandler::template From<&Modifiable::OnModifierDirtied>(this);
    }

    void OnModifierDirtied(IModifier<T>& /*modifier*/) {
        _cached = false;
        if (_valueChangedEvent.Empty()) return;
        const T value = Value();
        _valueChangedEvent.Invoke(*this, value);
    }

    template <class Match>
    bool RemoveFirst(Match&& match) {
        auto it = std::find_if(_modifiers.begin(), _modifiers.end(), match);
        if (it == _modifiers.end()) return false;
        std::shared_ptr<IModifier<T>> modifier = std::move(it->Modifier);
        _modifiers.erase(it);
        _cached = false;
        modifier->UnsubscribeDirtiedEvent(DirtiedHandler());
        return true;
    }

    // The container that owns the kernel is kept (weakly), so the entry can be taken out if this value
    // goes away first.
    void RegisterForDisposal(Engine::DI::DiContainer& container) {
        Engine::DI::DiContainer* owner = &container;
        while (owner != nullptr && !owner->HasOwnKernel()) owner = owner->Parent();
        if (owner == nullptr) return;
        if (auto previous = _disposalContainer.lock()) previous->GetKernel().RemoveDisposable(*this);
        _disposalContainer = owner->weak_from_this();
        owner->GetKernel().AddDisposable(Engine::DI::NonOwning<Engine::DI::IDisposable>(*this));
    }

    void JoinPoolKernel(Common::PoolInterfaceKernel& kernel) {
        auto& spawnables = kernel.Spawnables;
        if (std::none_of(spawnables.begin(), spawnables.end(), [this](const auto& s) { return s.get() == this; }))
            spawnables.push_back(Engine::DI::NonOwning<Common::ISpawnable>(*this));
        auto& despawnables = kernel.Despawnables;
        if (std::none_of(despawnables.begin(), despawnables.end(), [this](const auto& d) { return d.get() == this; }))
            despawnables.push_back(Engine::DI::NonOwning<Common::IDespawnable>(*this));
        _poolKernel = &kernel;
    }

    void Unregister() noexcept {
        try {
            if (auto container = _disposalContainer.lock()) container->GetKernel().RemoveDisposable(*this);
            if (Common::PoolInterfaceKernel* kernel = _poolKernel.Get()) {
                std::erase_if(kernel->Spawnables, [this](const auto& s) { return s.get() == this; });
                std::erase_if(kernel->Despawnables, [this](const auto& d) { return d.get() == this; });
            }
        } catch (...) {
            Engine::Log::Exception(std::current_exception());
        }
    }

    std::vector<ModifierOrder> _modifiers;
    T _baseValue{};
    ModifierList _serializedModifiers;
    mutable bool _cached = false;
    mutable T _cachedValue{};
    Engine::CallbackList<void(Modifiable<T>&, const T&)> _valueChangedEvent;

    std::weak_ptr<Engine::DI::DiContainer> _disposalContainer;
    Engine::Handle<Common::PoolInterfaceKernel> _poolKernel;
};

// Stored fields: "_baseValue", "_serializedModifiers" (entries {type, id, fields} or null),
// "_cached" and "_cachedValue". The JSON layer rebuilds the active modifiers after reading.
template <class T>
void to_json(nlohmann::json& json, const Modifiable<T>& value) {
    SerializedReferenceScope scope;
    nlohmann::json modifiers = nlohmann::json::array();
    for (const auto& modifier : value._serializedModifiers)
        modifiers.push_back(SerializedReferences<IModifier<>>::Write(modifier));
    json = nlohmann::json::object();
    json["_baseValue"] = value._baseValue;
    json["_serializedModifiers"] = std::move(modifiers);
    json["_cached"] = value._cached;
    json["_cachedValue"] = value._cachedValue;
}

// Missing fields keep what the value holds; nothing changes when a field does not fit.
template <class T>
void from_json(const nlohmann::json& json, Modifiable<T>& value) {
    SerializedReferenceScope scope;
    T baseValue = value._baseValue;
    T cachedValue = value._cachedValue;
    bool cached = value._cached;
    typename Modifiable<T>::ModifierList modifiers = value._serializedModifiers;
    if (auto it = json.find("_baseValue"); it != json.end()) it->get_to(baseValue);
    if (auto it = json.find("_cached"); it != json.end()) it->get_to(cached);
    if (auto it = json.find("_cachedValue"); it != json.end()) it->get_to(cachedValue);
    if (auto it = json.find("_serializedModifiers"); it != json.end()) {
        modifiers.clear();
        // null is an absent list, which counts as empty; anything else but a list throws.
        if (!it->is_null()) {
            const auto& stored = it->template get_ref<const nlohmann::json::array_t&>();
            modifiers.reserve(stored.size());
            for (const nlohmann::json& entry : stored) modifiers.push_back(SerializedReferences<IModifier<>>::Read(entry));
        }
    }
    value._baseValue = std::move(baseValue);
    value._cachedValue = std::move(cachedValue);
    value._cached = cached;
    value._serializedModifiers = std::move(modifiers);
}

} // namespace Verrin::ModifiableVars
