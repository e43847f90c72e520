#pragma once
// The developer console's quality property "bloom": read and written on the PostProcessSaveData bound in
// the project-wide container, so writing it raises that record's bloom-changed event. Typed alone it
// prints "bloom = True" or "bloom = False"; "bloom true|false|1|0" sets it. A development run only (the
// console's development commands); registered by a load-time hook at subsystem registration. Without a
// bound record the getter reads false and the setter does nothing. Main thread only.
#include <string>
#include <vector>

namespace Verrin::WildWeave::Quality {

class QualityCommands {
public:
    QualityCommands() = delete;

    static constexpr const char* BloomProperty = "bloom";

    static bool BloomEnabled();
    static void SetBloomEnabled(bool value);

    // The console command of the property; true when it is registered after the call.
    static bool RegisterConsoleCommands();
    static void RegisterLoadTimeHooks();

private:
    static void OnBloomCommand(const std::vector<std::string>& words);
};

} // namespace Verrin::WildWeave::Quality
