/*
 * Queues update and initialisation requests on each texture and turns them into records once a
 * frame. The constructors enter a texture in a shared list; Update() and Initialize() only queue,
 * and the late-update hook walks the list, adds what each texture's modes call for and carries it
 * all out. Carrying out moves the counters and the buffer index and appends to a shared log, which
 * is emptied when it is first touched in a new frame.
 */
#include "engine/render/CustomRenderTexture.h"

#include <algorithm>
#include <cmath>
#include <exception>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/scene/FrameLoopHook.h"
#include "engine/scene/Time.h"

namespace Engine {

// A friend of the texture class, so that the hook's static function can reach the private queue,
// timers and modes.
struct CustomRenderTextureWork {
    static void Run();
};

namespace {

struct CustomTextures {
    std::vector<Handle<CustomRenderTexture>> live; // in creation order
    std::vector<CustomRenderTextureUpdate> frameUpdates; // made in frame `frame`
    int32_t frame = 0;
    FrameLoopHook hook{FrameLoopSteps::LateUpdate, Action::From(&CustomRenderTextureWork::Run)};
};

CustomTextures& C() { return EngineState::Get<CustomTextures>(TeardownRank::Services); }

std::vector<CustomRenderTextureUpdate>& CurrentUpdates() {
    CustomTextures& c = C();
    // Readers and Carry both come through here, so whichever is first in a new frame drops the old
    // records. A reference obtained in an earlier frame refers to this same vector and sees it
    // emptied and refilled.
    if (c.frame != Time::frameCount()) {
        c.frameUpdates.clear();
        c.frame = Time::frameCount();
    }
    return c.frameUpdates;
}

bool Finite(Vector3 v) { return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z); }

} // namespace

CustomRenderTexture::CustomRenderTexture(int width, int height, RenderTextureFormat format)
    : RenderTexture([&] {
          RenderTextureDescriptor d;
          d.width = width;
          d.height = height;
          d.colorFormat = format;
          return d;
      }()) {
    Register();
}

CustomRenderTexture::CustomRenderTexture(const RenderTextureDescriptor& descriptor) : RenderTexture(descriptor) { Register(); }

CustomRenderTexture::~CustomRenderTexture() = default;

void CustomRenderTexture::Register() {
    CustomTextures& c = C();
    c.live.emplace_back(this);
    c.hook.Ensure();
}

void CustomRenderTexture::SetUpdatePeriod(float seconds) {
    // Written as a negation so that NaN, which fails every comparison, is refused as well.
    if (!(seconds >= 0.0f) || !std::isfinite(seconds))
        throw ArgumentOutOfRangeException("updatePeriod", "An update period is 0 or more seconds.");
    _updatePeriod = seconds;
}

void CustomRenderTexture::SetUpdateZones(std::span<const CustomRenderTextureUpdateZone> zones) {
    for (const CustomRenderTextureUpdateZone& z : zones) {
        if (!Finite(z.updateZoneCenter) || !Finite(z.updateZoneSize) || !std::isfinite(z.rotation))
            throw ArgumentException("An update zone's centre, size and rotation must be finite.", "updateZones");
        if (z.passIndex < -1) throw ArgumentException("An update zone's pass is -1 (the default) or more.", "updateZones");
    }
    // Reached only once every zone has passed, so a throw leaves the earlier set whole.
    _zones.assign(zones.begin(), zones.end());
}

void CustomRenderTexture::Update(int count) {
    if (count < 1) throw ArgumentOutOfRangeException("count", "A custom render texture updates at least once.");
    // Each queued update holds its own copy of the zones, so later changes to the texture's zones
    // do not reach it.
    for (int i = 0; i < count; ++i) _asked.push_back({false, _zones});
    C().hook.Ensure();
}

void CustomRenderTexture::Initialize() {
    _asked.push_back({true, {}});
    C().hook.Ensure();
}

int32_t CustomRenderTexture::pendingUpdateCount() const noexcept {
    return static_cast<int32_t>(std::count_if(_asked.begin(), _asked.end(), [](const Asked& a) { return !a.initialization; }));
}

