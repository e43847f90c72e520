#include "engine/speech/SpeechModel.h"

#include <pocketsphinx.h>
#include <sphinxbase/err.h>
#include <sphinxbase/fsg_model.h>
#include <sphinxbase/jsgf.h>

#include <array>
#include <cstdarg>
#include <cstdio>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>
#include <utility>
#include <vector>

#include "engine/base/Exceptions.h"
#include "engine/speech/detail/LibraryHeap.h"
#include "engine/speech/detail/SearchHistory.h"
#include "engine/speech/detail/SpeechModelCore.h"
#include "engine/speech/detail/WordGraph.h"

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
using Detail::SpeechModelCore;
constexpr const char* WholeSearchName = SpeechModelCore::WholeSearch;
constexpr const char* LiveSearchName = SpeechModelCore::LiveSearch;
// The whole-segment pass's beam for words ending in a frame, below the best word's score. Over the
// minimal graph the library's default (7e-29) cut off words that went on to win (the voice road
// benchmark's catalogue sentences: 75 of 89 words right at the default, 79 at this value; the
// parser's graph at the default: 77).
constexpr const char* WordBeam = "1e-35";
// The live pass only shows what is heard so far and never decides a segment's text, so it searches
// with narrower beams and the library's word beam. Narrower than this (1e-20) and the partial texts
// go wrong ("throw it" for "make this bigger"); over the game's grammar it evaluated about 330 HMMs a
// frame at 1e-30 and 90 at 1e-20.
constexpr double LiveBeam = 1e-25;
constexpr double LiveWordBeam = 7e-29;
// The most HMMs a frame either pass evaluates; past it the search narrows its beams for the frame.
// The whole-segment pass kept up to about 2,400 a frame over the game's grammar; at 2,000 the
// catalogue sentences keep their words right (82 of 92; 81 at 1,500, and the same 82 at 3,000).
constexpr const char* MostHmmsAFrame = "2000";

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

// The parser's graph as a word graph; none (no states) when an arc carries a weight, which the
// minimal graph would drop.
Detail::WordGraph ReadWordGraph(fsg_model_t* fsg) {
    Detail::WordGraph graph;
    const int32 states = fsg_model_n_state(fsg);
    graph.start = fsg_model_start_state(fsg);
    graph.accepting.assign(static_cast<std::size_t>(states), false);
    graph.accepting[static_cast<std::size_t>(fsg_model_final_state(fsg))] = true;
    for (int32 word = 0; word < fsg_model_n_word(fsg); ++word) graph.words.emplace_back(fsg_model_word_str(fsg, word));
    for (int32 state = 0; state < states; ++state) {
        for (fsg_arciter_t* it = fsg_model_arcs(fsg, state); it != nullptr; it = fsg_arciter_next(it)) {
            const fsg_link_t* link = fsg_arciter_get(it);
            if (fsg_link_logs2prob(link) != 0) {
                fsg_arciter_free(it);
                return {};
            }
            graph.arcs.push_back({fsg_link_from_state(link), fsg_link_to_state(link), fsg_link_wid(link) < 0 ? -1 : fsg_link_wid(link)});
        }
    }
    graph.states = states;
    return graph;
}

// The graph the parser builds of the grammar's public rule, with the decoder's arithmetic.
std::unique_ptr<fsg_model_t, FsgDeleter> ParseGrammar(const SpeechGrammar& grammar, logmath_t* logmath,
                                                     float languageWeight) {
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
    std::unique_ptr<fsg_model_t, FsgDeleter> base(jsgf_build_fsg(jsgf.get(), publicRule, logmath, languageWeight));
    if (!base) throw ArgumentException(WithLibraryError("The speech grammar " + grammar.origin + " cannot be built"));
    return base;
}

// The minimal graph of the parser's; none when an arc carries a weight or the alternatives multiply
// once deterministic, and the parser's graph is searched as it is.
std::optional<Detail::WordGraph> MinimalSearchGraph(fsg_model_t* base) {
    const Detail::WordGraph parsed = ReadWordGraph(base);
    if (parsed.states == 0) return std::nullopt;
    try {
        return Detail::MinimalWordGraph(parsed);
    } catch (const InvalidOperationException&) {
        return std::nullopt;
    }
}

struct LogmathDeleter {
    void operator()(logmath_t* logmath) const noexcept { logmath_free(logmath); }
};

// The parser's graph of `grammar` with arithmetic of its own (the decoder's base, no tables).
std::unique_ptr<fsg_model_t, FsgDeleter> ParseGrammarAlone(const SpeechGrammar& grammar,
                                                          std::unique_ptr<logmath_t, LogmathDeleter>& logmath) {
    HookLibraryLog();
    logmath.reset(logmath_init(1.0001, 0, FALSE));
    return ParseGrammar(grammar, logmath.get(), 1.0f);
}

