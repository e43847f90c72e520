#pragma once
// Shows the real room as the cameras see it: when made, on a headset whose passthrough has colour, it
// clears the passthrough layer's colour treatment (contrast, brightness and posterize 0, no gradient,
// no colour map). Without colour, or without a layer, it leaves the layer alone. Main thread only.
#include "engine/core/Handle.h"
#include "engine/input/HeadsetPassthrough.h"
#include "engine/scene/SceneComponent.h"

namespace Verrin::WildWeave::Passthrough {

class PassthroughManager : public Engine::SceneComponent {
public:
    PassthroughManager();
    static void CopyFields(const PassthroughManager& from, PassthroughManager& to);

    // Editor data.
    Engine::PassthroughLayer* PassthroughLayer() const { return _passthroughLayer.Get(); }
    void SetPassthroughLayer(Engine::PassthroughLayer* layer) { _passthroughLayer = Engine::Handle<Engine::PassthroughLayer>(layer); }

protected:
    void Awake() override;

private:
    Engine::Handle<Engine::PassthroughLayer> _passthroughLayer;
};

} // namespace Verrin::WildWeave::Passthrough
