/*
 * Scrolls a texture by reading its offset back from the renderer's property block, advancing it
 * and writing it again, so the block itself holds the position between frames.
 */
#include "game/courtyard/animation/AnimatedTextureOffset.h"

#include <cmath>

#include "engine/render/Shader.h"
#include "engine/scene/ComponentTypes.h"
#include "engine/scene/Time.h"

namespace WildWeave {

namespace {
// Wraps into [0, 1), negative speeds included.
float Wrap01(float value) {
    const float wrapped = std::fmod(value, 1.0f);
    // std::fmod keeps the sign of its input: -0.25 stays -0.25 and becomes 0.75 here.
    return wrapped < 0.0f ? wrapped + 1.0f : wrapped;
}
} // namespace

AnimatedTextureOffset::AnimatedTextureOffset() {
    static const bool registered = (Engine::ComponentTypes::Register<AnimatedTextureOffset>(), true);
    (void)registered;
}

// Resolved once, so a later change of _textureName has no effect until this runs again.
void AnimatedTextureOffset::Awake() { _textureOffsetNameID = Engine::Shader::PropertyToID(_textureName + "_ST"); }

void AnimatedTextureOffset::Update() {
    Engine::Renderer* renderer = _renderer.Get();
    if (renderer == nullptr) return;
    const float dt = _useUnscaledTime ? Engine::Time::unscaledDeltaTime() : Engine::Time::deltaTime();
    // Read before writing, so that other properties set on this renderer survive.
    renderer->GetPropertyBlock(_propertyBlock);
    const Engine::Vector4 st = _propertyBlock.GetVector(_textureOffsetNameID);
    const float x = Wrap01(st.z + _speed.x * dt);
    const float y = Wrap01(st.w + _speed.y * dt);
    _propertyBlock.SetVector(_textureOffsetNameID, Engine::Vector4(_tiling.x, _tiling.y, x, y));
    renderer->SetPropertyBlock(_propertyBlock);
}

} // namespace WildWeave
