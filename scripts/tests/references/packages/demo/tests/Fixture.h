#pragma once
#include "engine/core/Object.h"
struct Fixture {
    Engine::Collider* collider = nullptr; // tests are not checked
};
