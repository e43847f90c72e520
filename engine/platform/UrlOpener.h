#pragma once
// The platform's link opener: hands a web address (or a store's link) to the system, here to a handler the
// runner sets, and records what it opened.
//
// Only absolute addresses of an allowed scheme are opened: "https" always (with a host), and the schemes
// the game allows with AllowScheme (a store's own links). Anything else (http, file, javascript, data, a
// relative path, an address with spaces or control characters, one longer than 2048 characters) is
// refused: OpenURL returns false and logs an error that names the address and the reason; nothing is
// recorded, nothing reaches the handler. Schemes compare without case.
//
// Main thread only.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

class UrlOpener {
public:
    using Handler = std::function<void(const std::string& url)>;

    static constexpr std::size_t MaxUrlLength = 2048;
    static constexpr std::size_t RecordLimit = 64;

    // True when the address was opened (recorded and handed to the handler). A handler that throws is
    // logged; the address still counts as opened.
    static bool OpenURL(const std::string& url);
    // Whether OpenURL would open it; `reason` (when given) says why not.
    static bool IsAllowed(std::string_view url, std::string* reason = nullptr);

    // Allows a further scheme: letters, digits, "+", "-" and "." after a first letter, as in
    // "storelink"; ArgumentException for anything else. Allowing "https" again changes nothing.
    static void AllowScheme(std::string_view scheme);

    // The addresses opened so far, oldest first; the last RecordLimit of them.
    static const std::vector<std::string>& openedUrls();
    // Where opened addresses go besides the record; empty: recorded only.
    static void SetHandler(Handler handler);

    static void Reset();
};

} // namespace Engine
