/*
 * Recognises URL-style names and turns local file URIs into plain paths. PathOfFileUri cuts off
 * "file:" and a host of "localhost" or none. It drops any query or fragment and percent-decodes
 * the rest byte for byte. The decoded path is then judged local or broken, and a name with any
 * other host is remote.
 */
#include "playlist/file_uri.h"

#include "platform/text_compare.h"

namespace {
bool IsLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    return -1;
}
} // namespace

bool StartsWithUrlScheme(std::string_view name)
{
    if (name.empty() || !IsLetter(name[0]))
        return false;
    std::size_t at = 1;
    while (at < name.size()
           && (IsLetter(name[at]) || (name[at] >= '0' && name[at] <= '9') || name[at] == '+'
               || name[at] == '-' || name[at] == '.'))
        ++at;
    return name.substr(at, 3) == "://";
}

bool IsFileUri(std::string_view name)
{
    // The size check makes sure name[5] exists: "file:/a" passes, while "file:" alone does not.
    return name.size() > 5 && EqualsIgnoreCase(name.substr(0, 5), "file:") && name[5] == '/';
}

std::string PercentDecoded(std::string_view text)
{
    std::string bytes;
    bytes.reserve(text.size());
    for (std::size_t at = 0; at < text.size(); ++at) {
        // Both hex digits must exist, so a trailing "%4" is copied as is, while "%41" becomes 'A'.
        if (text[at] == '%' && at + 2 < text.size() && HexValue(text[at + 1]) >= 0
            && HexValue(text[at + 2]) >= 0) {
            bytes += static_cast<char>(HexValue(text[at + 1]) * 16 + HexValue(text[at + 2]));
            at += 2;
        } else {
            bytes += text[at];
        }
    }
    return bytes;
}

FileUriPath PathOfFileUri(std::string_view uri)
{
    std::string_view rest = uri.substr(5); // past "file:"
    if (rest.substr(0, 2) == "//") {
        // "file://HOST/path": only this machine's own files can be opened.
        rest.remove_prefix(2);
        const std::size_t slash = rest.find('/');
        const std::string_view host = rest.substr(0, slash);
        if (slash == std::string_view::npos
            || !(host.empty() || EqualsIgnoreCase(PercentDecoded(host), "localhost")))
            return {FileUriKind::kRemote, {}};
        // The slash is kept, so the path stays absolute.
        rest.remove_prefix(slash);
    }
    // A query or a fragment is no part of a file's name: a "?" or "#" in
    // the name itself comes percent-encoded.
    rest = rest.substr(0, rest.find_first_of("?#"));
    std::string path = PercentDecoded(rest);
    // A "%00", "%0D" or "%0A" in the URI would put NUL, CR or LF into the name.
    if (path.find_first_of(std::string_view("\0\r\n", 3)) != std::string::npos)
        return {FileUriKind::kBroken, {}};
    return {FileUriKind::kLocal, std::move(path)};
}
