#pragma once
// A condition: checked by its node, state or transition; `invert` negates it. An exception from a
// check is logged with the task's info and the check is false.
#include "engine/behaviour/TaskBase.h"

namespace Engine::BT {

class ConditionTask : public TaskBase {
public:
    bool invert = false;
    bool Check();

protected:
    virtual bool OnCheck() = 0;
};

} // namespace Engine::BT
