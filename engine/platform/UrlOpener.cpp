/*
 * Checks addresses against a list of allowed schemes, records the accepted ones and passes them to
 * an optional handler. OpenURL relies on IsAllowed for the verdict and the reason, logging a
 * refusal instead of throwing. Schemes are stored and compared in lower case, so the list must
 * only ever receive lowered text. The list, the record and the handler share one state object,
 * which Reset replaces whole.
 */
#include "engine/platform/UrlOpener.h"

#include <algorithm>

#include "engine/base/Exceptions.h"
#include "engine/core/EngineState.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"

namespace Engine {

namespace {

struct OpenerState {
    std::vector<std::string> schemes{"https"};
    std::vector<std::string> opened;
    UrlOpener::Handler handler;
};

OpenerState& O() { return EngineState::Get<OpenerState>(TeardownRank::Services); }

// Changes ASCII letters only and does not depend on the locale; other characters pass through
// unchanged.
char Lower(char c) { return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c; }

std::string LowerCopy(std::string_view text) {
    std::string out(text);
    std::transform(out.begin(), out.end(), out.begin(), Lower);
    return out;
}

bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsDigit(char c) { return c >= '0' && c <= '9'; }

// The syntax of a URI scheme: a letter first, then letters, digits, '+', '-' or '.'. Empty text
// fails before front() is read.
bool IsSchemeText(std::string_view scheme) {
    if (scheme.empty() || !IsAlpha(scheme.front())) return false;
    return std::all_of(scheme.begin(), scheme.end(),
                       [](char c) { return IsAlpha(c) || IsDigit(c) || c == '+' || c == '-' || c == '.'; });
}

// Returns false so that a check can set the reason and refuse in one statement; a null reason
// means the caller wants only the verdict.
bool Refuse(std::string* reason, std::string text) {
    if (reason != nullptr) *reason = std::move(text);
    return false;
}

} // namespace

bool UrlOpener::IsAllowed(std::string_view url, std::string* reason) {
    WW_ASSERT_MAIN_THREAD("UrlOpener::IsAllowed");
    if (url.empty()) return Refuse(reason, "the address is empty");
    if (url.size() > MaxUrlLength)
        return Refuse(reason, "the address is longer than " + std::to_string(MaxUrlLength) + " characters");
    for (char c : url) {
        // Where char is signed, bytes from 0x80 up are negative and would pass for control
        // characters; as unsigned they get through, so UTF-8 text is not refused here.
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20 || u == 0x7f) return Refuse(reason, "the address contains a space or a control character");
    }
    // The first colon ends the scheme; later ones, as before a port, belong to the rest. Text
    // without a colon is refused too.
    const std::size_t colon = url.find(':');
    if (colon == std::string_view::npos || !IsSchemeText(url.substr(0, colon)))
        return Refuse(reason, "the address has no scheme (it must start with \"https://\")");
    const std::string scheme = LowerCopy(url.substr(0, colon));
    const auto& allowed = O().schemes;
    if (std::find(allowed.begin(), allowed.end(), scheme) == allowed.end())
        return Refuse(reason, "the scheme \"" + scheme + "\" is not allowed (only https and the schemes the game allows)");
    const std::string_view rest = url.substr(colon + 1);
    if (scheme == "https") {
        if (rest.substr(0, 2) != "//") return Refuse(reason, "an https address needs \"//\" and a host");
        // The authority runs from after "//" to the next '/', '?' or '#'. For "//me@host:80/p" the
        // search finds index 12, so 10 characters are taken: "me@host:80". When none is found, the
        // huge length is cut by substr to the end of the text.
        const std::string_view authority = rest.substr(2, rest.find_first_of("/?#", 2) - 2);
        // What precedes the last '@' is user information, not the host: "me@host:80" leaves
        // "host:80".
        const std::size_t at = authority.rfind('@');
        const std::string_view host = at == std::string_view::npos ? authority : authority.substr(at + 1);
        if (host.empty() || host.front() == ':') return Refuse(reason, "the https address has no host");
    } else if (rest.empty()) {
        return Refuse(reason, "the address has nothing after its scheme");
    }
    return true;
}

bool UrlOpener::OpenURL(const std::string& url) {
    WW_ASSERT_MAIN_THREAD("UrlOpener::OpenURL");
    std::string reason;
    if (!IsAllowed(url, &reason)) {
        // The log shows at most 200 characters of the address, with dots when it was cut.
        Log::Error("Refused to open the address \"" + url.substr(0, 200) + (url.size() > 200 ? "..." : "") + "\": " + reason + ".");
        return false;
    }
    OpenerState& o = O();
    // Forgets the oldest address once the record is full, so it stays within RecordLimit.
    if (o.opened.size() >= RecordLimit) o.opened.erase(o.opened.begin());
    // Recorded before the handler runs, so the handler finds the address in openedUrls, and it
    // stays there if the handler throws.
    o.opened.push_back(url);
    if (o.handler) {
        Handler handler = o.handler; // the handler may replace itself
        try {
            handler(url);
        } catch (const std::exception& e) {
            Log::Exception(e);
        } catch (...) {
            Log::Exception(std::current_exception());
        }
    }
    // True means the address was accepted; it is returned as well when no handler is set or the
    // handler threw.
    return true;
}

void UrlOpener::AllowScheme(std::string_view scheme) {
    WW_ASSERT_MAIN_THREAD("UrlOpener::AllowScheme");
    if (!IsSchemeText(scheme))
        throw ArgumentException("\"" + std::string(scheme) +
                                    "\" is not a scheme: it must be a letter followed by letters, digits, '+', '-' or '.'.",
                                "scheme");
    std::string lower = LowerCopy(scheme);
    auto& schemes = O().schemes;
    // Compared after lowering, so allowing "Tel" and then "tel" leaves one entry.
    if (std::find(schemes.begin(), schemes.end(), lower) == schemes.end()) schemes.push_back(std::move(lower));
}

const std::vector<std::string>& UrlOpener::openedUrls() {
    WW_ASSERT_MAIN_THREAD("UrlOpener::openedUrls");
    return O().opened;
}

void UrlOpener::SetHandler(Handler handler) {
    WW_ASSERT_MAIN_THREAD("UrlOpener::SetHandler");
    O().handler = std::move(handler);
}

// Leaves https as the only allowed scheme and removes the handler along with the record.
void UrlOpener::Reset() {
    WW_ASSERT_MAIN_THREAD("UrlOpener::Reset");
    O() = OpenerState{};
}

} // namespace Engine
