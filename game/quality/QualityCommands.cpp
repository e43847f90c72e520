/*
 * Ties a console word to a bool on a record bound in the container: the load-time hook registers
 * the command, the command parses its words, and reading and writing both go through the static
 * getter and setter. These look the record up on each call, so nothing is held between calls.
 */
#include "game/quality/QualityCommands.h"

#include <memory>

#include "engine/base/Exceptions.h"
#include "engine/console/DevelopmentCommands.h"
#include "engine/di/DiContainer.h"
#include "engine/di/ProjectContext.h"
#include "engine/scene/RuntimeInitialize.h"
#include "game/quality/CameraPostProcessingQuality.h"

namespace Verrin::WildWeave::Quality {

namespace {

// Null without a project context or a binding; both callers test for it.
std::shared_ptr<PostProcessSaveData> Record() {
    if (!Engine::DI::ProjectContext::HasInstance()) return nullptr;
    return Engine::DI::ProjectContext::Instance().Container().TryResolve<PostProcessSaveData>();
}

} // namespace

bool QualityCommands::BloomEnabled() {
    const auto record = Record();
    return record != nullptr && record->Bloom();
}

void QualityCommands::SetBloomEnabled(bool value) {
    if (const auto record = Record()) record->SetBloom(value);
}

void QualityCommands::OnBloomCommand(const std::vector<std::string>& words) {
    if (words.empty()) {
        Engine::DeveloperConsole::Print(std::string(BloomProperty) + " = " + (BloomEnabled() ? "True" : "False"));
        return;
    }
    const std::string& word = words.front();
    // The match is exact and comes before any write: "True" or "true false" throws and leaves the
    // record as it was.
    if (words.size() != 1 || (word != "true" && word != "false" && word != "1" && word != "0"))
        throw Engine::ArgumentException("bloom takes true, false, 1 or 0.");
    SetBloomEnabled(word == "true" || word == "1");
}

bool QualityCommands::RegisterConsoleCommands() {
    return Engine::DevelopmentCommands::Register(BloomProperty, "Shows or sets the bloom: bloom [true|false]", &OnBloomCommand);
}

void QualityCommands::RegisterLoadTimeHooks() {
    Engine::RuntimeInitialize::Register(Engine::LoadType::SubsystemRegistration, "Verrin.WildWeave.Quality.QualityCommands",
                                        [] { RegisterConsoleCommands(); });
}

} // namespace Verrin::WildWeave::Quality
