#pragma once

#include <string>
#include <string_view>

// Names written as URLs in the lists of other players. Local files come as
// file URIs ("file:///home/me/my%20clip.mpg", "file://localhost/..."),
// percent-encoded byte by byte from the file's UTF-8 name.

// Whether name starts with a URL's scheme and "://" ("http://", "smb://",
// "file://"): a letter, then letters, digits, "+", "-" or ".".
bool StartsWithUrlScheme(std::string_view name);

// Whether name is a file URI: "file:" in any case, then "/".
bool IsFileUri(std::string_view name);

enum class FileUriKind {
    kLocal,  // a file of this machine: path holds it
    kRemote, // a file of another host ("file://server/share/x.mpg")
    kBroken, // decoded, the name would hold a NUL, CR or LF
};

struct FileUriPath {
    FileUriKind kind = FileUriKind::kBroken;
    std::string path;
};

// The path a file URI (IsFileUri) names, percent-decoded; a query ("?...")
// or fragment ("#...") is dropped, and a host other than "localhost" (or
// none) is another machine's. File names are
// bytes, and the bytes a URI encodes are the name's own UTF-8 bytes: they
// are taken as they come, with no other decoding.
FileUriPath PathOfFileUri(std::string_view uri);

// text with every "%XX" (two hex digits) replaced by the byte it stands
// for; a "%" not followed by two hex digits stands for itself.
std::string PercentDecoded(std::string_view text);
