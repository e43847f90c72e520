#include "engine/speech/SpeechModel.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/jsgf.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <sstream>
#include <system_error>
#include <utility>

#include "engine/base/Exceptions.h"
#include "engine/speech/detail/SpeechModelCore.h"

namespace fs = std::filesystem;

namespace Engine {

namespace {

// The phones of the English acoustic model; each is one garbage word.
constexpr std::array<const char*, 39> GarbagePhones = {
    "AA", "AE", "AH", "AO", "AW", "AY", "B",  "CH", "D",  "DH", "EH", "ER", "EY",
    "F",  "G",  "HH", "IH", "IY", "JH", "K",  "L",  "M",  "N",  "NG", "OW", "OY",
    "P",  "R",  "S",  "SH", "T",  "TH", "UH", "UW", "V",  "W",  "Y",  "Z",  "ZH"};
constexpr std::string_view GarbagePrefix = "garbage+";
// The cost of each phone on the garbage path. Measured with synthesised speech: at 1e-2 short
// sentences of the grammar start to fall to the garbage path, at 1e-5 most sentences outside the
// grammar come back as the nearest sentence; 1e-3 sits between with room on both sides.
constexpr double GarbagePhoneProbability = 1e-3;
constexpr const char* SearchName = "grammar";

thread_local std::string t_libraryError;

void OnLibraryMessage(void*, err_lvl_t level, const char* format, ...) {
    if (level < ERR_ERROR) return;
    char buffer[512];
    va_list args;
    va_start(args, format);
    std::vsnprintf(buffer, sizeof buffer, format, args);
    va_end(args);
    std::string_view message(buffer);
    while (!message.empty() && (message.back() == '\n' || message.back() == ' ')) message.remove_suffix(1);
    if (!t_libraryError.empty()) t_libraryError += "; ";
    t_libraryError += message;
}

void HookLibraryLog() {
    static std::once_flag once;
    std::call_once(once, [] {
        // The library's own log goes nowhere; its errors are kept per thread for our messages.
        err_set_callback(&OnLibraryMessage, nullptr);
        err_set_logfp(nullptr);
    });
}

std::string WithLibraryError(std::string message) {
    std::string library = Detail::SpeechModelCore::TakeLibraryError();
    if (!library.empty()) message += ": " + library;
    return message + ".";
}

fs::path FindAcousticModel(const fs::path& folder) {
    fs::path found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_directory() || !fs::is_regular_file(entry.path() / "mdef")) continue;
        if (!found.empty())
            throw ArgumentException("The speech model folder '" + folder.string() + "' holds two acoustic models ('" +
                                    found.filename().string() + "', '" + entry.path().filename().string() + "').");
        found = entry.path();
    }
    if (found.empty())
        throw FileNotFoundException("The speech model folder '" + folder.string() +
                                    "' has no acoustic model (a sub-folder with an \"mdef\" file).");
    return found;
}

fs::path FindDictionary(const fs::path& folder) {
    fs::path found;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator(folder, error)) {
        if (!entry.is_regular_file() || entry.path().extension() != ".dict") continue;
        if (!found.empty())
            throw ArgumentException("The speech model folder '" + folder.string() + "' holds two dictionaries ('" +
                                    found.filename().string() + "', '" + entry.path().filename().string() + "').");
        found = entry.path();
    }
    if (found.empty())
        throw FileNotFoundException("The speech model folder '" + folder.string() + "' has no \"*.dict\" dictionary.");
    return found;
}

struct JsgfDeleter {
    void operator()(jsgf_t* grammar) const noexcept { jsgf_grammar_free(grammar); }
};
struct FsgDeleter {
    void operator()(fsg_model_t* fsg) const noexcept { fsg_model_free(fsg); }
};
struct DecoderDeleter {
    void operator()(ps_decoder_t* decoder) const noexcept { ps_free(decoder); }
};

