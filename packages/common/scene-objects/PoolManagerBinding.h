#pragma once
// Marks a container as the object pool's own: the pool binds one in the child container through which
// it makes pooled objects, so that what is injected there can tell that it lives in a pooled object.
namespace Verrin::Common {

class PoolManagerBinding final {};

} // namespace Verrin::Common
