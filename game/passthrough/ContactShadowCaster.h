#pragma once
// A capsule that darkens the contact-shadow surfaces near it: a centre in its object's local space, a
// radius and the length of its straight part along one local axis (height 0 is a sphere). It is in
// ContactShadowManager's list while enabled; the manager reads it each frame. Main thread only.
#include "engine/math/Vector3.h"
#include "engine/scene/SceneComponent.h"
#include "packages/common/math/Axis.h"

namespace Verrin::WildWeave::Passthrough::ContactShadows {

class ContactShadowCaster : public Engine::SceneComponent {
public:
    ContactShadowCaster();
    static void CopyFields(const ContactShadowCaster& from, ContactShadowCaster& to);

    Engine::Vector3 Center() const noexcept { return _center; }
    float Radius() const noexcept { return _radius; }
    Common::Axis HeightAxis() const noexcept { return _heightAxis; }
    float Height() const noexcept { return _height; }

    // Editor data.
    void SetCenter(Engine::Vector3 value) noexcept { _center = value; }
    void SetRadius(float value) noexcept { _radius = value; }
    void SetHeightAxis(Common::Axis value) noexcept { _heightAxis = value; }
    void SetHeight(float value) noexcept { _height = value; }

    // The editor's reset: the shape of a sphere collider on this object (its centre and radius, height
    // 0), else of a capsule collider (centre, radius, straight part = height − 2 × radius but never
    // below 0, its direction); else nothing changes.
    void Reset();

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Vector3 _center = Engine::Vector3::zero();
    float _radius = 0.25f;
    Common::Axis _heightAxis = Common::Axis::Y;
    float _height = 1.0f;
};

} // namespace Verrin::WildWeave::Passthrough::ContactShadows
