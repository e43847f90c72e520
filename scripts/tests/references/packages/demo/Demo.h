#pragma once
// What the checker must refuse (lines marked "refused") and what it must let pass.
#include <functional>
#include <vector>

#include "engine/core/Object.h"

namespace Demo {

struct IHolder {
    virtual ~IHolder() = default;
};
struct IContract {
    virtual ~IContract() = default;
};
struct IPlain {
    virtual ~IPlain() = default;
};
class Holder : public Engine::Component, public IHolder {};
class Contracted : public Engine::Base<IContract> {};

class Keeper {
public:
    void Take(Engine::Collider* collider);                    // a parameter: fine
    Engine::Collider* Current() const { return _scratch; }    // a getter: fine

private:
    IHolder* _holder = nullptr;                               // refused
    std::vector<Engine::Collider*> _colliders;                // refused
    Engine::Component& _owner;                                // refused
    IContract* _contract = nullptr;                           // refused
    Engine::Collider* _scratch = nullptr;                     // frame-local: filled and read in one call
    std::function<void(Engine::Collider*)> _callback;         // a callback: fine
    IPlain* _plain = nullptr;                                 // no engine object implements it: fine
};

} // namespace Demo
