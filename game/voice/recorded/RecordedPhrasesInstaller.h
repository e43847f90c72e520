#pragma once
// Binds the recorded-phrases store (PersistentRecordedPhrases, under IRecordedPhrases) as one shared
// instance, made on first use with the editor's configuration. An installer component. Main thread only.
#include "engine/di/Installer.h"
#include "engine/scene/SceneComponent.h"
#include "game/voice/recorded/PersistentRecordedPhrases.h"

namespace Verrin::WildWeave::Voice {

class RecordedPhrasesInstaller final : public Engine::SceneComponent, public Engine::DI::Installer {
public:
    RecordedPhrasesInstaller();

    void InstallBindings() override;

    // Editor data.
    PersistentRecordedPhrases::Configuration Configuration() const { return _configuration; }
    void SetConfiguration(PersistentRecordedPhrases::Configuration configuration) { _configuration = std::move(configuration); }

    static void CopyFields(const RecordedPhrasesInstaller& from, RecordedPhrasesInstaller& to) { to._configuration = from._configuration; }

private:
    PersistentRecordedPhrases::Configuration _configuration;
};

} // namespace Verrin::WildWeave::Voice
