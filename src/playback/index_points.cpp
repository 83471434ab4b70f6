#include "playback/index_points.h"

#include "platform/atomic_file.h"
#include "platform/decimal.h"
#include "platform/fallback_saves.h"
#include "platform/log.h"
#include "platform/program_folder.h"
#include "platform/read_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <array>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>
#include <map>
#include <utility>
#include <vector>

namespace {

// The user's own points.
int UserCount(const IndexStore& store)
{
    return static_cast<int>(std::min<std::size_t>(store.pointTimes.size(), INT_MAX));
}

// The points the pad and the keys go by: the user's, and the file's
// chapters among them when it has any.
int PointCount(const IndexStore& store)
{
    return store.chapterTimes.empty() ? UserCount(store) : static_cast<int>(store.marks.size());
}

// Time of point number (1-based); 0 names the start of the media.
int PointTime(const IndexStore& store, int number)
{
    if (number <= 0 || number > PointCount(store))
        return 0;
    if (!store.chapterTimes.empty())
        return store.marks[number - 1].ms;
    return ParseDecimal(store.pointTimes[number - 1]);
}

// Leading points, in list order, whose time lies below position.
int CountBelow(const IndexStore& store, int position)
{
    int count = 0;
    while (count < PointCount(store) && PointTime(store, count + 1) < position)
        ++count;
    return count;
}

// ... of the user's own points only.
int UserCountBelow(const IndexStore& store, int position)
{
    int count = 0;
    while (count < UserCount(store) && ParseDecimal(store.pointTimes[count]) < position)
        ++count;
    return count;
}

// The number the pad shows for the user's point at index.
int NumberOfUserPoint(const IndexStore& store, int index)
{
    if (store.chapterTimes.empty())
        return index + 1;
    for (std::size_t i = 0; i < store.marks.size(); ++i)
        if (store.marks[i].point == index)
            return static_cast<int>(i) + 1;
    return 0;
}

// The chapter mark before the title, setting it apart from the captions of
// a title file.
constexpr const char* kChapterMark = "◆";

// The chapters as caption lines: line 0 from the start (the first chapter's
// name when it starts there), one line per later chapter, then the end.
void ChapterTitles(const IndexStore& store, int lengthMs, std::array<int, 3600>& times,
                   std::vector<std::string>& lines)
{
    times.fill(-1);
    times[0] = 0;
    lines.assign(1, std::string());
    std::size_t slot = 1;
    for (std::size_t i = 0; i < store.chapterTimes.size(); ++i) {
        std::string line = kChapterMark + store.chapterTitles[i];
        if (store.chapterTimes[i] <= 0) {
            lines[0] = std::move(line);
            continue;
        }
        if (slot + 1 >= times.size())
            break;
        times[slot++] = store.chapterTimes[i];
        lines.push_back(std::move(line));
    }
    times[slot] = lengthMs;
}

// Points are kept in milliseconds whatever format the device works in.
int PositionMs(PlayerState& state, MediaDevice& device)
{
    device.SetTimeFormat(TimeFormat::kMilliseconds);
    const int position = device.StatusPosition();
    device.SetTimeFormat(state.transport.timeFormatMs);
    return position;
}

// Reads a side file of the open media: the Index folder form first. The
// path read goes to readFrom when it is given.
bool ReadSideFile(const PlayerState& state, const std::string& programFolder,
                  std::string_view extension, std::string& bytes, std::string* readFrom = nullptr)
{
    bytes.clear();
    if (state.media.currentPath.empty())
        return false;
    const IndexFileNames names =
        IndexFilePaths(programFolder, state.media.currentPath, state.media.fileSize, extension);
    std::vector<std::string> paths = {names.inIndexFolder, names.besideMedia};
    // Points saved into the fallback folder's Index folder, when the program
    // folder's could not take them, come back while they are the newer.
    if (FallbackStandsInFor(programFolder)) {
        std::string saved = IndexFilePaths(FallbackFolder(), state.media.currentPath,
                                           state.media.fileSize, extension)
                                .inIndexFolder;
        if (IsNewerFile(saved, names.inIndexFolder))
            paths.insert(paths.begin(), std::move(saved));
    }
    for (const std::string& path : paths) {
        if (ReadRegularFile(path, bytes, kMaxIndexFileBytes)) {
            if (readFrom)
                *readFrom = path;
            return true;
        }
    }
    return false;
}

int ToInt(double value)
{
    if (std::isnan(value))
        return 0;
    return static_cast<int>(std::clamp(value, double(INT_MIN), double(INT_MAX)));
}

// Seeks to point indexNumber (the start for 0), one past its time.
void SeekToPoint(PlayerState& state, MediaDevice& device, const IndexStore& store)
{
    int target = PointTime(store, state.points.indexNumber);
    if (state.transport.timeFormatMs == TimeFormat::kFrames
        && state.media.lengthFrames != state.media.lengthMs)
        target = ToInt(target / (double(state.media.lengthMs) / state.media.lengthFrames));
    device.Pause();
    device.SeekTo(target == INT_MAX ? target : target + 1);
    if (!state.transport.paused && state.transport.searchLevel == 0)
        device.Play();
    state.points.typedNumberTimer = 0;
}

// A jump always lands on a point that exists or on the start.
void SetIndexNumber(PlayerState& state, const IndexStore& store, long long number)
{
    state.points.indexNumber =
        static_cast<int>(std::clamp<long long>(number, 0, PointCount(store)));
}
} // namespace

