/*
 * Does its work once, in Awake: it asks the headset for its passthrough capabilities, resolves the
 * layer handle and resets the layer's colour controls, returning early if either of the first two
 * steps fails.
 */
#include "game/passthrough/PassthroughManager.h"

#include "engine/core/Log.h"
#include "engine/input/HeadsetRuntime.h"
#include "engine/scene/ComponentTypes.h"

namespace Verrin::WildWeave::Passthrough {

PassthroughManager::PassthroughManager() {
    static const bool registered =
        (Engine::ComponentTypes::Register<PassthroughManager>(&PassthroughManager::CopyFields), true);
    (void)registered;
}

void PassthroughManager::CopyFields(const PassthroughManager& from, PassthroughManager& to) {
    to._passthroughLayer = from._passthroughLayer;
}

void PassthroughManager::Awake() {
    // The capabilities are a set of bits, so the Color bit is masked out. Testing it before the
    // layer means a headset without colour logs no warning about a missing layer.
    if ((Engine::HeadsetRuntime::GetPassthroughCapabilityFlags() & Engine::PassthroughCapabilityFlags::Color) == 0) return;
    Engine::PassthroughLayer* layer = _passthroughLayer.Get();
    if (layer == nullptr) {
        Engine::Log::Warning("The passthrough manager has no passthrough layer to clear.", this);
        return;
    }
    layer->SetColorMapControls(0.0f, 0.0f, 0.0f, nullptr, Engine::PassthroughColorMapType::None);
}

} // namespace Verrin::WildWeave::Passthrough
