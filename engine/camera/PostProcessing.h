#pragma once
// The post-processing stack's pieces that game code switches and draws with; nothing is processed.
//
// PostProcessLayer sits on a camera's object: while enabled, the camera's image goes through the stack,
// blended from the enabled volumes on its volume layers. PostProcessVolume holds effect settings for
// everything inside it (or the whole scene when global); enabling and disabling it switches its effects.
//
// A PropertySheet is a material over one shader with its own property block, made and owned by a
// PropertySheetFactory (one per shader name); full-screen passes draw with it through
// CommandBuffer::BlitFullscreen(..., sheet.material(), pass, &sheet.properties()). Releasing the factory
// destroys its materials. Main thread only.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/MaterialPropertyBlock.h"
#include "engine/render/Mesh.h"
#include "engine/scene/Behaviour.h"

namespace Engine {

class PostProcessLayer final : public Behaviour {
public:
    PostProcessLayer();
    PostProcessLayer(const PostProcessLayer&) = default;

    // Layers whose volumes this camera blends (a layer mask).
    int32_t volumeLayer() const noexcept { return _volumeLayer; }
    void SetVolumeLayer(int32_t mask) noexcept { _volumeLayer = mask; }

private:
    int32_t _volumeLayer = -1;
};

class PostProcessVolume final : public Behaviour {
public:
    PostProcessVolume();
    PostProcessVolume(const PostProcessVolume&) = default;

    bool isGlobal() const noexcept { return _isGlobal; }
    void SetIsGlobal(bool value) noexcept { _isGlobal = value; }
    // 0..1; ArgumentOutOfRangeException outside, nothing changes.
    float weight() const noexcept { return _weight; }
    void SetWeight(float weight);
    // Higher priorities override lower ones where volumes overlap.
    float priority() const noexcept { return _priority; }
    void SetPriority(float priority);

private:
    bool _isGlobal = false;
    float _weight = 1.0f;
    float _priority = 0.0f;
};

class PropertySheet {
public:
    Material* material() const { return _material.Get(); }
    MaterialPropertyBlock& properties() noexcept { return _properties; }
    const MaterialPropertyBlock& properties() const noexcept { return _properties; }
    // Empties the property block and the material's keywords.
    void ClearKeywordsAndProperties();

private:
    friend class PropertySheetFactory;
    explicit PropertySheet(Material* material) : _material(material) {}
    Handle<Material> _material;
    MaterialPropertyBlock _properties;
};

class PropertySheetFactory {
public:
    PropertySheetFactory() = default;
    ~PropertySheetFactory() { Release(); }
    PropertySheetFactory(const PropertySheetFactory&) = delete;
    PropertySheetFactory& operator=(const PropertySheetFactory&) = delete;

    // The sheet of `shaderName`, made on first use. ArgumentException for an empty name.
    PropertySheet& Get(std::string_view shaderName);
    int32_t sheetCount() const noexcept { return static_cast<int32_t>(_sheets.size()); }
    // Destroys every sheet's material and forgets the sheets.
    void Release() noexcept;

private:
    std::vector<std::pair<std::string, std::unique_ptr<PropertySheet>>> _sheets;
};

struct PostProcessing {
    // One triangle that covers the whole viewport in clip space, (-1, -1), (-1, 3), (3, -1); made once,
    // owned by the engine.
    static Mesh* fullscreenTriangle();
};

} // namespace Engine