void LoadIndex(PlayerState& state, MediaDevice& device, IndexStore& store,
               const std::string& programFolder)
{
    std::string bytes;
    std::string path;
    ReadSideFile(state, programFolder, ".idx", bytes, &path);
    ParseIndexPoints(bytes, store); // no file reads as an empty one
    if (!store.markedAsOwn) {
        // Another program's file of the same name (a subtitle index, say)
        // holds no points, and nothing of it is taken over.
        ParseIndexPoints({}, store);
        path.clear();
    }
    if (!store.readWhole)
        qCWarning(lcFiles,
                  "%s holds more than the player reads: only its first %zu points are "
                  "shown, and the file is never written over",
                  path.c_str(), kMaxIndexLines);
    store.KeepPoints(path);
    // The file's own chapters stand among the points, read-only.
    store.chapterTimes.clear();
    store.chapterTitles.clear();
    for (Chapter& chapter : device.Chapters()) {
        store.chapterTimes.push_back(chapter.ms);
        store.chapterTitles.push_back(std::move(chapter.title));
    }
    store.MergeMarks();
    state.points.indexNumber = 0;
    RecountPoints(state, device, store);
    UpdateBounds(state, store);
}

namespace {
std::string TextOf(const std::vector<std::string>& texts, std::size_t i)
{
    return i < texts.size() ? texts[i] : std::string();
}

// What this player added and deleted since it last read or wrote the
// points, applied to the points of a file as it stands now: points another
// player saved meanwhile stay, the ones this player deleted go, and the
// ones it added take their places by time.
void ApplyChanges(const IndexStore& store, IndexStore& file)
{
    using Point = std::pair<std::string, std::string>;
    // Per point: how many more this player had when it last read or wrote
    // the file than it has now (deleted), or fewer (added).
    std::map<Point, long long> change;
    for (std::size_t i = 0; i < store.keptTimes.size(); ++i)
        ++change[{store.keptTimes[i], TextOf(store.keptTexts, i)}];
    for (std::size_t i = 0; i < store.pointTimes.size(); ++i)
        --change[{store.pointTimes[i], TextOf(store.pointTexts, i)}];

    std::vector<Point> points;
    points.reserve(file.pointTimes.size());
    for (std::size_t i = 0; i < file.pointTimes.size(); ++i) {
        Point point{file.pointTimes[i], TextOf(file.pointTexts, i)};
        const auto it = change.find(point);
        if (it != change.end() && it->second > 0)
            --it->second; // deleted here: gone from the file too
        else
            points.push_back(std::move(point));
    }
    for (std::size_t i = 0; i < store.pointTimes.size(); ++i) {
        Point point{store.pointTimes[i], TextOf(store.pointTexts, i)};
        auto& count = change[point];
        if (count >= 0)
            continue;
        ++count; // added here: it takes its place by time
        const int time = ParseDecimal(point.first);
        std::size_t k = 0;
        while (k < points.size() && ParseDecimal(points[k].first) < time)
            ++k;
        points.insert(points.begin() + static_cast<std::ptrdiff_t>(k), std::move(point));
    }
    file.pointTimes.clear();
    file.pointTexts.clear();
    for (Point& point : points) {
        file.pointTimes.push_back(std::move(point.first));
        file.pointTexts.push_back(std::move(point.second));
    }
}

enum class Saved { kWritten, kRefused, kFailed };

// Writes the points to path, merged into the point file there. A file that
// is there but not the player's own whole point file (another program's
// ".idx", one that cannot be read, one holding more than the player reads)
// is never written over: kRefused, logged with the reason. In the Index
// folder (inIndexFolder, made when missing) every file is the player's by
// its name: one written by hand without "[IndexTime]" keeps its lines as
// the header, and the points follow.
Saved SavePointsTo(const std::string& path, const IndexStore& store, bool inIndexFolder)
{
    const bool makeFolder = inIndexFolder;
    IndexStore file;
    struct stat info {};
    // An empty file has nothing to lose.
    const bool absent = (::lstat(path.c_str(), &info) != 0 && errno == ENOENT)
                        || (S_ISREG(info.st_mode) && info.st_size == 0);
    if (!absent) {
        std::string bytes;
        const char* refusal = nullptr;
        if (!ReadRegularFile(path, bytes, kMaxIndexFileBytes))
            refusal = "it cannot be read whole";
        else if (ParseIndexPoints(bytes, file); !file.markedAsOwn && !inIndexFolder)
            refusal = "it is not an index point file (it has no [IndexTime] line)";
        else if (!file.readWhole)
            refusal = "it holds more than the player reads";
        if (refusal) {
            qCWarning(lcFiles, "not writing index points over %s: %s", path.c_str(), refusal);
            return Saved::kRefused;
        }
        // Points read from elsewhere (the other of the two places) are
        // written whole, as they would be read back first.
        if (!file.markedAsOwn)
            qCWarning(lcFiles, "%s has no [IndexTime] line: its lines are kept as its header",
                      path.c_str());
        if (store.keptFrom.empty() || store.keptFrom == path) {
            ApplyChanges(store, file);
        } else {
            std::vector<std::string> header = std::move(file.headerLines);
            const bool own = file.markedAsOwn;
            file = store;
            if (!own)
                file.headerLines = std::move(header);
        }
    }
    const std::string bytes = SerializeIndexPoints(absent ? store : file);
    const std::string folder = path.substr(0, path.rfind('/'));
    if (makeFolder && ::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        qCWarning(lcFiles) << "cannot make the folder for index points" << folder.c_str() << "-"
                           << std::strerror(errno);
        return Saved::kFailed;
    }
    if (ReplaceFile(path, bytes))
        return Saved::kWritten;
    qCWarning(lcFiles) << "cannot write index points to" << path.c_str() << "-"
                       << std::strerror(errno);
    return Saved::kFailed;
}

} // namespace

