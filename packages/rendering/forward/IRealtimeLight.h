#pragma once
// The contracts of what registers with RealtimeLightsManager: a light, and a capsule shadow caster.
#include "engine/math/Color.h"
#include "engine/math/Matrix4x4.h"
#include "engine/math/Vector3.h"
#include "packages/rendering/forward/CapsuleShadowCaster.h"

namespace Verrin::Rendering {

class IRealtimeLight {
public:
    virtual ~IRealtimeLight() = default;
    virtual Engine::Vector3 Position() const = 0;
    virtual Engine::Color Color() const = 0;
    virtual float Intensity() const = 0;
    // Metres.
    virtual float Range() const = 0;
    virtual bool IsEnabled() const = 0;
    virtual bool IsSpotlight() const = 0;
    // Full outer cone, and the fully lit inner cone, in degrees.
    virtual float SpotAngle() const = 0;
    virtual float SpotInnerAngle() const = 0;
    virtual Engine::Vector3 Direction() const = 0;
    virtual Engine::Matrix4x4 LocalToWorldMatrix() const = 0;
};

class ICapsuleShadowCaster {
public:
    virtual ~ICapsuleShadowCaster() = default;
    virtual bool IsEnabled() const = 0;
    // False: the manager puts in its default cone angle.
    virtual bool OverrideConeAngle() const = 0;
    virtual ForwardRendering::CapsuleShadowCaster Value() const = 0;
};

} // namespace Verrin::Rendering
