#pragma once
// An enumeration value that is an object with an id and a name.
#include <cstdint>
#include <string>

namespace Verrin::Common {

class IEnumClass {
public:
    virtual ~IEnumClass() = default;
    virtual int32_t Id() const noexcept = 0;
    virtual const std::string& Name() const noexcept = 0;

protected:
    IEnumClass() = default;
    IEnumClass(const IEnumClass&) = default;
    IEnumClass& operator=(const IEnumClass&) = default;
};

} // namespace Verrin::Common