// The grammar's public rule as a state graph, with one more state: the garbage loop, entered from the
// start by any phone, looping on any phone, and left for the final state.
std::unique_ptr<fsg_model_t, FsgDeleter> BuildSearchGraph(ps_decoder_t* decoder, cmd_ln_t* config,
                                                         const SpeechGrammar& grammar) {
    std::unique_ptr<jsgf_t, JsgfDeleter> jsgf(jsgf_parse_string(grammar.text.c_str(), nullptr));
    if (!jsgf) throw ArgumentException(WithLibraryError("The speech grammar " + grammar.origin + " does not parse"));
    jsgf_rule_t* publicRule = nullptr;
    int publicCount = 0;
    for (jsgf_rule_iter_t* it = jsgf_rule_iter(jsgf.get()); it != nullptr; it = jsgf_rule_iter_next(it)) {
        jsgf_rule_t* rule = jsgf_rule_iter_rule(it);
        if (!jsgf_rule_public(rule)) continue;
        publicRule = rule;
        ++publicCount;
    }
    if (publicCount != 1)
        throw ArgumentException("The speech grammar " + grammar.origin + " has " + std::to_string(publicCount) +
                                " public rules; it needs exactly one, the sentences heard.");

    logmath_t* logmath = ps_get_logmath(decoder);
    const float languageWeight = cmd_ln_float32_r(config, "-lw");
    std::unique_ptr<fsg_model_t, FsgDeleter> base(jsgf_build_fsg(jsgf.get(), publicRule, logmath, languageWeight));
    if (!base) throw ArgumentException(WithLibraryError("The speech grammar " + grammar.origin + " cannot be built"));

    const int32 states = fsg_model_n_state(base.get());
    std::unique_ptr<fsg_model_t, FsgDeleter> graph(fsg_model_init(SearchName, logmath, languageWeight, states + 1));
    graph->start_state = fsg_model_start_state(base.get());
    graph->final_state = fsg_model_final_state(base.get());
    for (int32 state = 0; state < states; ++state) {
        for (fsg_arciter_t* it = fsg_model_arcs(base.get(), state); it != nullptr; it = fsg_arciter_next(it)) {
            const fsg_link_t* link = fsg_arciter_get(it);
            if (fsg_link_wid(link) < 0) {
                fsg_model_null_trans_add(graph.get(), fsg_link_from_state(link), fsg_link_to_state(link),
                                         fsg_link_logs2prob(link));
            } else {
                const int word = fsg_model_word_add(graph.get(), fsg_model_word_str(base.get(), fsg_link_wid(link)));
                fsg_model_trans_add(graph.get(), fsg_link_from_state(link), fsg_link_to_state(link),
                                    fsg_link_logs2prob(link), word);
            }
        }
    }
    const int32 garbage = states;
    const int32 phoneCost = static_cast<int32>(logmath_log(logmath, GarbagePhoneProbability) * languageWeight);
    for (const char* phone : GarbagePhones) {
        std::string word(GarbagePrefix);
        for (const char* c = phone; *c != '\0'; ++c) word += static_cast<char>(*c - 'A' + 'a');
        const int id = fsg_model_word_add(graph.get(), word.c_str());
        fsg_model_trans_add(graph.get(), graph->start_state, garbage, phoneCost, id);
        fsg_model_trans_add(graph.get(), garbage, garbage, phoneCost, id);
    }
    fsg_model_null_trans_add(graph.get(), garbage, graph->final_state, 0);
    return graph;
}

} // namespace

SpeechGrammar SpeechGrammar::FromText(std::string text) { return SpeechGrammar{std::move(text), "(text)"}; }

