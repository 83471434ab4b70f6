/*
 * Builds the file dialog's filter text from the media extensions, each as listed and uppercased,
 * and with withLists the five list extensions the same way, all in one "Media (...)" group.
 */
#include "playlist/media_name_filter.h"

#include "playlist/folder_scan.h"

#include <QStringList>

#include <string_view>

QString MediaNameFilter(bool withLists)
{
    QStringList patterns;
    for (std::string_view extension : MediaExtensions) {
        const QString dotted = QString::fromLatin1(extension.data(), int(extension.size()));
        patterns << QLatin1Char('*') + dotted << QLatin1Char('*') + dotted.toUpper();
    }
    if (withLists)
        for (const char* list : {"*.hen", "*.m3u", "*.m3u8", "*.pls", "*.xspf"})
            patterns << QLatin1String(list) << QString::fromLatin1(list).toUpper();
    return QStringLiteral("Media (%1)").arg(patterns.join(QLatin1Char(' ')));
}