IndexSave TakeIndexSave(const PlayerState& state, const IndexStore& store,
                        const std::string& programFolder)
{
    IndexSave save;
    save.mediaPath = state.media.currentPath;
    save.fileSize = state.media.fileSize;
    save.besideMedia = state.settings.indexBesideMedia;
    save.programFolder = programFolder;
    save.store.pointTimes = store.pointTimes;
    save.store.pointTexts = store.pointTexts;
    save.store.headerLines = store.headerLines;
    save.store.markedAsOwn = store.markedAsOwn;
    save.store.readWhole = store.readWhole;
    save.store.keptTimes = store.keptTimes;
    save.store.keptTexts = store.keptTexts;
    save.store.keptFrom = store.keptFrom;
    return save;
}

void RunIndexSave(IndexSave& save)
{
    const IndexStore& store = save.store;
    save.keptFrom.clear();
    // A file read only in part is kept as it is: written back, it would lose
    // what was not read; written elsewhere, the Index folder's copy (read
    // first) would hide the file's own points at the next open.
    if (!store.readWhole) {
        qCWarning(lcFiles,
                  "the index points of %s are not saved: its point file holds more than "
                  "the player reads; the points changed now last while the player runs",
                  save.mediaPath.c_str());
        save.result = IndexSave::Result::kKeptInMemory;
        return;
    }
    const IndexFileNames names =
        IndexFilePaths(save.programFolder, save.mediaPath, save.fileSize, ".idx");
    if (save.besideMedia) {
        // A save of this file cut short earlier left its temporary here.
        const std::size_t slash = names.besideMedia.rfind('/');
        if (slash != std::string::npos)
            RemoveStaleTemporaries(names.besideMedia.substr(0, slash + 1),
                                   names.besideMedia.substr(slash + 1) + ".tmp");
        if (SavePointsTo(names.besideMedia, store, false) == Saved::kWritten) {
            save.result = IndexSave::Result::kWritten;
            save.keptFrom = names.besideMedia;
            return;
        }
        qCWarning(lcFiles, "index points of %s go to the Index folder instead",
                  save.mediaPath.c_str());
    }
    // Points must go somewhere: the program folder's Index folder, else the
    // one in the folder settings fall back to.
    const Saved saved = SavePointsTo(names.inIndexFolder, store, true);
    if (saved == Saved::kWritten) {
        save.result = IndexSave::Result::kWritten;
        save.keptFrom = names.inIndexFolder;
        return;
    }
    if (saved == Saved::kRefused) {
        save.result = IndexSave::Result::kKeptInMemory;
        return;
    }
    const std::string fallback = FallbackFolder();
    if (fallback != save.programFolder) {
        const std::string path =
            IndexFilePaths(fallback, save.mediaPath, save.fileSize, ".idx").inIndexFolder;
        MarkFallbackFor(save.programFolder);
        if (SavePointsTo(path, store, true) == Saved::kWritten) {
            qCWarning(lcFiles) << "index points written to" << path.c_str() << "instead";
            save.result = IndexSave::Result::kWritten;
            save.keptFrom = path;
            return;
        }
    }
    // Still modified: the next save tries again.
    save.result = IndexSave::Result::kFailed;
}

