#pragma once
// A data asset that produces a value when asked (a weighted random collection, for one). Made with
// `new` and owned by nobody: release it with Object::Destroy or DestroyImmediate; references keep
// handles and read as empty once it is gone.
#include <string>
#include <utility>

#include "engine/core/Object.h"

namespace Verrin::Common {

template <class T>
class AssetReferenceSO : public Engine::Object {
public:
    virtual T Resolve() const = 0;

protected:
    AssetReferenceSO() = default;
    explicit AssetReferenceSO(std::string name) : Engine::Object(std::move(name)) {}
};

} // namespace Verrin::Common
