#pragma once
// The one contract for anything with a place in space: world position, rotation and scale, the same
// relative to the thing's parent, and the six unit directions (always through the world rotation).
//
// Two forms of the same contract:
// - ITransform, the shared-object form (an abstract class), for transforms that others hold and
//   change: TransformClass, TransformWrapper and the parented transforms.
// - The concepts ReadableTransform and WritableTransform, which value transforms (TransformStruct,
//   poses) satisfy without a virtual table. All transform math in TransformUtil is written over
//   these concepts and binds to the concrete type at each call.
//
// Properties are member functions: position() reads, SetPosition(value) writes. There is no setter
// of the world scale: code that copies a scale writes SetLocalScale.
#include <concepts>

#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"

namespace Verrin::Common {

// The members every transform can be read through.
template <class T>
concept ReadableTransform = requires(const T& t) {
    { t.IsNull() } -> std::convertible_to<bool>;
    { t.position() } -> std::convertible_to<Engine::Vector3>;
    { t.rotation() } -> std::convertible_to<Engine::Quaternion>;
    { t.scale() } -> std::convertible_to<Engine::Vector3>;
    { t.localPosition() } -> std::convertible_to<Engine::Vector3>;
    { t.localRotation() } -> std::convertible_to<Engine::Quaternion>;
    { t.localScale() } -> std::convertible_to<Engine::Vector3>;
};

// A transform that can also be moved, turned and scaled.
template <class T>
concept WritableTransform = ReadableTransform<T> && requires(T& t, Engine::Vector3 v, Engine::Quaternion q) {
    t.SetPosition(v);
    t.SetRotation(q);
    t.SetLocalPosition(v);
    t.SetLocalRotation(q);
    t.SetLocalScale(v);
};

namespace Detail {
// The default direction rules: a getter turns the unit axis by the world rotation; a setter replaces
// the whole rotation (any roll about the new direction is lost).
inline Engine::Quaternion RotationFacingAlong(Engine::Vector3 axis, Engine::Vector3 value) {
    return Engine::Quaternion::FromToRotation(axis, value);
}
inline Engine::Quaternion RotationLookingAlong(Engine::Vector3 forward) {
    return Engine::Quaternion::LookRotation(forward, Engine::Vector3::up());
}
} // namespace Detail

class TransformClass;

class ITransform {
public:
    virtual ~ITransform() = default;

    // True only when the thing behind the transform is gone (an engine transform destroyed).
    virtual bool IsNull() const { return false; }

    // World values. Without a parent they are the local ones.
    virtual Engine::Vector3 position() const { return localPosition(); }
    virtual void SetPosition(Engine::Vector3 value) { SetLocalPosition(value); }
    virtual Engine::Quaternion rotation() const { return localRotation(); }
    virtual void SetRotation(Engine::Quaternion value) { SetLocalRotation(value); }
    virtual Engine::Vector3 scale() const { return localScale(); }

    // Parent-relative values.
    virtual Engine::Vector3 localPosition() const = 0;
    virtual void SetLocalPosition(Engine::Vector3 value) = 0;
    virtual Engine::Quaternion localRotation() const = 0;
    virtual void SetLocalRotation(Engine::Quaternion value) = 0;
    virtual Engine::Vector3 localScale() const = 0;
    virtual void SetLocalScale(Engine::Vector3 value) = 0;

    virtual Engine::Vector3 right() const { return rotation() * Engine::Vector3::right(); }
    virtual void SetRight(Engine::Vector3 value) {
        SetRotation(Detail::RotationFacingAlong(Engine::Vector3::right(), value));
    }
    virtual Engine::Vector3 up() const { return rotation() * Engine::Vector3::up(); }
    virtual void SetUp(Engine::Vector3 value) { SetRotation(Detail::RotationFacingAlong(Engine::Vector3::up(), value)); }
    virtual Engine::Vector3 forward() const { return rotation() * Engine::Vector3::forward(); }
    virtual void SetForward(Engine::Vector3 value) { SetRotation(Detail::RotationLookingAlong(value)); }
    virtual Engine::Vector3 left() const { return rotation() * Engine::Vector3::left(); }
    virtual void SetLeft(Engine::Vector3 value) {
        SetRotation(Detail::RotationFacingAlong(Engine::Vector3::left(), value));
    }
    virtual Engine::Vector3 down() const { return rotation() * Engine::Vector3::down(); }
    virtual void SetDown(Engine::Vector3 value) {
        SetRotation(Detail::RotationFacingAlong(Engine::Vector3::down(), value));
    }
    virtual Engine::Vector3 back() const { return rotation() * Engine::Vector3::back(); }
    virtual void SetBack(Engine::Vector3 value) { SetRotation(Detail::RotationLookingAlong(-value)); }

    // One transform at the identity shared by everyone, made on first use and never replaced. It is
    // read-only so that no caller can move everyone else's identity.
    static const ITransform& Identity();

protected:
    ITransform() = default;
    ITransform(const ITransform&) = default;
    ITransform& operator=(const ITransform&) = default;
};

// The contract's defaults for value transforms, which have no virtual table: world values are the
// local ones and the directions go through rotation(). Derive with CRTP and hide what the type
// provides itself.
template <class Derived>
struct TransformValueDefaults {
    constexpr bool IsNull() const noexcept { return false; }

    Engine::Vector3 position() const { return self().localPosition(); }
    void SetPosition(Engine::Vector3 value) { self().SetLocalPosition(value); }
    Engine::Quaternion rotation() const { return self().localRotation(); }
    void SetRotation(Engine::Quaternion value) { self().SetLocalRotation(value); }
    Engine::Vector3 scale() const { return self().localScale(); }

    Engine::Vector3 right() const { return self().rotation() * Engine::Vector3::right(); }
    void SetRight(Engine::Vector3 value) {
        self().SetRotation(Detail::RotationFacingAlong(Engine::Vector3::right(), value));
    }
    Engine::Vector3 up() const { return self().rotation() * Engine::Vector3::up(); }
    void SetUp(Engine::Vector3 value) { self().SetRotation(Detail::RotationFacingAlong(Engine::Vector3::up(), value)); }
    Engine::Vector3 forward() const { return self().rotation() * Engine::Vector3::forward(); }
    void SetForward(Engine::Vector3 value) { self().SetRotation(Detail::RotationLookingAlong(value)); }
    Engine::Vector3 left() const { return self().rotation() * Engine::Vector3::left(); }
    void SetLeft(Engine::Vector3 value) {
        self().SetRotation(Detail::RotationFacingAlong(Engine::Vector3::left(), value));
    }
    Engine::Vector3 down() const { return self().rotation() * Engine::Vector3::down(); }
    void SetDown(Engine::Vector3 value) {
        self().SetRotation(Detail::RotationFacingAlong(Engine::Vector3::down(), value));
    }
    Engine::Vector3 back() const { return self().rotation() * Engine::Vector3::back(); }
    void SetBack(Engine::Vector3 value) { self().SetRotation(Detail::RotationLookingAlong(-value)); }

private:
    const Derived& self() const noexcept { return static_cast<const Derived&>(*this); }
    Derived& self() noexcept { return static_cast<Derived&>(*this); }
};

} // namespace Verrin::Common
