#pragma once
// Per-type facts about component classes: display name, execution order (`T::ExecutionOrder` when the
// class declares it, else 0), a default factory, and the copy used when a scene object or template is
// instantiated. A type gets its copy with one explicit call at start-up:
//
//     ComponentTypes::Register<Lamp>();                  // copies with Lamp's copy constructor
//     ComponentTypes::Register<Door>(&Door::CopyFields); // or with void (const Door& from, Door& to)
//
// A type without a copy instantiates as a default-constructed component (warned once per type).
//
// `callbacks` says which of the scene component's frame and contact callbacks the type overrides, so
// that the frame loop and the physics skip the ones that would do nothing. It is worked out from the
// type at compile time: a callback counts as overridden unless `&T::Name` is the scene component's own
// (so also when T declares it private or protected, overloads it or inherits it twice).
#include <concepts>
#include <cstdint>
#include <memory>
#include <string>
#include <type_traits>
#include <typeinfo>

namespace Engine {

class Component;
class ComponentRemap;
class SceneComponent;
class Collision;
class Collider;

namespace SceneCallbacks {
inline constexpr uint16_t FixedUpdate = 1u << 0;
inline constexpr uint16_t Update = 1u << 1;
inline constexpr uint16_t LateUpdate = 1u << 2;
inline constexpr uint16_t CollisionEnter = 1u << 3;
inline constexpr uint16_t CollisionStay = 1u << 4;
inline constexpr uint16_t CollisionExit = 1u << 5;
inline constexpr uint16_t TriggerEnter = 1u << 6;
inline constexpr uint16_t TriggerStay = 1u << 7;
inline constexpr uint16_t TriggerExit = 1u << 8;
inline constexpr uint16_t All = 0xFFFFu;
} // namespace SceneCallbacks

struct ComponentTypeInfo {
    using Factory = std::unique_ptr<Component> (*)();
    using Copier = std::unique_ptr<Component> (*)(const Component& source);

    std::string name;
    int executionOrder = 0;
    Factory create = nullptr; // null when the type has no default constructor
    Copier copy = nullptr;    // null until the type registers its copy
    // After a clone, before OnAfterClone: points the copy's stored component references into the new tree
    // (set by the type's field table when it has such fields).
    void (*remapFields)(Component& copy, const ComponentRemap& remap) = nullptr;
    bool warnedMissingCopy = false;
    uint16_t callbacks = SceneCallbacks::All; // the SceneCallbacks the type overrides
};

namespace Detail {
std::string DemangledTypeName(const std::type_info& type);
// A type's facts, made once and kept for the program's life; out of line so that each component type
// adds only the call.
ComponentTypeInfo& MakeComponentTypeInfo(const std::type_info& type, int executionOrder, ComponentTypeInfo::Factory create,
                                         uint16_t callbacks = SceneCallbacks::All);

template <class T>
constexpr uint16_t SceneCallbacksOf() {
    if constexpr (!std::is_base_of_v<SceneComponent, T>) {
        return SceneCallbacks::All;
    } else {
        using Frame = void (SceneComponent::*)();
        using Contact = void (SceneComponent::*)(const Collision&);
        using Trigger = void (SceneComponent::*)(Collider&);
        uint16_t mask = 0;
        if constexpr (!requires { { &T::FixedUpdate } -> std::same_as<Frame>; }) mask |= SceneCallbacks::FixedUpdate;
        if constexpr (!requires { { &T::Update } -> std::same_as<Frame>; }) mask |= SceneCallbacks::Update;
        if constexpr (!requires { { &T::LateUpdate } -> std::same_as<Frame>; }) mask |= SceneCallbacks::LateUpdate;
        if constexpr (!requires { { &T::OnCollisionEnter } -> std::same_as<Contact>; }) mask |= SceneCallbacks::CollisionEnter;
        if constexpr (!requires { { &T::OnCollisionStay } -> std::same_as<Contact>; }) mask |= SceneCallbacks::CollisionStay;
        if constexpr (!requires { { &T::OnCollisionExit } -> std::same_as<Contact>; }) mask |= SceneCallbacks::CollisionExit;
        if constexpr (!requires { { &T::OnTriggerEnter } -> std::same_as<Trigger>; }) mask |= SceneCallbacks::TriggerEnter;
        if constexpr (!requires { { &T::OnTriggerStay } -> std::same_as<Trigger>; }) mask |= SceneCallbacks::TriggerStay;
        if constexpr (!requires { { &T::OnTriggerExit } -> std::same_as<Trigger>; }) mask |= SceneCallbacks::TriggerExit;
        return mask;
    }
}

template <class T>
constexpr int ExecutionOrderOf() {
    if constexpr (requires { T::ExecutionOrder; })
        return static_cast<int>(T::ExecutionOrder);
    else
        return 0;
}

template <class T>
std::unique_ptr<Component> DefaultCreate() {
    return std::unique_ptr<Component>(new T());
}
} // namespace Detail

template <class T>
struct ComponentType {
    static ComponentTypeInfo& Info() {
        static ComponentTypeInfo& info = Detail::MakeComponentTypeInfo(typeid(T), Detail::ExecutionOrderOf<T>(), Create(),
                                                                            Detail::SceneCallbacksOf<T>());
        return info;
    }

private:
    static constexpr ComponentTypeInfo::Factory Create() {
        if constexpr (std::is_default_constructible_v<T>)
            return &Detail::DefaultCreate<T>;
        else
            return nullptr;
    }
};

class ComponentTypes {
public:
    template <class T>
    static void Register() {
        static_assert(std::is_copy_constructible_v<T>,
                      "Register<T>() copies with T's copy constructor; pass a field copy function instead");
        ComponentType<T>::Info().copy = [](const Component& source) -> std::unique_ptr<Component> {
            return std::unique_ptr<Component>(new T(static_cast<const T&>(source)));
        };
    }

    // Copies into a default-constructed T with `copyFields(from, to)`.
    template <class T>
    static void Register(void (*copyFields)(const T& from, T& to));

    template <class T>
    static bool IsRegistered() {
        return ComponentType<T>::Info().copy != nullptr;
    }
};

namespace Detail {
template <class T>
inline void (*g_copyFields)(const T&, T&) = nullptr;
}

template <class T>
void ComponentTypes::Register(void (*copyFields)(const T& from, T& to)) {
    static_assert(std::is_default_constructible_v<T>, "a field copy needs a default-constructible type");
    Detail::g_copyFields<T> = copyFields;
    ComponentType<T>::Info().copy = [](const Component& source) -> std::unique_ptr<Component> {
        std::unique_ptr<Component> made = Detail::DefaultCreate<T>();
        Detail::g_copyFields<T>(static_cast<const T&>(source), static_cast<T&>(*made));
        return made;
    };
}

} // namespace Engine
