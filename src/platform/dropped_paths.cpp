/*
 * Turns dropped file URLs into local byte paths, and accepts drags and drops that carry URLs.
 */
#include "platform/dropped_paths.h"

#include <QDragEnterEvent>
#include <QDropEvent>
#include <QMimeData>

std::vector<std::string> LocalPaths(const QList<QUrl>& urls)
{
    std::vector<std::string> paths;
    for (const QUrl& url : urls) {
        if (!url.isLocalFile())
            continue;
        // A file URL that names another host is skipped; an empty host or localhost, in any case,
        // counts as local.
        const QString host = url.host();
        if (!host.isEmpty() && host.compare(QLatin1String("localhost"), Qt::CaseInsensitive) != 0)
            continue;
        const QByteArray path =
            QByteArray::fromPercentEncoding(url.path(QUrl::FullyEncoded).toLatin1());
        if (!path.isEmpty())
            paths.push_back(path.toStdString());
    }
    return paths;
}

void AcceptFileDrag(QDragEnterEvent* event)
{
    if (event->mimeData()->hasUrls())
        event->acceptProposedAction();
}

std::vector<std::string> TakeDroppedPaths(QDropEvent* event)
{
    // Accepted even when no local path comes of it; the result is then empty.
    event->acceptProposedAction();
    return LocalPaths(event->mimeData()->urls());
}
