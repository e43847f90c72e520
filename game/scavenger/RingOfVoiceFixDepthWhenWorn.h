#pragma once
// On the flat screen, draws the worn voice ring over the hand: while IsBeingWornComponent is on its
// entity, its material moves to render queue 3502 behind a depth material drawn first; taken off, the
// material and its queue are restored. In the headset it switches itself off as it is created.
// Main thread only.
#include <memory>

#include "engine/core/Handle.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/runtime/IInjectableComponent.h"
#include "game/concepts/components/IsBeingWornComponent.h"
#include "packages/common/wiring/GetComponentAttribute.h"
#include "packages/common/wiring/WiredComponent.h"
#include "packages/entities/core/Entity.h"
#include "packages/entities/core/components/EntityComponentEvents.h"
#include "packages/entities/proxies/EntityProxy.h"
#include "packages/scene/user/IUserInfo.h"

namespace Scavenger_Update {

class RingOfVoiceFixDepthWhenWorn : public Verrin::Common::WiredComponent<RingOfVoiceFixDepthWhenWorn>,
                                    public Engine::IInjectableComponent {
public:
    static constexpr int DefaultRenderQueueWhenWorn = 3502;

    static constexpr auto Wiring() {
        using namespace Verrin::Common;
        return WireFields(GetComponentInParentsAttribute(&RingOfVoiceFixDepthWhenWorn::_entity),
                          GetComponentInChildrenAttribute(&RingOfVoiceFixDepthWhenWorn::_renderer));
    }

    RingOfVoiceFixDepthWhenWorn();
    static void CopyFields(const RingOfVoiceFixDepthWhenWorn& from, RingOfVoiceFixDepthWhenWorn& to);
    void InjectMembers(Engine::DI::Injector& in) override;
    void SetUserInfo(std::shared_ptr<Verrin::Scene::User::IUserInfo> userInfo) { _userInfo = std::move(userInfo); }

    // Editor data.
    void SetRenderQueueWhenWorn(int queue) noexcept { _renderQueueWhenWorn = queue; }
    void SetDepthQueueMaterial(Engine::Material* material) { _depthQueueMaterial = material; }

protected:
    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    using Worn = ::WildWeave::IsBeingWornComponent;
    void OnWorn(Verrin::Entities::Events::EntityComponentAddedEvent<Worn>& entityEvent);
    void OnTakenOff(Verrin::Entities::Events::EntityComponentRemovedEvent<Worn>& entityEvent);

    int _renderQueueWhenWorn = DefaultRenderQueueWhenWorn;
    Engine::Handle<Engine::Material> _depthQueueMaterial;
    Verrin::Entities::Entity _entity;
    Engine::Handle<Engine::Renderer> _renderer;
    std::shared_ptr<Verrin::Scene::User::IUserInfo> _userInfo;
    int _defaultRenderQueue = 0;
    Engine::Handle<Engine::Material> _defaultMaterial;
    bool _subscribed = false;
};

} // namespace Scavenger_Update