// The grammar's public rule as the minimal graph of its sentences (the parser's own graph when that
// cannot be made), with one more state: the garbage loop, entered from the start by any phone, looping
// on any phone, and left for the final state.
std::unique_ptr<fsg_model_t, FsgDeleter> BuildSearchGraph(ps_decoder_t* decoder, cmd_ln_t* config,
                                                         const SpeechGrammar& grammar, const char* name) {
    logmath_t* logmath = ps_get_logmath(decoder);
    const float languageWeight = cmd_ln_float32_r(config, "-lw");
    const std::unique_ptr<fsg_model_t, FsgDeleter> base = ParseGrammar(grammar, logmath, languageWeight);
    const std::optional<Detail::WordGraph> minimal = MinimalSearchGraph(base.get());
    // The minimal graph's states. The final state is the accepting state that no arc leaves, as in the
    // parser's graph, or else one more state; the other accepting states reach it by null arcs. The
    // garbage path leaves the start state only: where the minimal start is reached again (after
    // "please", say), the search starts from a copy of it that no arc enters.
    bool startEntered = false;
    int32 sink = -1;
    int32 states = fsg_model_n_state(base.get());
    if (minimal) {
        std::vector<char> left(static_cast<std::size_t>(minimal->states), 0);
        for (const Detail::WordGraph::Arc& arc : minimal->arcs) {
            startEntered = startEntered || arc.to == minimal->start;
            left[static_cast<std::size_t>(arc.from)] = 1;
        }
        for (int32 state = 0; state < minimal->states && sink < 0; ++state)
            if (minimal->accepting[static_cast<std::size_t>(state)] && !left[static_cast<std::size_t>(state)] &&
                state != minimal->start)
                sink = state;
        states = minimal->states + (sink < 0 ? 1 : 0) + (startEntered ? 1 : 0);
    }
    std::unique_ptr<fsg_model_t, FsgDeleter> graph(fsg_model_init(name, logmath, languageWeight, states + 1));
    if (minimal) {
        graph->final_state = sink >= 0 ? sink : minimal->states;
        graph->start_state = startEntered ? states - 1 : minimal->start;
        std::vector<int> wordIds;
        wordIds.reserve(minimal->words.size());
        for (const std::string& word : minimal->words) wordIds.push_back(fsg_model_word_add(graph.get(), word.c_str()));
        for (const Detail::WordGraph::Arc& arc : minimal->arcs) {
            const int word = wordIds[static_cast<std::size_t>(arc.word)];
            fsg_model_trans_add(graph.get(), arc.from, arc.to, 0, word);
            if (startEntered && arc.from == minimal->start) fsg_model_trans_add(graph.get(), graph->start_state, arc.to, 0, word);
        }
        for (int32 state = 0; state < minimal->states; ++state)
            if (minimal->accepting[static_cast<std::size_t>(state)] && state != graph->final_state)
                fsg_model_null_trans_add(graph.get(), state, graph->final_state, 0);
        if (startEntered && minimal->accepting[static_cast<std::size_t>(minimal->start)])
            fsg_model_null_trans_add(graph.get(), graph->start_state, graph->final_state, 0);
    } else {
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

WordGraph GrammarWordGraph(const SpeechGrammar& grammar) {
    std::unique_ptr<logmath_t, LogmathDeleter> logmath;
    const std::unique_ptr<fsg_model_t, FsgDeleter> base = ParseGrammarAlone(grammar, logmath);
    WordGraph graph = ReadWordGraph(base.get());
    if (graph.states == 0) throw ArgumentException("The speech grammar " + grammar.origin + " has weights.");
    return graph;
}

WordGraph SearchWordGraph(const SpeechGrammar& grammar) {
    std::unique_ptr<logmath_t, LogmathDeleter> logmath;
    const std::unique_ptr<fsg_model_t, FsgDeleter> base = ParseGrammarAlone(grammar, logmath);
    if (std::optional<WordGraph> minimal = MinimalSearchGraph(base.get())) return std::move(*minimal);
    // The parser's graph, weights left out.
    WordGraph graph;
    graph.states = fsg_model_n_state(base.get());
    graph.start = fsg_model_start_state(base.get());
    graph.accepting.assign(static_cast<std::size_t>(graph.states), false);
    graph.accepting[static_cast<std::size_t>(fsg_model_final_state(base.get()))] = true;
    for (int32 word = 0; word < fsg_model_n_word(base.get()); ++word) graph.words.emplace_back(fsg_model_word_str(base.get(), word));
    for (int32 state = 0; state < graph.states; ++state)
        for (fsg_arciter_t* it = fsg_model_arcs(base.get(), state); it != nullptr; it = fsg_arciter_next(it)) {
            const fsg_link_t* link = fsg_arciter_get(it);
            graph.arcs.push_back({fsg_link_from_state(link), fsg_link_to_state(link), fsg_link_wid(link) < 0 ? -1 : fsg_link_wid(link)});
        }
    return graph;
}

SpeechModelCore::SpeechModelCore(fs::path folder, SpeechGrammar grammar)
    : _folder(std::move(folder)), _grammar(std::move(grammar)) {
    HookLibraryLog();
    // The library allocates from LibraryHeap and ends its frames in SearchHistory; a static link takes
    // their objects only for a symbol it needs.
    static_cast<void>(LibraryHeap::Current());
    static_cast<void>(SearchHistory::FrameEnds());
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
                                   "16000", "-wbeam", WordBeam, "-maxhmmpf", MostHmmsAFrame, nullptr);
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
    // Two searches of one graph: the whole-segment pass at the library's beams (the word beam widened),
    // then the live pass, whose beams are read from the configuration when it is made.
    std::unique_ptr<fsg_model_t, FsgDeleter> whole;
    std::unique_ptr<fsg_model_t, FsgDeleter> live;
    try {
        whole = BuildSearchGraph(decoder.get(), config, _grammar, WholeSearchName);
        live = BuildSearchGraph(decoder.get(), config, _grammar, LiveSearchName);
    } catch (...) {
        cmd_ln_free_r(config);
        throw;
    }
    const bool fits = ps_set_fsg(decoder.get(), WholeSearchName, whole.get()) >= 0;
    cmd_ln_set_float_r(config, "-beam", LiveBeam);
    cmd_ln_set_float_r(config, "-pbeam", LiveBeam);
    cmd_ln_set_float_r(config, "-wbeam", LiveWordBeam);
    const bool liveFits = fits && ps_set_fsg(decoder.get(), LiveSearchName, live.get()) >= 0;
    cmd_ln_free_r(config);
    if (!liveFits || ps_set_search(decoder.get(), LiveSearchName) < 0)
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
