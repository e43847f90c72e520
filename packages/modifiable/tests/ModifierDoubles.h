/*
 * The doubles share one base that keeps the dirtied subscribers, so a test can raise the event by
 * hand and count who is attached. Op wraps a callable for modifiers built in code, while the other
 * kinds are plain classes that RegisterKinds enters in the type registry and, for real modifiers,
 * among the serialized references. RegisterKinds has to run before those kinds are looked up
 * there.
 */
#pragma once
// Modifiers for the tests: a float modifier running a chosen operation and counting its calls, and
// registered kinds that data can configure.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/CallbackList.h"
#include "engine/core/TypeBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/di/DiContainer.h"
#include "engine/di/IDisposable.h"
#include "engine/di/IInitializable.h"
#include "packages/modifiable/IModifier.h"
#include "packages/modifiable/SerializedReferences.h"

namespace ModifierDoubles {

using Verrin::ModifiableVars::IModifier;

// Holds the subscriber list so that a derived modifier just supplies Modify. The list does not
// keep subscribers alive; they must unsubscribe before they are destroyed.
template <class T>
class ModifierBase : public IModifier<T> {
public:
    using Handler = typename IModifier<T>::DirtiedEventHandler;
    void SubscribeDirtiedEvent(const Handler& handler) override { _dirtied.Add(handler); }
    void UnsubscribeDirtiedEvent(const Handler& handler) override { _dirtied.Remove(handler); }
    // Changing a modifier's fields does not raise the event; a test calls this to make the holders
    // notice.
    void RaiseDirtied() { _dirtied.Invoke(*this); }
    std::size_t subscriberCount() const { return _dirtied.Count(); }

private:
    Engine::CallbackList<void(IModifier<T>&)> _dirtied;
};

class Op : public ModifierBase<float> {
public:
    explicit Op(std::function<void(float&)> op) : _op(std::move(op)) {}
    void Modify(float& value) override {
        // Counted before the operation runs, so a call that throws is counted too.
        ++calls;
        _op(value);
    }
    int calls = 0;

private:
    std::function<void(float&)> _op;
};

// Returns the concrete Op, so a test can keep the pointer and read calls and subscriberCount()
// after handing it to a value.
inline std::shared_ptr<Op> Adds(float amount) {
    return std::make_shared<Op>([amount](float& v) { v += amount; });
}
inline std::shared_ptr<Op> Multiplies(float factor) {
    return std::make_shared<Op>([factor](float& v) { v *= factor; });
}

// Configured in data: adds `amount` plus a bonus the container provides under "Bonus"; records its
// lifecycle calls.
class AddAmount : public ModifierBase<float>, public Engine::DI::IInitializable, public Engine::DI::IDisposable {
public:
    float amount = 0.0f;
    float bonus = 0.0f;
    int initializeCalls = 0;
    int disposeCalls = 0;
    int injections = 0;

    void Modify(float& value) override { value += amount + bonus; }
    void InjectMembers(Engine::DI::Injector& in) override {
        // A count above 1 shows that the same object was injected again.
        ++injections;
        in.Optional(bonus, "Bonus");
    }
    void Initialize() override { ++initializeCalls; }
    void Dispose() override { ++disposeCalls; }
};
inline void to_json(nlohmann::json& json, const AddAmount& m) { json = {{"amount", m.amount}}; }
// at() throws when "amount" is absent, so such a record is refused instead of being read as 0. The
// bonus and the counters are runtime state and are not stored.
inline void from_json(const nlohmann::json& json, AddAmount& m) { json.at("amount").get_to(m.amount); }

// Configured in data, without fields.
class Doubles : public ModifierBase<float> {
public:
    void Modify(float& value) override { value *= 2.0f; }
};

// A modifier of another value type.
class AddsOneToInt : public ModifierBase<int> {
public:
    void Modify(int& value) override { value += 1; }
};

// Registered in the type registry but not a modifier.
struct NotAModifier {
    int x = 0;
};

inline void RegisterKinds() {
    using Engine::TypeBuilder;
    using Verrin::ModifiableVars::SerializedReferences;
    // AddAmount stands for the whole set: it is registered first, and once it is known, later
    // calls return without registering the names again.
    if (Engine::TypeRegistry::Get<AddAmount>() != nullptr) return;
    TypeBuilder<AddAmount>("Tests.AddAmount", "Tests").Factory().Register();
    TypeBuilder<Doubles>("Tests.Doubles", "Tests").Factory().Register();
    TypeBuilder<AddsOneToInt>("Tests.AddsOneToInt", "Tests").Factory().Register();
    TypeBuilder<NotAModifier>("Tests.NotAModifier", "Tests").Factory().Register();
    SerializedReferences<IModifier<>>::Register<AddAmount>();
    SerializedReferences<IModifier<>>::Register<Doubles>();
    // The int modifier goes under the same IModifier<> as the float ones, so the value type is not
    // told apart at this step.
    SerializedReferences<IModifier<>>::Register<AddsOneToInt>();
}

inline std::shared_ptr<AddAmount> MakeAddAmount(float amount) {
    auto m = std::make_shared<AddAmount>();
    m->amount = amount;
    return m;
}

} // namespace ModifierDoubles
