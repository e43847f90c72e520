#pragma once
// A surface that shows contact shadows: a rectangle in its object's local XY plane, centred on the
// origin, as wide and high as the headset's scene plane on the same object, or as the fallback size
// when there is none. Its renderer gets the surface's grid values each frame from ContactShadowManager,
// whose list it is in while enabled. Main thread only.
#include "engine/core/Handle.h"
#include "engine/input/HeadsetPassthrough.h"
#include "engine/math/Vector2.h"
#include "engine/render/Renderer.h"
#include "packages/common/wiring/WiredComponent.h"

namespace Verrin::WildWeave::Passthrough::ContactShadows {

class ContactShadowSurfacePlane : public Common::WiredComponent<ContactShadowSurfacePlane> {
public:
    static constexpr auto Wiring() {
        return Common::WireFields(Common::GetComponentAttribute(&ContactShadowSurfacePlane::_scenePlane),
                                  Common::GetComponentAttribute(&ContactShadowSurfacePlane::_renderer));
    }

    ContactShadowSurfacePlane();
    static void CopyFields(const ContactShadowSurfacePlane& from, ContactShadowSurfacePlane& to);

    float Width() const;
    float Height() const;
    Engine::Renderer* SurfaceRenderer() const { return _renderer.Get(); }

    // Editor data.
    Engine::Vector2 FallbackDimension() const noexcept { return _fallbackDimension; }
    void SetFallbackDimension(Engine::Vector2 value) noexcept { _fallbackDimension = value; }

protected:
    void OnEnable() override;
    void OnDisable() override;

private:
    Engine::Handle<Engine::ScenePlane> _scenePlane;
    Engine::Handle<Engine::Renderer> _renderer;
    Engine::Vector2 _fallbackDimension{1.0f, 1.0f};
};

} // namespace Verrin::WildWeave::Passthrough::ContactShadows
