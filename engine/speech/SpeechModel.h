#pragma once
// An offline speech-recognition model: an acoustic model and a pronunciation dictionary loaded from a
// folder, and the grammar that constrains what can be heard. The folder holds the acoustic model in one
// sub-folder (the one with an "mdef" file) and one "*.dict" dictionary beside it, the layout of the
// Debian English model ("/usr/share/pocketsphinx/model/en-us"). Made once, shared by the recognisers
// made from it; each recogniser keeps what it uses alive, so the model may be released while a
// recogniser is still running.
//
// The grammar is JSGF text; its first public rule is what a recogniser hears. Every other utterance is
// taken by a garbage path of free phones, and a recogniser reports it as an empty text, never as the
// nearest sentence of the grammar.
//
// Errors: DirectoryNotFoundException for a missing folder, FileNotFoundException for a missing acoustic
// model, dictionary or grammar file, ArgumentException for a grammar that does not parse, has no public
// rule or uses a word the dictionary lacks (the message names it). Any thread; loading takes a few
// hundred milliseconds.
#include <filesystem>
#include <memory>
#include <string>

namespace Engine {

namespace Detail {
class SpeechModelCore;
}

// JSGF grammar text and where it came from (named in errors).
struct SpeechGrammar {
    std::string text;
    std::string origin;

    static SpeechGrammar FromText(std::string text);
    // FileNotFoundException when missing, IOException when it cannot be read.
    static SpeechGrammar FromFile(const std::filesystem::path& path);
};

class SpeechModel {
public:
    // The model of `folder` constrained by `grammar`.
    SpeechModel(const std::filesystem::path& folder, const SpeechGrammar& grammar);
    // The grammar is the file "grammar.jsgf" in `folder`, where the game's build step writes it.
    explicit SpeechModel(const std::filesystem::path& folder);
    ~SpeechModel();
    SpeechModel(SpeechModel&&) noexcept;
    SpeechModel& operator=(SpeechModel&&) noexcept;
    SpeechModel(const SpeechModel&) = delete;
    SpeechModel& operator=(const SpeechModel&) = delete;

    static constexpr const char* GrammarFileName = "grammar.jsgf";
    // The one sample rate the acoustic model takes.
    static constexpr float SampleRate = 16000.0f;

    const std::filesystem::path& folder() const noexcept;

private:
    friend class SpeechRecognizer;
    std::shared_ptr<Detail::SpeechModelCore> _core;
};

} // namespace Engine
