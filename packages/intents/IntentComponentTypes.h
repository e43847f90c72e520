#pragma once
// Intent components seen through their type name, for the component markers of templates and for
// the stored graph that keeps them. IntentComponentValue holds one component of any intent component
// type; IntentComponentTypes knows, per registered type, how to read one from JSON and how to remove
// the type from an intent. Registration is explicit (RegisterIntentsTypes for NumberComponent; the
// catalogue for its own) and also happens when a template builder names the type.
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

#include "packages/intents/IIntentComponent.h"
#include "packages/intents/Intent.h"

namespace Verrin::Intents {

class IntentComponentValue {
public:
    virtual ~IntentComponentValue() = default;
    virtual std::string_view FullTypeName() const = 0;
    virtual void AppendHash(Engine::Hash128& hash) const = 0;
    // Adds the component to the intent's entity, or replaces the one there.
    virtual void SetOn(Intent& intent) const = 0;
    virtual nlohmann::json ToJson() const = 0;
    // Same type and equal fields (as stored).
    bool SameValue(const IntentComponentValue& other) const {
        return FullTypeName() == other.FullTypeName() && ToJson() == other.ToJson();
    }
};

template <IIntentComponent T>
class IntentComponentBox final : public IntentComponentValue {
public:
    explicit IntentComponentBox(T value) : Value(std::move(value)) {}
    const T Value;

    std::string_view FullTypeName() const override { return T::FullTypeName; }
    void AppendHash(Engine::Hash128& hash) const override { Value.AppendHash(hash); }
    void SetOn(Intent& intent) const override { intent.Set<T>(Value); }
    nlohmann::json ToJson() const override { return nlohmann::json(Value); }
};

struct IntentComponentType {
    std::string fullTypeName;
    std::function<std::shared_ptr<const IntentComponentValue>(const nlohmann::json&)> read;
    std::function<bool(Intent&)> remove;
};

class IntentComponentTypes {
public:
    template <IIntentComponent T>
    static const IntentComponentType& Register() {
        IntentComponentType type;
        type.fullTypeName = std::string(T::FullTypeName);
        type.read = [](const nlohmann::json& json) -> std::shared_ptr<const IntentComponentValue> {
            return std::make_shared<IntentComponentBox<T>>(json.get<T>());
        };
        type.remove = [](Intent& intent) { return intent.Remove<T>(); };
        return Register(std::move(type));
    }
    // The registered type of that name; null when none is.
    static const IntentComponentType* Find(std::string_view fullTypeName);

private:
    // Keeps the first registration of a name.
    static const IntentComponentType& Register(IntentComponentType type);
};

} // namespace Verrin::Intents
