/*
 * Counts what reading a list met and puts it into words. Items totals every fate plus the items
 * past the limit, and DescribeTally turns the counts into one line: unreadable or empty first,
 * then the item total by kind, then each nonzero fate in a fixed order, the count past the limit
 * last.
 */
#include "playlist/list_tally.h"

#include <numeric>

// beyondLimit is the starting value of the sum, so items past the limit are counted though they
// have no fate.
int ListTally::Items() const { return std::accumulate(fates.begin(), fates.end(), beyondLimit); }

namespace {
std::string Counted(int count, const char* one, const char* many)
{
    return std::to_string(count) + " " + (count == 1 ? one : many);
}
} // namespace

std::string DescribeTally(const ListTally& tally)
{
    if (tally.unreadable)
        return "the file cannot be read";
    const int items = tally.Items();
    if (items == 0)
        return "the file is empty";
    std::string text;
    switch (tally.kind) {
    case ListItemKind::kLine: text = Counted(items, "line", "lines"); break;
    case ListItemKind::kEntry: text = Counted(items, "entry", "entries"); break;
    case ListItemKind::kTrack: text = Counted(items, "track", "tracks"); break;
    }
    const struct {
        ItemFate fate;
        const char* one;
        const char* many;
    } parts[] = {
        {ItemFate::kTaken, "taken", "taken"},
        {ItemFate::kUrl, "URL skipped", "URLs skipped"},
        {ItemFate::kWindowsPath, "Windows path skipped", "Windows paths skipped"},
        {ItemFate::kBadName, "name holding a NUL or line break",
         "names holding a NUL or line break"},
        {ItemFate::kOverLong, "longer than any path", "longer than any path"},
        {ItemFate::kNoLocation, "without a location", "without a location"},
        {ItemFate::kComment, "comment", "comments"},
        {ItemFate::kBlank, "blank", "blank"},
    };
    // The first nonzero part follows a colon, each later one a comma: 4 lines with 3 taken and 1
    // blank read "4 lines: 3 taken, 1 blank".
    const char* separator = ": ";
    for (const auto& part : parts) {
        if (tally.Of(part.fate) == 0)
            continue;
        text += separator + Counted(tally.Of(part.fate), part.one, part.many);
        separator = ", ";
    }
    if (tally.beyondLimit > 0)
        text += separator + Counted(tally.beyondLimit, "past the limit", "past the limit");
    return text;
}
