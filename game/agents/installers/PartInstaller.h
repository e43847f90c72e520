#pragma once
// The shape of an agent's part installers: a scene installer on the agent's context object with one
// serialized reference to the part. The part is stored as a companion component reference (the engine
// cannot store interface references); after loading the companion is converted into the interface,
// and installing binds the part as the instance for its interface in the running container. A
// companion that does not implement the interface leaves the part as it was; installing without a
// part throws NullReferenceException naming the installer. Main thread only.
#include <string>

#include "engine/base/Exceptions.h"
#include "engine/core/Handle.h"
#include "engine/core/ISerializationCallbackReceiver.h"
#include "engine/core/Ref.h"
#include "engine/di/DiContainer.h"
#include "engine/di/Installer.h"
#include "engine/scene/Component.h"
#include "engine/scene/SceneComponent.h"
#include "engine/scene/SceneObject.h"
#include "packages/serialized-interfaces/SerializeInterfaceAttribute.h"

namespace Verrin::WildWeave::Agents::Installers {

template <class TInterface>
class PartInstaller : public Engine::SceneComponent, public Engine::DI::Installer, public Engine::ISerializationCallbackReceiver {
public:
    using Interface = TInterface;

    PartInstaller() = default;
    PartInstaller(const PartInstaller& other)
        : Engine::SceneComponent(other), Engine::DI::Installer(), Engine::ISerializationCallbackReceiver(other),
          _partObject(other._partObject), _part(other._part) {}
    PartInstaller& operator=(const PartInstaller&) = delete;

    // Editor data: a component implementing the interface, or null.
    void SetPart(Engine::Component* part) {
        _partObject = Engine::Handle<Engine::Component>(part);
        OnAfterDeserialize();
    }
    TInterface* Part() const noexcept { return _part.Get(); }

    void OnBeforeSerialize() override {
        SerializedInterfaces::SerializeInterfaceAttribute::ObjectField object(_partObject.Get());
        SerializedInterfaces::SerializeInterfaceAttribute::ConvertInterfaceToObject<TInterface>(_part.Get(), object);
    }
    void OnAfterDeserialize() override {
        TInterface* converted = _part.Get();
        SerializedInterfaces::SerializeInterfaceAttribute::ConvertObjectToInterface<TInterface>(
            converted, SerializedInterfaces::SerializeInterfaceAttribute::ObjectField(_partObject.Get()));
        _part = converted;
    }

    // The companion, as the field table stores it.
    Engine::Handle<Engine::Component> _partObject;

protected:
    TInterface& RequirePart(const char* what) const {
        TInterface* part = _part.Get();
        if (part == nullptr)
            throw Engine::NullReferenceException("The " + std::string(what) + " installer on '" + sceneObject().name() + "' has no part to bind.");
        return *part;
    }
    void BindPart(const char* what) { Container().template Bind<TInterface>().FromInstance(&RequirePart(what)); }

    Engine::Ref<TInterface> _part;
};

} // namespace Verrin::WildWeave::Agents::Installers
