#pragma once
// One eye: its ray relative to the head, whether the ray is valid, its confidence (0..1) and whether
// the eye is closed (valid or not). EyeTrackingDataReadOnly is the read-only view of the same storage.
#include "packages/common/transforms/RayData.h"

namespace Verrin::Input {

enum class Eye {
    Left = 0,
    Right = 1,
};

enum class GazeTrackingLevel {
    None = 0,
    Lost = 1,
    Tracking = 2,
};

class EyeTrackingDataReadOnly {
public:
    const Common::RayData& Ray() const noexcept { return _ray; }
    bool RayValid() const noexcept { return _rayValid; }
    float Confidence() const noexcept { return _confidence; }
    bool Closed() const noexcept { return _closed; }
    bool ClosedValid() const noexcept { return _closedValid; }

protected:
    Common::RayData _ray;
    bool _rayValid = false;
    float _confidence = 0.0f;
    bool _closed = false;
    bool _closedValid = false;
};

class EyeTrackingData : public EyeTrackingDataReadOnly {
public:
    using EyeTrackingDataReadOnly::Ray;
    Common::RayData& Ray() noexcept { return _ray; }
    void SetRayValid(bool value) noexcept { _rayValid = value; }
    void SetConfidence(float value) noexcept { _confidence = value; }
    void SetClosed(bool value) noexcept { _closed = value; }
    void SetClosedValid(bool value) noexcept { _closedValid = value; }
};

namespace EyeTrackingDataExtensions {
inline const EyeTrackingDataReadOnly& AsReadOnly(const EyeTrackingData& data) noexcept { return data; }
// Only for data that a producer made writable and handed out read-only.
inline EyeTrackingData& AsWriteable(EyeTrackingDataReadOnly& data) noexcept {
    return static_cast<EyeTrackingData&>(data);
}
} // namespace EyeTrackingDataExtensions

} // namespace Verrin::Input
