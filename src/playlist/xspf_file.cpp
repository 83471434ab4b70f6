#include "playlist/xspf_file.h"

#include "platform/log.h"
#include "platform/text_compare.h"
#include "platform/text_decode.h"

#include <QByteArray>
#include <QXmlStreamReader>

#include <cstdio>

namespace {
// One <track> being read.
struct Track {
    ItemFate fate = ItemFate::kNoLocation; // its first location's, until one is taken
    bool located = false;                  // a location was seen
    std::string entry;
};

// The encoding the XML declaration names; empty when it names none.
std::string_view DeclaredEncoding(std::string_view bytes)
{
    if (bytes.substr(0, 5) != "<?xml")
        return {};
    const std::string_view declaration = bytes.substr(0, bytes.find("?>"));
    const std::size_t key = declaration.find("encoding");
    if (key == std::string_view::npos)
        return {};
    const std::size_t open = declaration.find_first_of("\"'", key);
    if (open == std::string_view::npos)
        return {};
    const std::size_t close = declaration.find(declaration[open], open + 1);
    return declaration.substr(open + 1, close == std::string_view::npos ? close : close - open - 1);
}

// A list said to be UTF-8 (as XSPF is unless it says otherwise) that holds
// bytes that are not: each such byte stands for itself, written as "%XX",
// which a location's reading turns back into that byte, instead of the
// XML reader stopping at it. Returns how many bytes were so written.
int MendUtf8(std::string_view bytes, std::string& mended)
{
    mended.clear();
    mended.reserve(bytes.size() + 16);
    int mendedBytes = 0;
    for (std::size_t i = 0; i < bytes.size();) {
        const auto c = static_cast<unsigned char>(bytes[i]);
        std::size_t length = c < 0x80 ? 1 : 0;
        for (std::size_t n = 2; length == 0 && n <= 4 && i + n <= bytes.size(); ++n) {
            if (IsValidUtf8(bytes.substr(i, n)))
                length = n;
        }
        if (length > 0) {
            mended.append(bytes.substr(i, length));
            i += length;
            continue;
        }
        char escaped[4];
        std::snprintf(escaped, sizeof escaped, "%%%02X", c);
        mended += escaped;
        ++mendedBytes;
        ++i;
    }
    return mendedBytes;
}
} // namespace

void ReadXspf(std::string_view bytes, const std::string& path, const std::filesystem::path& folder,
              ListEntries& entries)
{
    std::string mended;
    const std::string_view encoding = DeclaredEncoding(bytes.substr(0, 256));
    const bool saidUtf8 = encoding.empty() || EqualsIgnoreCase(encoding, "UTF-8")
                          || EqualsIgnoreCase(encoding, "UTF8");
    const bool utf16 =
        bytes.size() >= 2 && (bytes.substr(0, 2) == "\xFF\xFE" || bytes.substr(0, 2) == "\xFE\xFF");
    if (saidUtf8 && !utf16 && !IsValidUtf8(bytes)) {
        const int count = MendUtf8(bytes, mended);
        qCWarning(lcList, "%s: %d bytes that are not UTF-8, each read as the byte itself",
                  path.c_str(), count);
        bytes = mended;
    }
    QXmlStreamReader xml(
        QByteArray::fromRawData(bytes.data(), static_cast<qsizetype>(bytes.size())));
    // Depths of the elements open: the track list, the track, the location
    // (0 while none is open). The names are taken whatever their namespace:
    // lists are written with the XSPF one, or without any.
    int depth = 0;
    int listDepth = 0;
    int trackDepth = 0;
    int locationDepth = 0;
    Track track;
    std::string location;
    while (!xml.atEnd()) {
        switch (xml.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QStringView name = xml.name();
            if (listDepth == 0 && name == QLatin1String("trackList")) {
                listDepth = depth;
            } else if (listDepth > 0 && trackDepth == 0 && depth == listDepth + 1
                       && name == QLatin1String("track")) {
                trackDepth = depth;
                track = Track();
            } else if (trackDepth > 0 && depth == trackDepth + 1
                       && name == QLatin1String("location")) {
                locationDepth = depth;
                location.clear();
            }
            break;
        }
        case QXmlStreamReader::Characters:
            // A location longer than any path is only known to be so.
            if (locationDepth > 0 && location.size() <= kMaxListLineBytes)
                location +=
                    xml.text()
                        .toUtf8()
                        .left(static_cast<qsizetype>(kMaxListLineBytes + 1 - location.size()))
                        .toStdString();
            break;
        case QXmlStreamReader::EndElement:
            if (depth == locationDepth) {
                locationDepth = 0;
                if (track.entry.empty() && !entries.Full()) {
                    std::string entry;
                    const ItemFate fate = EntryOfLocation(location, folder, entry);
                    if (fate == ItemFate::kTaken)
                        track.entry = std::move(entry);
                    if (fate == ItemFate::kTaken || !track.located)
                        track.fate = fate;
                    track.located = true;
                }
            } else if (depth == trackDepth) {
                trackDepth = 0;
                if (entries.Full())
                    entries.CountBeyond();
                else
                    entries.Add(track.fate, track.entry);
            } else if (depth == listDepth) {
                listDepth = 0;
            }
            --depth;
            break;
        default: break;
        }
    }
    if (xml.hasError())
        qCWarning(lcList, "%s: broken XML at line %lld: %s", path.c_str(),
                  static_cast<long long>(xml.lineNumber()), qUtf8Printable(xml.errorString()));
}
