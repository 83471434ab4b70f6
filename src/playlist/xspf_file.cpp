#include "playlist/xspf_file.h"

#include "platform/log.h"

#include <QByteArray>
#include <QXmlStreamReader>

namespace {
// One <track> being read.
struct Track {
    ItemFate fate = ItemFate::kNoLocation; // its first location's, until one is taken
    bool located = false;                  // a location was seen
    std::string entry;
};
} // namespace

void ReadXspf(std::string_view bytes, const std::string& path, const std::filesystem::path& folder,
              ListEntries& entries)
{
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