void ApplyIndexSave(PlayerState& state, IndexStore& store, const IndexSave& save)
{
    // Another file opened meanwhile has points of its own.
    if (state.media.currentPath != save.mediaPath || save.result == IndexSave::Result::kFailed)
        return;
    const bool unchanged =
        store.pointTimes == save.store.pointTimes && store.pointTexts == save.store.pointTexts;
    if (save.result == IndexSave::Result::kWritten) {
        // The file holds what was taken; what changed since is the next
        // save's to add or delete.
        store.keptTimes = save.store.pointTimes;
        store.keptTexts = save.store.pointTexts;
        store.keptFrom = save.keptFrom;
    }
    if (unchanged)
        state.points.indexModified = false; // written, or kept while the player runs
}

void SaveIndex(PlayerState& state, IndexStore& store, const std::string& programFolder)
{
    if (!state.points.indexModified || state.media.currentPath.empty())
        return;
    IndexSave save = TakeIndexSave(state, store, programFolder);
    RunIndexSave(save);
    ApplyIndexSave(state, store, save);
}

void LoadTitles(PlayerState& state, IndexStore& store, const std::string& programFolder)
{
    store.titleLines.clear();
    state.points.indexTitlesLoaded = false;
    state.points.indexPointTimes.fill(-1);
    std::string bytes;
    if (ReadSideFile(state, programFolder, ".txt", bytes)) {
        ParseIndexTitles(bytes, state.media.lengthMs, state.points.indexPointTimes,
                         store.titleLines);
        state.bar.titleLine =
            !state.settings.titleInTopStrip ? title_line::kCaption : title_line::kTag;
        state.points.indexTitlesLoaded = true;
    } else if (!store.chapterTimes.empty()) {
        // Without a title file, the chapters' names are the captions.
        ChapterTitles(store, state.media.lengthMs, state.points.indexPointTimes, store.titleLines);
        state.bar.titleLine =
            !state.settings.titleInTopStrip ? title_line::kCaption : title_line::kTag;
        state.points.indexTitlesLoaded = true;
    } else {
        state.bar.titleLine = title_line::kTag;
    }
    state.points.indexDisplayDirty = 3;
    state.points.indexPointCount = static_cast<int>(store.titleLines.size());
    state.points.indexPointCursor = 0;
}

void RecountPoints(PlayerState& state, MediaDevice& device, const IndexStore& store)
{
    state.points.indexNumber = CountBelow(store, PositionMs(state, device));
}

