#pragma once
// A held reservation of a feature; disposing it gives the feature back. Made by the feature's owner.
namespace WildWeave {

class FeatureReservation {
public:
    virtual ~FeatureReservation() = default;
    virtual void Dispose() = 0;

protected:
    FeatureReservation() = default;
    FeatureReservation(const FeatureReservation&) = default;
    FeatureReservation& operator=(const FeatureReservation&) = default;
};

} // namespace WildWeave
