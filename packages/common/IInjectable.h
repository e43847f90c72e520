#pragma once
// A scene component with inject members. The injecting instantiator finds these on a new object's
// hierarchy and has the container fill them (DiContainer::Inject) before the object wakes.
//
//     class DoorLock : public Engine::SceneComponent, public Verrin::Common::IInjectable {
//     public:
//         void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); in.Into(_openAmount); }
//     };
//
// `in(member, id)` asks for the binding with that id; `in.Into(member)` injects into the object the
// member holds. A derived class calls its base's InjectMembers first.
namespace Engine::DI {
class Injector;
}

namespace Verrin::Common {

class IInjectable {
public:
    virtual ~IInjectable() = default;
    virtual void InjectMembers(Engine::DI::Injector& in) = 0;

protected:
    IInjectable() = default;
    IInjectable(const IInjectable&) = default;
    IInjectable& operator=(const IInjectable&) = default;
};

} // namespace Verrin::Common
