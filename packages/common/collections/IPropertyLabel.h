#pragma once
// The label an item shows in weighted lists.
#include <string>

namespace Verrin::Common {

class IPropertyLabel {
public:
    virtual ~IPropertyLabel() = default;
    virtual std::string Name() const = 0;

protected:
    IPropertyLabel() = default;
    IPropertyLabel(const IPropertyLabel&) = default;
    IPropertyLabel& operator=(const IPropertyLabel&) = default;
};

} // namespace Verrin::Common
