/*
 * Builds the title-line notice for a list file that gave nothing to play. Counts turns the file's
 * tally into a reason, or a count followed by what was passed over. ShowEmptyListStep first brings
 * back the open file's titles once a notice has passed. It then takes the pending notice and shows
 * it only while the list is still empty or was kept.
 */
#include "playback/empty_list_notice.h"

#include "platform/path_split.h"

#include <utility>

namespace {
std::string Counts(const ListTally& tally)
{
    if (tally.unreadable)
        return "読み込めません";
    const int items = tally.Items();
    if (items == 0)
        return "空のファイル";
    std::string text = std::to_string(items);
    switch (tally.kind) {
    case ListItemKind::kLine: text += "行"; break;
    case ListItemKind::kEntry: text += "項目"; break;
    case ListItemKind::kTrack: text += "トラック"; break;
    }
    const struct {
        ItemFate fate;
        const char* label;
    } parts[] = {
        {ItemFate::kUrl, "URL"},
        {ItemFate::kWindowsPath, "Windowsのパス"},
        {ItemFate::kBadName, "改行やNULを含む名前"},
        {ItemFate::kOverLong, "長すぎる名前"},
        {ItemFate::kNoLocation, "場所なし"},
        {ItemFate::kComment, "コメント"},
        {ItemFate::kBlank, "空行"},
    };
    const char* separator = ": ";
    // Only fates with a nonzero count appear, in the table's order: the first after ": " and the
    // rest after "、".
    for (const auto& part : parts) {
        if (tally.Of(part.fate) == 0)
            continue;
        text += separator;
        text += part.label;
        text += " " + std::to_string(tally.Of(part.fate));
        separator = "、";
    }
    return text;
}
} // namespace

std::string EmptyListLine(const EmptyList& empty)
{
    const PathParts parts = SplitPath(empty.path);
    return " 再生できる項目がありません  " + parts.name + parts.extension + "  "
           + Counts(empty.tally) + " |";
}

void ShowEmptyListStep(PlayerState& s, OpenHost& host)
{
    if (s.bar.titleRestorePending) {
        s.bar.titleRestorePending = false;
        RenderOpenFileTitles(s, host);
    }
    if (!s.list.emptyList)
        return;
    // Moved out and reset before the check, so the request is taken even when it is not shown.
    const EmptyList empty = std::move(*s.list.emptyList);
    s.list.emptyList.reset();
    // Something was put in the list meanwhile: its title is the one to show.
    if (s.list.playListCount() > 0 && !empty.listKept)
        return;
    const std::string line = EmptyListLine(empty);
    host.RenderTitleText(line, line);
    s.bar.emptyListShown = true;
    s.bar.titleScrollStarted = false;
    s.bar.titleScrollX = -141;
}
