#pragma once
// A bit-flag value on an entity. Writes through the entity operations go straight into the stored
// component and raise no changed event.
#include <cstring>
#include <type_traits>

namespace Verrin::Entities::Components {

template <class TEnum>
struct FlagsComponent {
    static_assert(std::is_enum_v<TEnum> || std::is_integral_v<TEnum>, "flags are an enumeration or an integer");

    FlagsComponent() noexcept = default;
    explicit FlagsComponent(TEnum flags) noexcept : Flags(flags) {}

    TEnum Flags{};
};

// The bit operations, on the raw bits of the value whatever its width.
struct FlagsComponentExtensions {
    template <class TEnum>
    using Bits = typename std::conditional_t<std::is_enum_v<TEnum>, std::underlying_type<TEnum>,
                                             std::type_identity<TEnum>>::type;

    template <class TEnum>
    static constexpr Bits<TEnum> ToBits(TEnum value) noexcept {
        return static_cast<Bits<TEnum>>(value);
    }
    template <class TEnum>
    static constexpr TEnum FromBits(Bits<TEnum> bits) noexcept {
        return static_cast<TEnum>(bits);
    }

    // When second is zero: whether first is zero; else whether every bit of second is set in first.
    template <class TEnum>
    static constexpr bool HasFlagsUnsafe(TEnum first, TEnum second) noexcept {
        const auto b = ToBits(second);
        if (b == 0) return ToBits(first) == 0;
        return (ToBits(first) & b) == b;
    }
    // Whether every bit of *second is set in *first; no special case for zero.
    template <class TEnum>
    static bool HasFlagsUnsafe(const TEnum* first, const TEnum* second) noexcept {
        const auto b = ToBits(*second);
        return (ToBits(*first) & b) == b;
    }
    template <class TEnum>
    static constexpr void AddFlagsUnsafe(TEnum& first, TEnum second) noexcept {
        first = FromBits<TEnum>(static_cast<Bits<TEnum>>(ToBits(first) | ToBits(second)));
    }
    template <class TEnum>
    static void AddFlagsUnsafe(TEnum* first, const TEnum* second) noexcept {
        AddFlagsUnsafe(*first, *second);
    }
    template <class TEnum>
    static constexpr void RemoveFlagsUnsafe(TEnum& first, TEnum second) noexcept {
        first = FromBits<TEnum>(static_cast<Bits<TEnum>>(ToBits(first) & ~ToBits(second)));
    }
    template <class TEnum>
    static void RemoveFlagsUnsafe(TEnum* first, const TEnum* second) noexcept {
        RemoveFlagsUnsafe(*first, *second);
    }

    template <class TEnum>
    static constexpr bool Contains(const FlagsComponent<TEnum>& flagsComponent, TEnum flag) noexcept {
        return HasFlagsUnsafe(flagsComponent.Flags, flag);
    }
};

} // namespace Verrin::Entities::Components
