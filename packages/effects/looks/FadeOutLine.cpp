/*
 * Keeps one pending delayed call to FadeAndDestroy: Awake starts it, UpdateTrail replaces it and
 * OnDisable cancels it. Once it fires, isDestroying blocks a restart.
 */
#include "packages/effects/looks/FadeOutLine.h"

#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/scene/SceneObject.h"
#include "engine/tween/Tweens.h"
#include "packages/effects/looks/StandardShaderUtil.h"

namespace Verrin::Effects {

void FadeOutLine::Awake() {
    delayedInvoke = Common::DelayedInvoke::DelayUnscaled(Engine::Action::From<&FadeOutLine::FadeAndDestroy>(this), _lifeDuration);
}

void FadeOutLine::OnDisable() { delayedInvoke.Cancel(); }

void FadeOutLine::UpdateTrail() {
    if (isDestroying || !isActiveAndEnabled()) return;
    delayedInvoke.Cancel();
    delayedInvoke = Common::DelayedInvoke::DelayUnscaled(Engine::Action::From<&FadeOutLine::FadeAndDestroy>(this), _lifeDuration);
}

void FadeOutLine::FadeAndDestroy() {
    if (isDestroying) return;
    isDestroying = true;
    if (auto* line = sceneObject().GetComponent<Engine::LineRenderer>())
        if (Engine::Material* material = line->material()) {
            // Fade blending comes before the tween, since an opaque blend mode would not show the
            // falling alpha.
            StandardShaderUtil::SetStandardShaderBlendMode(*material, StandardBlendMode::Fade);
            Engine::Tweens::MaterialFade(*material, 0.0f, FadeSeconds);
        }
    // Outside the checks, so the component goes even without a line or material; the delay gives
    // the tween time to finish.
    Engine::Object::Destroy(this, FadeSeconds);
}

} // namespace Verrin::Effects