const std::vector<CustomRenderTextureUpdate>& CustomRenderTexture::frameUpdates() { return CurrentUpdates(); }

void CustomRenderTexture::Carry(const Asked& asked) {
    CustomRenderTextureUpdate done;
    done.texture = Handle<CustomRenderTexture>(this);
    done.textureName = name();
    done.initialization = asked.initialization;
    done.frame = Time::frameCount();
    const Material* run = nullptr;
    if (asked.initialization) {
        ++_initializations;
        if (_initializationSource == CustomRenderTextureInitializationSource::Material) run = initializationMaterial();
        else done.initializationColor = _initializationColor;
    } else {
        ++_updates;
        run = material();
        done.zones = asked.zones;
        // The first zone's needSwap is not looked at, because the swap before the update already
        // serves it. With three zones that all ask to swap, a texture on buffer 0 goes to 1, then
        // 0, then 1. Without double buffering the index stays put and needSwap has no effect.
        if (_doubleBuffered) {
            _buffer ^= 1;
            for (std::size_t i = 1; i < asked.zones.size(); ++i)
                if (asked.zones[i].needSwap) _buffer ^= 1;
        }
    }
    if (run != nullptr) {
        done.materialName = run->name();
        done.shaderName = run->shaderName();
    }
    done.buffer = _buffer;
    CurrentUpdates().push_back(std::move(done));
}

void CustomRenderTextureWork::Run() {
    CustomTextures& c = C();
    // Destroying a texture does not take it off the list; its dead handle is dropped here.
    std::erase_if(c.live, [](const Handle<CustomRenderTexture>& h) { return h.IsNull(); });
    const float elapsed = Time::unscaledDeltaTime();
    // Handles: work on one texture must not touch another, but a destroyed one is skipped all the same.
    const std::vector<Handle<CustomRenderTexture>> textures = c.live;
    using Mode = CustomRenderTextureUpdateMode;
    for (const Handle<CustomRenderTexture>& h : textures) {
        CustomRenderTexture* t = h.Get();
        if (t == nullptr) continue;
        // Taken off the texture before anything is carried out, so a request queued from here on
        // waits for the next run.
        std::vector<CustomRenderTexture::Asked> asked = std::move(t->_asked);
        t->_asked.clear();
        // Initialisation requests merge with the mode's own into one per run, while updates are
        // carried out one by one: two Initialize() calls and Update(2) on a texture whose Realtime
        // update is due give one initialisation and three updates.
        bool initialize = false, update = false;
        // On a texture's first run OnLoad and Realtime both act at once, whatever the period, and
        // no elapsed time is added.
        if (!t->_loaded) {
            t->_loaded = true;
            initialize = t->_initializationMode != Mode::OnDemand;
            update = t->_updateMode != Mode::OnDemand;
        } else {
            t->_sinceInitialization += elapsed;
            t->_sinceUpdate += elapsed;
            if (t->_initializationMode == Mode::Realtime && t->_sinceInitialization >= t->_updatePeriod) initialize = true;
            if (t->_updateMode == Mode::Realtime && t->_sinceUpdate >= t->_updatePeriod) update = true;
        }
        // The timers restart from zero and drop any excess: with a period of 0.5 and frames of 0.2
        // seconds, the third frame reaches 0.6 and fires, and the next wait is again a full 0.5.
        // Requests made by hand do not restart them.
        if (initialize) t->_sinceInitialization = 0.0f;
        if (update) t->_sinceUpdate = 0.0f;
        // Initialisations come first, then the updates in the order they were asked for.
        if (initialize || std::any_of(asked.begin(), asked.end(), [](const auto& a) { return a.initialization; }))
            t->Carry({true, {}});
        // The mode's own update goes ahead of the queued ones and uses the zones as they are now.
        if (update) t->Carry({false, t->_zones});
        for (const CustomRenderTexture::Asked& a : asked)
            if (!a.initialization) t->Carry(a);
    }
}

} // namespace Engine
