#pragma once
// A set of features as one 64-bit word: bit i is the feature of index i in the feature registry
// (FeatureReservations). With and Except add or clear a feature with its direct sub-features; an
// unknown feature logs "Unknown FeatureType '<name>'. Make sure it's in 'Resources/FeatureTypes'." and
// changes nothing (Contains answers false).
#include <bit>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "engine/core/Handle.h"
#include "game/concepts/features/FeatureType.h"

namespace WildWeave {

class FeatureMask {
public:
    // The indices of the set bits, lowest first.
    class Enumerator {
    public:
        explicit Enumerator(uint64_t mask) noexcept : _mask(mask) {}
        bool MoveNext() noexcept {
            if (_mask == 0) return false;
            Current = std::countr_zero(_mask);
            _mask &= _mask - 1;
            return true;
        }
        int32_t Current = -1;

    private:
        uint64_t _mask;
    };

    static const FeatureMask Empty;

    constexpr FeatureMask() noexcept = default;
    constexpr explicit FeatureMask(uint64_t mask) noexcept : _mask(mask) {}

    FeatureMask With(const FeatureType* feature);
    FeatureMask Except(const FeatureType* feature);
    bool Contains(const FeatureType* feature) const;
    constexpr bool Overlaps(FeatureMask other) const noexcept { return (_mask & other._mask) != 0; }

    constexpr uint64_t Mask() const noexcept { return _mask; }
    Enumerator GetEnumerator() const noexcept { return Enumerator(_mask); }
    constexpr bool Equals(FeatureMask other) const noexcept { return _mask == other._mask; }
    constexpr friend bool operator==(FeatureMask a, FeatureMask b) noexcept { return a._mask == b._mask; }
    std::size_t GetHashCode() const noexcept { return std::hash<uint64_t>{}(_mask); }

    uint64_t _mask = 0;
};

inline constexpr FeatureMask FeatureMask::Empty{};

// What a reservation asks for. Each step changes the request and returns the changed copy.
struct FeatureReservationRequest {
    ::WildWeave::FeatureMask FeatureMask;
    bool CanBeCancelled = false;

    FeatureReservationRequest& With(const FeatureType* feature) {
        FeatureMask.With(feature);
        return *this;
    }
    FeatureReservationRequest& Except(const FeatureType* feature) {
        FeatureMask.Except(feature);
        return *this;
    }
    FeatureReservationRequest& Cancellable(bool cancellable) noexcept {
        CanBeCancelled = cancellable;
        return *this;
    }
};

// A request set in the editor: the reserved features, then the excepted ones. Without reserved features
// it converts to the default request (empty, not cancellable).
struct SerializedFeatureReservationRequest {
    std::optional<std::vector<Engine::Handle<FeatureType>>> ReservedFeatures;
    std::optional<std::vector<Engine::Handle<FeatureType>>> ExceptedFeatures;
    bool CanBeCancelled = false;

    operator FeatureReservationRequest() const {
        if (!ReservedFeatures) return {};
        FeatureReservationRequest request;
        request.CanBeCancelled = CanBeCancelled;
        for (const Engine::Handle<FeatureType>& feature : *ReservedFeatures) request.With(feature.Get());
        if (ExceptedFeatures)
            for (const Engine::Handle<FeatureType>& feature : *ExceptedFeatures) request.Except(feature.Get());
        return request;
    }
};

} // namespace WildWeave
