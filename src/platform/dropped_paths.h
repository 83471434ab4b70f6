#pragma once

#include <QList>
#include <QUrl>

class QDragEnterEvent;
class QDropEvent;

#include <string>
#include <vector>

// The local paths of dropped file URLs, in order, as the bytes the file
// system holds. Names that are not valid UTF-8 come through a drop
// percent-encoded; they are taken from that form, because a QString would
// turn their bytes into replacement characters. URLs of other schemes or of
// other hosts are left out.
std::vector<std::string> LocalPaths(const QList<QUrl>& urls);

// A drag that carries files is welcome.
void AcceptFileDrag(QDragEnterEvent* event);
// Takes the drop: the local paths it carries, as LocalPaths gives them.
std::vector<std::string> TakeDroppedPaths(QDropEvent* event);
