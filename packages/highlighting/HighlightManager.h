#pragma once
// Highlights of scene objects: each object's renderers drawn a second time with one shared highlight
// material, tinted per object, on the registered cameras a vision mask lets see it.
//
// The registries (cameras, each object's renderers, the active highlight per object) are class-wide
// and live for the whole run; the scene component only supplies the material, taken when it wakes.
// StartHighlight replaces (switches off and ends) the object's earlier highlight, so a handle to that
// one reads null from then on; an object's highlight also ends once the object is gone (noticed at the
// next start). StopHighlight only switches a highlight off: it stays the object's active highlight
// until the object is highlighted again. Main thread only.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/camera/Camera.h"
#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/rendering/RenderingLayers.h"

class Highlight;

class HighlightManager : public Engine::SceneComponent {
public:
    // Who sees a highlight (flags).
    enum class VisionMask : int32_t {
        None = 0,
        VRUser = 1,
        CoopUser = 2,
        All = -1,
    };
    friend constexpr VisionMask operator|(VisionMask a, VisionMask b) noexcept {
        return static_cast<VisionMask>(static_cast<int32_t>(a) | static_cast<int32_t>(b));
    }
    friend constexpr VisionMask operator&(VisionMask a, VisionMask b) noexcept {
        return static_cast<VisionMask>(static_cast<int32_t>(a) & static_cast<int32_t>(b));
    }
    friend constexpr VisionMask operator~(VisionMask a) noexcept { return static_cast<VisionMask>(~static_cast<int32_t>(a)); }

    // Renderers whose rendering-layer mask has this bit are never collected.
    static constexpr uint32_t DontHighlightMask = static_cast<uint32_t>(Verrin::Rendering::RenderingLayers::DontHighlight);

    // Registered cameras and who each one shows; keyed by the camera a handle was made for.
    using CameraMap = std::unordered_map<Engine::Handle<Engine::Camera>, VisionMask, Engine::HandleIdentityHash,
                                         Engine::HandleIdentityEqual>;
    using RendererList = std::vector<Engine::Handle<Engine::Renderer>>;

    // Editor data: the shared highlight material.
    Engine::Material* HighlightMaterialField() const { return _highlightMaterial.Get(); }
    void SetHighlightMaterialField(Engine::Material* material) { _highlightMaterial = material; }

    // The material every highlight started from now on draws with (null until a manager woke).
    static Engine::Material* HighlightMaterial();

    // ArgumentNullException for a null camera; ArgumentException for one registered already.
    static void RegisterCamera(Engine::Handle<Engine::Camera> camera, VisionMask mask);
    // Also takes the active highlights' buffers off the camera, so a camera that comes back later does
    // not keep drawing a highlight switched off meanwhile. Nothing for a camera not registered.
    static void UnregisterCamera(Engine::Handle<Engine::Camera> camera);

    static Engine::Handle<Highlight> StartHighlight(Engine::SceneObject& object, Engine::Color color, VisionMask mask);
    // Starts at alpha 0 and tweens the alpha up to the colour's over fadeDuration seconds of unscaled
    // time; the tween ends with the highlight. A fade time of 0 or less (or not finite) shows it at once.
    static Engine::Handle<Highlight> StartAndFadeInHighlight(Engine::SceneObject& object, Engine::Color color,
                                                             float fadeDuration, VisionMask mask);
    // Switches the highlight off; nothing for one that is gone.
    static void StopHighlight(const Engine::Handle<Highlight>& highlight);

    // Replaces the object's cached renderers (used as given by its next highlight).
    static void RegisterRenderers(Engine::SceneObject& object, RendererList renderers);
    // Forgets the object's cached renderers; an active highlight of the object collects them again.
    static void ClearRenderersCache(Engine::SceneObject& object);

    // The object's active highlight (switched on or off), or null.
    static Engine::Handle<Highlight> GetActiveHighlight(const Engine::SceneObject& object);

protected:
    void Awake() override;

private:
    struct State;
    static State& Get();
    static RendererList CollectRenderers(Engine::SceneObject& object);
    // Ends the highlights and forgets the renderers of objects that are gone.
    static void DropGone();

    Engine::Handle<Engine::Material> _highlightMaterial;
};
