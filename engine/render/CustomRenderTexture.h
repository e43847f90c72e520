#pragma once
// A render texture that the engine updates itself by running its material's shader over it: over the
// whole texture with the shader's default pass, or over each of its update zones with the zone's pass.
// Nothing is drawn here; each update and initialisation is recorded (frameUpdates(), the counters) so
// that tests see what the device would have done.
//
// When: the updates and initialisations asked for in a frame are carried out once per frame after the
// late callbacks, before the frame's rendering, in the order they were asked for. Update(count) asks for
// `count` updates and Initialize() for one initialisation (OnDemand modes); a Realtime texture also
// updates (or initialises) itself every `updatePeriod` seconds of unscaled time (0: every frame); an
// OnLoad one does so once, in the first frame after it was made. An asked-for update keeps the zones set
// when it was asked for, so clearing them afterwards changes only later updates. An initialisation comes
// before the updates of its frame.
//
// Double buffering: a double-buffered texture swaps its two buffers before each update (the update reads
// the last result and writes the other buffer), and again before each further zone that asks to swap;
// currentBuffer() names the one holding the latest result.
//
// Made with `new` and owned by nobody, like every render texture. Main thread only.
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/core/Handle.h"
#include "engine/math/Color.h"
#include "engine/math/Vector3.h"
#include "engine/render/Material.h"
#include "engine/render/RenderTexture.h"

namespace Engine {

enum class CustomRenderTextureUpdateMode : int32_t { OnLoad = 0, Realtime = 1, OnDemand = 2 };
enum class CustomRenderTextureInitializationSource : int32_t { TextureAndColor = 0, Material = 1 };
enum class CustomRenderTextureUpdateZoneSpace : int32_t { Normalized = 0, Pixel = 1 };

struct CustomRenderTextureUpdateZone {
    Vector3 updateZoneCenter{0.5f, 0.5f, 0.5f};
    Vector3 updateZoneSize{1.0f, 1.0f, 1.0f};
    float rotation = 0.0f; // degrees
    int32_t passIndex = -1; // -1: the shader's default pass
    bool needSwap = false;

    friend bool operator==(const CustomRenderTextureUpdateZone&, const CustomRenderTextureUpdateZone&) = default;
};

class CustomRenderTexture;

// One thing the device did to a custom render texture.
struct CustomRenderTextureUpdate {
    Handle<CustomRenderTexture> texture;
    std::string textureName;
    bool initialization = false;
    // The material run (empty: none; an initialisation from a colour names none).
    std::string materialName;
    std::string shaderName;
    Color initializationColor;
    // An update's zones (empty: the whole texture, default pass).
    std::vector<CustomRenderTextureUpdateZone> zones;
    // The buffer holding the result afterwards.
    int32_t buffer = 0;
    int32_t frame = 0;
};

class CustomRenderTexture : public RenderTexture {
public:
    // Checked as RenderTexture's constructors check.
    CustomRenderTexture(int width, int height, RenderTextureFormat format = RenderTextureFormat::ARGB32);
    explicit CustomRenderTexture(const RenderTextureDescriptor& descriptor);
    ~CustomRenderTexture() override;

    // The update's material (null: updates run nothing but are still counted). Kept by handle.
    Material* material() const { return _material.Get(); }
    void SetMaterial(Material* material) noexcept { _material = Handle<Material>(material); }
    Material* initializationMaterial() const { return _initializationMaterial.Get(); }
    void SetInitializationMaterial(Material* material) noexcept { _initializationMaterial = Handle<Material>(material); }
    CustomRenderTextureInitializationSource initializationSource() const noexcept { return _initializationSource; }
    void SetInitializationSource(CustomRenderTextureInitializationSource source) noexcept { _initializationSource = source; }
    Color initializationColor() const noexcept { return _initializationColor; }
    void SetInitializationColor(Color color) noexcept { _initializationColor = color; }

    CustomRenderTextureUpdateMode updateMode() const noexcept { return _updateMode; }
    void SetUpdateMode(CustomRenderTextureUpdateMode mode) noexcept { _updateMode = mode; }
    CustomRenderTextureUpdateMode initializationMode() const noexcept { return _initializationMode; }
    void SetInitializationMode(CustomRenderTextureUpdateMode mode) noexcept { _initializationMode = mode; }
    // Seconds between Realtime updates. ArgumentOutOfRangeException below 0 or not finite.
    float updatePeriod() const noexcept { return _updatePeriod; }
    void SetUpdatePeriod(float seconds);
    bool doubleBuffered() const noexcept { return _doubleBuffered; }
    void SetDoubleBuffered(bool value) noexcept { _doubleBuffered = value; }
    CustomRenderTextureUpdateZoneSpace updateZoneSpace() const noexcept { return _zoneSpace; }
    void SetUpdateZoneSpace(CustomRenderTextureUpdateZoneSpace space) noexcept { _zoneSpace = space; }

    // ArgumentException for a zone with a centre, size or rotation that is not finite, or a pass below
    // -1; nothing changes then.
    void SetUpdateZones(std::span<const CustomRenderTextureUpdateZone> zones);
    void ClearUpdateZones() noexcept { _zones.clear(); }
    const std::vector<CustomRenderTextureUpdateZone>& updateZones() const noexcept { return _zones; }

    // Asks for `count` updates (ArgumentOutOfRangeException below 1) and for one initialisation.
    void Update(int count = 1);
    void Initialize();

    // Carried out so far, and asked for and not yet carried out.
    int64_t updateCount() const noexcept { return _updates; }
    int64_t initializationCount() const noexcept { return _initializations; }
    int32_t pendingUpdateCount() const noexcept;
    int32_t currentBuffer() const noexcept { return _buffer; }

    // What the device did to custom render textures in the current frame (the latest between steps).
    static const std::vector<CustomRenderTextureUpdate>& frameUpdates();

private:
    friend struct CustomRenderTextureWork;
    struct Asked {
        bool initialization = false;
        std::vector<CustomRenderTextureUpdateZone> zones;
    };
    void Register();
    void Carry(const Asked& asked);

    Handle<Material> _material, _initializationMaterial;
    CustomRenderTextureInitializationSource _initializationSource = CustomRenderTextureInitializationSource::TextureAndColor;
    Color _initializationColor{1.0f, 1.0f, 1.0f, 1.0f};
    CustomRenderTextureUpdateMode _updateMode = CustomRenderTextureUpdateMode::OnLoad;
    CustomRenderTextureUpdateMode _initializationMode = CustomRenderTextureUpdateMode::OnLoad;
    float _updatePeriod = 0.0f;
    bool _doubleBuffered = false;
    CustomRenderTextureUpdateZoneSpace _zoneSpace = CustomRenderTextureUpdateZoneSpace::Normalized;
    std::vector<CustomRenderTextureUpdateZone> _zones;
    std::vector<Asked> _asked;
    bool _loaded = false; // its OnLoad work is done
    float _sinceUpdate = 0.0f, _sinceInitialization = 0.0f;
    int64_t _updates = 0, _initializations = 0;
    int32_t _buffer = 0;
};

} // namespace Engine