void AddPoint(PlayerState& state, MediaDevice& device, IndexStore& store)
{
    if (state.transport.mediaClosed)
        return;
    const int position = PositionMs(state, device);
    const int k = UserCountBelow(store, position);
    store.pointTimes.insert(store.pointTimes.begin() + k, std::to_string(position));
    // Texts follow times line for line, even after a file with fewer texts.
    if (store.pointTexts.size() < static_cast<std::size_t>(k))
        store.pointTexts.resize(k);
    store.pointTexts.insert(store.pointTexts.begin() + k, std::string());
    store.MergeMarks();
    SetIndexNumber(state, store, NumberOfUserPoint(store, k));
    state.points.indexModified = true;
}

void DeletePoint(PlayerState& state, IndexStore& store)
{
    if (state.transport.mediaClosed)
        return;
    int number = state.points.indexNumber;
    if (!store.chapterTimes.empty() && number >= 1 && number <= PointCount(store)) {
        // A chapter is the file's own: it stays.
        number = store.marks[number - 1].point + 1;
        if (number == 0)
            return;
    }
    if (number >= 1 && number <= UserCount(store)) {
        store.pointTimes.erase(store.pointTimes.begin() + (number - 1));
        if (static_cast<std::size_t>(number) <= store.pointTexts.size())
            store.pointTexts.erase(store.pointTexts.begin() + (number - 1));
    }
    store.MergeMarks();
    state.points.indexNumber = std::min(state.points.indexNumber, PointCount(store));
    state.points.indexModified = true;
}

void UpdateBounds(PlayerState& state, const IndexStore& store)
{
    const int count = PointCount(store);
    state.points.indexNumber = std::clamp(state.points.indexNumber, 0, count);
    const int pastEnd = state.media.lengthMs == INT_MAX ? INT_MAX : state.media.lengthMs + 1;
    if (count == 0) {
        state.points.indexPrevTime = 0;
        state.points.indexNextTime = pastEnd;
    } else if (state.points.indexNumber < count) {
        state.points.indexPrevTime = PointTime(store, state.points.indexNumber);
        state.points.indexNextTime = PointTime(store, state.points.indexNumber + 1);
    } else {
        state.points.indexPrevTime = PointTime(store, count);
        state.points.indexNextTime = pastEnd;
    }
}

void JumpForward(PlayerState& state, MediaDevice& device, const IndexStore& store)
{
    const bool typed = state.points.typedNumberTimer > 1;
    long long number = state.points.indexNumber;
    if (state.bar.padKeyTicks == PadPress::kRightPress) {
        if (typed)
            number = state.points.typedNumber;
    } else {
        number += typed ? state.points.typedNumber : 1;
    }
    SetIndexNumber(state, store, number);
    SeekToPoint(state, device, store);
}

void JumpBack(PlayerState& state, MediaDevice& device, const IndexStore& store)
{
    const bool typed = state.points.typedNumberTimer > 1;
    long long number = state.points.indexNumber;
    if (state.bar.padKeyTicks == PadPress::kRightPress) {
        if (typed)
            number = state.points.typedNumber;
    } else if (typed) {
        number -= state.points.typedNumber;
    } else if (state.points.indexBackTimer >= 21) {
        // A second press soon after the first goes one point further back.
        number -= 1;
    }
    SetIndexNumber(state, store, number);
    SeekToPoint(state, device, store);
}

void NextPoint(PlayerState& state, MediaDevice& device, const IndexStore& store)
{
    SetIndexNumber(state, store, state.points.indexNumber + 1LL);
    SeekToPoint(state, device, store);
}

void PreviousPoint(PlayerState& state, MediaDevice& device, const IndexStore& store)
{
    SetIndexNumber(state, store, state.points.indexNumber - 1LL);
    SeekToPoint(state, device, store);
}

void RunIndexOperation(IndexOperation operation, PlayerState& state, MediaDevice& device,
                       IndexStore& store)
{
    switch (operation) {
    case IndexOperation::kRecount: RecountPoints(state, device, store); break;
    case IndexOperation::kAdd: AddPoint(state, device, store); break;
    case IndexOperation::kDelete: DeletePoint(state, store); break;
    case IndexOperation::kJumpForward: JumpForward(state, device, store); break;
    case IndexOperation::kJumpBack: JumpBack(state, device, store); break;
    case IndexOperation::kUpdateBounds: UpdateBounds(state, store); break;
    case IndexOperation::kNext: NextPoint(state, device, store); break;
    case IndexOperation::kPrevious: PreviousPoint(state, device, store); break;
    }
}
