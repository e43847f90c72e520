#pragma once
// The capture devices the platform reports, by name, in the platform's order. Scripted: nothing is
// listed until a back end (or a test) sets the list. Main thread only.
#include <string>
#include <vector>

namespace Engine {

class Microphone {
public:
    static const std::vector<std::string>& devices();
    static void SetDevices(std::vector<std::string> names);
    static void Reset();
};

} // namespace Engine
