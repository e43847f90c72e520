/*
 * Keeps the shared bookkeeping of highlights: the renderers found per object, the registered
 * cameras and the current highlight of each object. StartHighlight takes renderers from the cache
 * or collects them, ends the object's earlier highlight and makes a new one, which attaches itself
 * to the cameras in the map. Entries of objects that are gone stay until the next StartHighlight
 * removes them. The state is shared by all callers rather than held per manager component.
 */
#include "packages/highlighting/HighlightManager.h"

#include <cmath>
#include <memory>

#include "engine/base/Delegate.h"
#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/MainThread.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/tween/Tweens.h"
#include "packages/highlighting/Highlight.h"

using Engine::Handle;
using Engine::SceneObject;

struct HighlightManager::State {
    using ObjectKey = Handle<SceneObject>;
    // Filled by the first StartHighlight or by RegisterRenderers; renderers added to the object
    // later are missed until ClearRenderersCache.
    std::unordered_map<ObjectKey, RendererList, Engine::HandleIdentityHash, Engine::HandleIdentityEqual> objectRenderers;
    std::vector<Engine::Renderer*> rendererBuffer;
    CameraMap cameras;
    std::unordered_map<ObjectKey, Handle<Highlight>, Engine::HandleIdentityHash, Engine::HandleIdentityEqual> activeHighlights;
    Handle<Engine::Material> highlightMaterial;

    ~State() {
        // The highlights hold a reference to `cameras`: end them first.
        for (auto& [object, highlight] : activeHighlights)
            if (Highlight* h = highlight.Get()) Engine::Object::DestroyImmediate(h);
    }
};

HighlightManager::State& HighlightManager::Get() { return Engine::EngineState::Get<State>(Engine::TeardownRank::LiveObjects); }

// The last manager to wake sets the material; highlights already made keep the one they got.
void HighlightManager::Awake() { Get().highlightMaterial = _highlightMaterial; }

Engine::Material* HighlightManager::HighlightMaterial() { return Get().highlightMaterial.Get(); }

void HighlightManager::RegisterCamera(Handle<Engine::Camera> camera, VisionMask mask) {
    WW_ASSERT_MAIN_THREAD("HighlightManager::RegisterCamera");
    if (camera.IsNull()) throw Engine::ArgumentNullException("camera");
    // emplace leaves an existing entry alone, so a second registration throws and the first mask
    // stays. Highlights already on are not attached to the new camera here.
    if (!Get().cameras.emplace(camera, mask).second)
        throw Engine::ArgumentException("An item with the same key has already been added.");
}

void HighlightManager::UnregisterCamera(Handle<Engine::Camera> camera) {
    WW_ASSERT_MAIN_THREAD("HighlightManager::UnregisterCamera");
    State& state = Get();
    if (state.cameras.erase(camera) == 0) return;
    Engine::Camera* live = camera.Get();
    if (live == nullptr) return;
    // The camera has left the map, so a later SetIsEnabled(false) would not reach it; the buffers
    // are taken off here, whatever the highlight's mask or state.
    for (auto& [object, highlight] : state.activeHighlights)
        if (Highlight* h = highlight.Get(); h != nullptr && h->commandBuffer() != nullptr)
            live->RemoveCommandBuffer(Engine::CameraEvent::AfterForwardOpaque, h->commandBuffer());
}

HighlightManager::RendererList HighlightManager::CollectRenderers(SceneObject& object) {
    State& state = Get();
    object.GetComponentsInChildren(state.rendererBuffer, false);
    RendererList collected;
    for (Engine::Renderer* renderer : state.rendererBuffer) {
        if (!renderer->enabled()) continue;
        if (dynamic_cast<Engine::MeshRenderer*>(renderer) == nullptr &&
            dynamic_cast<Engine::SkinnedMeshRenderer*>(renderer) == nullptr)
            continue;
        if ((renderer->renderingLayerMask() & DontHighlightMask) != 0) continue;
        collected.emplace_back(renderer);
    }
    // Drops the raw pointers but keeps the vector's capacity for the next call; the result holds
    // handles.
    state.rendererBuffer.clear();
    return collected;
}

void HighlightManager::DropGone() {
    State& state = Get();
    std::erase_if(state.objectRenderers, [](const auto& entry) { return entry.first.IsNull(); });
    // Destroying the highlight also detaches it from the cameras, since its OnObjectDestroy
    // switches it off.
    std::erase_if(state.activeHighlights, [](const auto& entry) {
        if (!entry.first.IsNull()) return false;
        if (Highlight* h = entry.second.Get()) Engine::Object::DestroyImmediate(h);
        return true;
    });
}

