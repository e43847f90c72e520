#pragma once
// Scrolls a texture of its object's renderer: each frame the offset of "<_textureName>_ST" moves by
// `_speed` times the frame time (unscaled with `_useUnscaledTime`), each axis wrapped into 0..1, and the
// vector (tiling x, tiling y, offset x, offset y) is written through the renderer's property block, so the
// material is never copied. Without a renderer it does nothing. Main thread only.
#include "engine/core/Handle.h"
#include "engine/math/Vector2.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Renderer.h"
#include "packages/common/wiring/WiredComponent.h"

#include <string>

namespace WildWeave {

class AnimatedTextureOffset final : public Verrin::Common::WiredComponent<AnimatedTextureOffset> {
public:
    static constexpr auto Wiring() {
        return Verrin::Common::WireFields(Verrin::Common::GetComponentAttribute(&AnimatedTextureOffset::_renderer));
    }

    AnimatedTextureOffset();

    Engine::Renderer* renderer() const noexcept { return _renderer.Get(); }

    // Editor data.
    std::string _textureName = "_MainTex";
    Engine::Vector2 _tiling{1.0f, 1.0f};
    Engine::Vector2 _speed{};
    bool _useUnscaledTime = false;

protected:
    void Awake() override;
    void Update() override;

private:
    Engine::Handle<Engine::Renderer> _renderer;
    Engine::MaterialPropertyBlock _propertyBlock;
    int _textureOffsetNameID = 0;
};

} // namespace WildWeave
