/*
 * A minimal object hierarchy whose template base also inherits from its type argument.
 */
#pragma once
namespace Engine {
class Object {
public:
    virtual ~Object();
};
class Component : public Object {};
class Collider : public Component {};
template <class T, class U = void>
class Base : public Component, public T {};
} // namespace Engine