Handle<Highlight> HighlightManager::StartHighlight(SceneObject& object, Engine::Color color, VisionMask mask) {
    WW_ASSERT_MAIN_THREAD("HighlightManager::StartHighlight");
    DropGone();
    State& state = Get();
    const Handle<SceneObject> key(&object);
    auto cached = state.objectRenderers.find(key);
    if (cached == state.objectRenderers.end()) cached = state.objectRenderers.emplace(key, CollectRenderers(object)).first;
    if (auto active = state.activeHighlights.find(key); active != state.activeHighlights.end()) {
        Highlight* previous = active->second.Get();
        // The entry goes first because the emplace below would not replace an existing one.
        state.activeHighlights.erase(active);
        if (previous != nullptr) {
            previous->SetIsEnabled(false);
            Engine::Object::DestroyImmediate(previous);
        }
    }
    auto* highlight = new Highlight(cached->second, state.highlightMaterial.Get(), state.cameras, color, mask);
    const Handle<Highlight> handle(highlight);
    state.activeHighlights.emplace(key, handle);
    return handle;
}

Handle<Highlight> HighlightManager::StartAndFadeInHighlight(SceneObject& object, Engine::Color color, float fadeDuration,
                                                            VisionMask mask) {
    const float alpha = color.a;
    // Zero, negative, infinite and NaN durations skip the fade and show the full colour at once.
    const bool fades = std::isfinite(fadeDuration) && fadeDuration > 0.0f;
    // The target alpha was saved above: a colour with alpha 0.8 starts at 0 and the tween brings
    // it to 0.8.
    if (fades) color.a = 0.0f;
    const Handle<Highlight> handle = StartHighlight(object, color, mask);
    if (!fades) return handle;
    Highlight* highlight = handle.Get();
    // The callbacks look the highlight up through the handle each time, so once it is gone they
    // read 0 and write nothing.
    Engine::Tweens::To(
        Engine::Delegate<float()>::FromLambda(highlight, [handle] { return handle.Get() ? handle->Color().a : 0.0f; }),
        Engine::Delegate<void(float)>::FromLambda(highlight,
                                                  [handle](float a) {
                                                      if (Highlight* h = handle.Get()) h->UpdateFadeColor(a);
                                                  }),
        alpha, fadeDuration)
        .SetTarget(highlight)
        .SetUpdate(Engine::TweenTime::Unscaled);
    return handle;
}

void HighlightManager::StopHighlight(const Handle<Highlight>& highlight) {
    // Only switched off: it stays in activeHighlights, so GetActiveHighlight still returns it
    // until the object is highlighted anew or its entry is dropped.
    if (Highlight* h = highlight.Get()) h->SetIsEnabled(false);
}

void HighlightManager::RegisterRenderers(SceneObject& object, RendererList renderers) {
    // Replaces the cached list only; a running highlight keeps drawing its own copy, and the next
    // StartHighlight uses the new one.
    Get().objectRenderers.insert_or_assign(Handle<SceneObject>(&object), std::move(renderers));
}

void HighlightManager::ClearRenderersCache(SceneObject& object) {
    WW_ASSERT_MAIN_THREAD("HighlightManager::ClearRenderersCache");
    State& state = Get();
    const Handle<SceneObject> key(&object);
    // Also forgets a list given by RegisterRenderers. Without a live highlight the next
    // StartHighlight collects anew; with one, the fresh list goes to both the cache and the
    // highlight.
    state.objectRenderers.erase(key);
    auto active = state.activeHighlights.find(key);
    if (active == state.activeHighlights.end()) return;
    Highlight* highlight = active->second.Get();
    if (highlight == nullptr) return;
    RendererList renderers = CollectRenderers(object);
    state.objectRenderers.emplace(key, renderers);
    highlight->UpdateRenderers(std::move(renderers));
}

Handle<Highlight> HighlightManager::GetActiveHighlight(const SceneObject& object) {
    State& state = Get();
    const auto active = state.activeHighlights.find(Handle<SceneObject>(const_cast<SceneObject*>(&object)));
    return active == state.activeHighlights.end() ? Handle<Highlight>() : active->second;
}
