#pragma once
// A force field: a volume around its scene object's transform in which particle systems with external
// forces enabled (and taking this field, see ExternalForcesModule) are pushed each step. The volume runs
// from startRange to endRange out from the centre (spheres and hemispheres by distance, cylinders by
// distance from the y axis within length, boxes by the largest axis distance), in the transform's space,
// so its scale stretches the shape. Inside it a particle accelerates along the direction (in the
// field's axes) and towards the centre (the axis, for cylinders) by gravity; negative gravity pushes
// away. The curves are read at the particle's normalised age, picking per particle between two.
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Vector3.h"
#include "engine/particles/MinMaxCurve.h"
#include "engine/particles/ParticleSystemEnums.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class ParticleSystemForceField final : public Behaviour {
public:
    ParticleSystemForceField();
    ParticleSystemForceField(const ParticleSystemForceField& other);
    ~ParticleSystemForceField() override;

    ParticleSystemForceFieldShape shape() const noexcept { return _shape; }
    void SetShape(ParticleSystemForceFieldShape shape);
    // Distances from the centre (metres of the field's own space). ArgumentOutOfRangeException for a
    // negative or non-finite value. A start beyond the end leaves an empty volume.
    float startRange() const noexcept { return _startRange; }
    void SetStartRange(float range);
    float endRange() const noexcept { return _endRange; }
    void SetEndRange(float range);
    // The cylinder's length along its axis; same errors.
    float length() const noexcept { return _length; }
    void SetLength(float length);

    // Acceleration along the field's own axes.
    MinMaxCurve& directionX() noexcept { return _directionX; }
    const MinMaxCurve& directionX() const noexcept { return _directionX; }
    MinMaxCurve& directionY() noexcept { return _directionY; }
    const MinMaxCurve& directionY() const noexcept { return _directionY; }
    MinMaxCurve& directionZ() noexcept { return _directionZ; }
    const MinMaxCurve& directionZ() const noexcept { return _directionZ; }
    // Acceleration towards the centre.
    MinMaxCurve& gravity() noexcept { return _gravity; }
    const MinMaxCurve& gravity() const noexcept { return _gravity; }

    // Whether a point of the field's own space lies in its volume.
    bool Contains(Vector3 localPoint) const noexcept;

    // The active and enabled fields (only they push particles), in the order they became active (destroyed ones read null).
    static const std::vector<Handle<ParticleSystemForceField>>& ActiveFields();

protected:
    void OnComponentEnable() override;
    void OnComponentDisable() override;
    void OnComponentDestroy() override;

private:
    ParticleSystemForceFieldShape _shape = ParticleSystemForceFieldShape::Sphere;
    float _startRange = 0.0f;
    float _endRange = 1.0f;
    float _length = 1.0f;
    MinMaxCurve _directionX{0.0f};
    MinMaxCurve _directionY{0.0f};
    MinMaxCurve _directionZ{0.0f};
    MinMaxCurve _gravity{0.0f};
    bool _registered = false;
};

} // namespace Engine
