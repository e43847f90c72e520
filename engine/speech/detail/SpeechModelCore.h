#pragma once
// What a SpeechModel shares with its recognisers: the loaded files and a pool of decoders, each set to
// the grammar with its garbage path. A decoder holds the acoustic model (tens of megabytes, a few
// hundred milliseconds to load), so recognisers borrow one and give it back instead of loading anew.
// Each decoder has two searches of the grammar: LiveSearch (narrow beams, for the partial texts while
// a segment is spoken; a recogniser sets its decoder to it when it starts) and WholeSearch (the
// segment's text, from its samples decoded again at its end).
#include <filesystem>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "engine/speech/SpeechModel.h"

struct ps_decoder_s;

namespace Engine::Detail {

class SpeechModelCore {
public:
    SpeechModelCore(std::filesystem::path folder, SpeechGrammar grammar);
    ~SpeechModelCore();
    SpeechModelCore(const SpeechModelCore&) = delete;
    SpeechModelCore& operator=(const SpeechModelCore&) = delete;

    static constexpr const char* LiveSearch = "grammar-live";
    static constexpr const char* WholeSearch = "grammar";

    // A decoder of the pool, or a new one; InvalidOperationException when the library fails.
    ps_decoder_s* Acquire();
    void Return(ps_decoder_s* decoder) noexcept;

    const std::filesystem::path& folder() const noexcept { return _folder; }

    // Writes the hypothesis `hyp` (null for none) to `text`: words joined by single blanks, alternative
    // pronunciation marks dropped, and empty when the garbage path won. Allocates nothing while `text`
    // has the room.
    static void ReadHypothesis(const char* hyp, std::string& text);

    // The message of the library's last error on this thread, and its reset.
    static std::string TakeLibraryError();

private:
    ps_decoder_s* MakeDecoder() const;

    std::filesystem::path _folder;
    std::filesystem::path _acousticModel;
    std::filesystem::path _dictionary;
    SpeechGrammar _grammar;
    std::mutex _mutex;
    std::vector<ps_decoder_s*> _free;
};

} // namespace Engine::Detail
