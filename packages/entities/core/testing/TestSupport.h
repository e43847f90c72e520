#pragma once
// Small helpers shared by the entity framework's tests.
#include <string>
#include <vector>

#include "engine/base/Delegate.h"

namespace EntitiesTest {

// A delegate around a lambda. Lambdas of distinct expressions never compare equal.
template <class Signature, class F>
Engine::Delegate<Signature> Fn(F&& f) {
    return Engine::Delegate<Signature>::FromLambda(nullptr, std::forward<F>(f));
}

// What ran, in order.
struct Trace {
    std::vector<std::string> items;
    void operator()(std::string item) { items.push_back(std::move(item)); }
    std::string Joined() const {
        std::string s;
        for (const auto& i : items) {
            if (!s.empty()) s += ",";
            s += i;
        }
        return s;
    }
};

} // namespace EntitiesTest
