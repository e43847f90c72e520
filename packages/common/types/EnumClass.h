#pragma once
// An enumeration whose values are objects with an id and a name. Each value registers itself under
// TEnum when it is made (the first value of an id wins) and leaves the registry when it is destroyed,
// so values are usually static constants of TEnum:
//
//     class Element : public EnumClass<Element> {
//     public:
//         using EnumClass::EnumClass;
//         static const Element Fire, Water;
//     };
//     inline const Element Element::Fire{1, "Fire"};
#include <compare>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/base/TypeId.h"
#include "engine/core/TypeRegistry.h"
#include "packages/common/types/EnumClassValues.h"
#include "packages/common/types/IEnumClass.h"

namespace Verrin::Common {

template <class TEnum>
class EnumClass : public IEnumClass {
public:
    ~EnumClass() override { EnumClassValues::RemoveValue(Engine::TypeId::Of<TEnum>(), *this); }
    EnumClass(const EnumClass&) = delete;
    EnumClass& operator=(const EnumClass&) = delete;

    int32_t Id() const noexcept override { return _id; }
    const std::string& Name() const noexcept override { return _name; }

    // Only a value of the same run-time type with the same id.
    bool Equals(const IEnumClass& other) const noexcept { return typeid(*this) == typeid(other) && _id == other.Id(); }
    friend bool operator==(const EnumClass& a, const EnumClass& b) noexcept { return a.Equals(b); }
    int32_t CompareTo(const EnumClass& other) const noexcept { return _id < other._id ? -1 : (_id > other._id ? 1 : 0); }
    friend std::strong_ordering operator<=>(const EnumClass& a, const EnumClass& b) noexcept { return a._id <=> b._id; }

    int32_t GetHashCode() const noexcept { return _id; }
    const std::string& ToString() const noexcept { return _name; }
    explicit operator int32_t() const noexcept { return _id; }

    // The value registered under TEnum with this id; ArgumentException when there is none.
    static const TEnum& FromId(int32_t id) {
        const TEnum* value = nullptr;
        if (!EnumClassValues::TryGetValue<TEnum>(id, value)) {
            throw Engine::ArgumentException("No " + Engine::TypeRegistry::FriendlyName(Engine::TypeId::Of<TEnum>()) +
                                            " enum found with value of " + std::to_string(id));
        }
        return *value;
    }

protected:
    EnumClass(int32_t id, std::string name) : _id(id), _name(std::move(name)) {
        EnumClassValues::AddValue(Engine::TypeId::Of<TEnum>(), *this);
    }

private:
    int32_t _id;
    std::string _name;
};

} // namespace Verrin::Common
