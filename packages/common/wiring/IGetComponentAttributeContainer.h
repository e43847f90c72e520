#pragma once
// A scene component whose marked fields are filled with components found on its object or its
// relatives. Run() fills them all again; it runs when the component is created and when a pool
// hands out a reused instance (a reused object is not created anew).
namespace Verrin::Common {

class IGetComponentAttributeContainer {
public:
    virtual ~IGetComponentAttributeContainer() = default;
    virtual void Run() = 0;

protected:
    IGetComponentAttributeContainer() = default;
    IGetComponentAttributeContainer(const IGetComponentAttributeContainer&) = default;
    IGetComponentAttributeContainer& operator=(const IGetComponentAttributeContainer&) = default;
};

} // namespace Verrin::Common
