#pragma once
// A component with inject members. The engine's injecting paths (a scene's context as the scene is
// built, the template instantiator bound in the project context) find these on a hierarchy and have
// the container fill them before the objects wake, so Awake and OnEnable already see the services.
//
//     class DoorLock : public Engine::SceneComponent, public Engine::IInjectableComponent {
//     public:
//         void InjectMembers(Engine::DI::Injector& in) override { in(_userInfo); }
//     };
//
// A derived class calls its base's InjectMembers first (see engine/di/Injector.h).
namespace Engine::DI {
class Injector;
}

namespace Engine {

class IInjectableComponent {
public:
    virtual ~IInjectableComponent() = default;
    virtual void InjectMembers(DI::Injector& in) = 0;

protected:
    IInjectableComponent() = default;
    IInjectableComponent(const IInjectableComponent&) = default;
    IInjectableComponent& operator=(const IInjectableComponent&) = default;
};

} // namespace Engine