SpeechGrammar SpeechGrammar::FromFile(const fs::path& path) {
    std::error_code error;
    if (!fs::is_regular_file(path, error))
        throw FileNotFoundException("Could not find the speech grammar file '" + path.string() + "'.");
    std::ifstream in(path, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    if (!in || in.bad()) throw IOException("Could not read the speech grammar file '" + path.string() + "'.");
    std::string origin;
    origin += '\'';
    origin += path.string();
    origin += '\'';
    return SpeechGrammar{text.str(), std::move(origin)};
}

namespace Detail {

SpeechModelCore::SpeechModelCore(fs::path folder, SpeechGrammar grammar)
    : _folder(std::move(folder)), _grammar(std::move(grammar)) {
    HookLibraryLog();
    std::error_code error;
    if (!fs::is_directory(_folder, error))
        throw DirectoryNotFoundException("Could not find the speech model folder '" + _folder.string() + "'.");
    _acousticModel = FindAcousticModel(_folder);
    _dictionary = FindDictionary(_folder);
    // The first decoder checks the files and the grammar now rather than at the first recording.
    _free.push_back(MakeDecoder());
}

SpeechModelCore::~SpeechModelCore() {
    for (ps_decoder_s* decoder : _free) ps_free(decoder);
}

ps_decoder_s* SpeechModelCore::MakeDecoder() const {
    TakeLibraryError();
    const std::string hmm = _acousticModel.string();
    const std::string dict = _dictionary.string();
    cmd_ln_t* config = cmd_ln_init(nullptr, ps_args(), TRUE, "-hmm", hmm.c_str(), "-dict", dict.c_str(), "-samprate",
                                   "16000", nullptr);
    if (config == nullptr)
        throw InvalidOperationException(WithLibraryError("Could not configure the speech model '" + _folder.string() + "'"));
    std::unique_ptr<ps_decoder_t, DecoderDeleter> decoder(ps_init(config));
    if (!decoder) {
        cmd_ln_free_r(config);
        throw IOException(WithLibraryError("Could not load the speech model '" + _folder.string() + "'"));
    }
    for (const char* phone : GarbagePhones) {
        std::string word(GarbagePrefix);
        for (const char* c = phone; *c != '\0'; ++c) word += static_cast<char>(*c - 'A' + 'a');
        ps_add_word(decoder.get(), word.c_str(), phone, FALSE);
    }
    std::unique_ptr<fsg_model_t, FsgDeleter> graph;
    try {
        graph = BuildSearchGraph(decoder.get(), config, _grammar);
    } catch (...) {
        cmd_ln_free_r(config);
        throw;
    }
    cmd_ln_free_r(config);
    if (ps_set_fsg(decoder.get(), SearchName, graph.get()) < 0 || ps_set_search(decoder.get(), SearchName) < 0)
        throw ArgumentException(WithLibraryError("The speech grammar " + _grammar.origin + " does not fit the model"));
    return decoder.release();
}

ps_decoder_s* SpeechModelCore::Acquire() {
    {
        std::lock_guard lock(_mutex);
        if (!_free.empty()) {
            ps_decoder_s* decoder = _free.back();
            _free.pop_back();
            return decoder;
        }
    }
    return MakeDecoder();
}

void SpeechModelCore::Return(ps_decoder_s* decoder) noexcept {
    std::lock_guard lock(_mutex);
    try {
        _free.push_back(decoder);
    } catch (...) {
        ps_free(decoder);
    }
}

void SpeechModelCore::ReadHypothesis(const char* hyp, std::string& text) {
    text.clear();
    if (hyp == nullptr) return;
    std::string_view rest(hyp);
    while (!rest.empty()) {
        const std::size_t start = rest.find_first_not_of(' ');
        if (start == std::string_view::npos) break;
        rest.remove_prefix(start);
        std::size_t end = rest.find(' ');
        std::string_view word = rest.substr(0, end);
        rest.remove_prefix(end == std::string_view::npos ? rest.size() : end);
        if (word.starts_with(GarbagePrefix)) {
            text.clear();
            return;
        }
        // Silences and noises ("<sil>", "[NOISE]") are no words.
        if ((word.front() == '<' && word.back() == '>') || (word.front() == '[' && word.back() == ']')) continue;
        // "the(2)": the second pronunciation of "the".
        if (word.size() > 2 && word.back() == ')') {
            const std::size_t open = word.rfind('(');
            if (open != std::string_view::npos && open > 0) word = word.substr(0, open);
        }
        if (!text.empty()) text += ' ';
        text += word;
    }
}

std::string SpeechModelCore::TakeLibraryError() { return std::exchange(t_libraryError, std::string()); }

} // namespace Detail

SpeechModel::SpeechModel(const fs::path& folder, const SpeechGrammar& grammar)
    : _core(std::make_shared<Detail::SpeechModelCore>(folder, grammar)) {}

SpeechModel::SpeechModel(const fs::path& folder) {
    std::error_code error;
    if (!fs::is_directory(folder, error))
        throw DirectoryNotFoundException("Could not find the speech model folder '" + folder.string() + "'.");
    _core = std::make_shared<Detail::SpeechModelCore>(folder, SpeechGrammar::FromFile(folder / GrammarFileName));
}

SpeechModel::~SpeechModel() = default;
SpeechModel::SpeechModel(SpeechModel&&) noexcept = default;
SpeechModel& SpeechModel::operator=(SpeechModel&&) noexcept = default;

const fs::path& SpeechModel::folder() const noexcept {
    static const fs::path none;
    return _core ? _core->folder() : none;
}

} // namespace Engine
