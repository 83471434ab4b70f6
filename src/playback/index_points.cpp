#include "playback/index_points.h"

#include "platform/atomic_file.h"
#include "platform/decimal.h"
#include "platform/log.h"
#include "platform/program_folder.h"
#include "platform/read_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstring>

namespace {

int PointCount(const IndexStore& store)
{
    return static_cast<int>(std::min<std::size_t>(store.pointTimes.size(), INT_MAX));
}

// Time of point number (1-based); 0 names the start of the media.
int PointTime(const IndexStore& store, int number)
{
    if (number <= 0 || number > PointCount(store))
        return 0;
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

// Points are kept in milliseconds whatever format the device works in.
int PositionMs(PlayerState& state, MediaDevice& device)
{
    device.SetTimeFormat(TimeFormat::kMilliseconds);
    const int position = device.StatusPosition();
    device.SetTimeFormat(state.transport.timeFormatMs);
    return position;
}

// Reads a side file of the open media: the Index folder form first.
bool ReadSideFile(const PlayerState& state, const std::string& programFolder,
                  std::string_view extension, std::string& bytes)
{
    bytes.clear();
    if (state.media.currentPath.empty())
        return false;
    const IndexFileNames names =
        IndexFilePaths(programFolder, state.media.currentPath, state.media.fileSize, extension);
    return ReadRegularFile(names.inIndexFolder, bytes, kMaxIndexFileBytes)
           || ReadRegularFile(names.besideMedia, bytes, kMaxIndexFileBytes);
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
    ReadSideFile(state, programFolder, ".idx", bytes);
    ParseIndexPoints(bytes, store); // no file reads as an empty one
    state.points.indexNumber = 0;
    RecountPoints(state, device, store);
    UpdateBounds(state, store);
}

namespace {
// Writes the points into the Index folder of folder, made when it is not
// there. False, with the reason logged, when they could not be written.
bool WriteIntoIndexFolder(const std::string& path, const std::string& bytes)
{
    const std::string folder = path.substr(0, path.rfind('/'));
    if (::mkdir(folder.c_str(), 0777) != 0 && errno != EEXIST) {
        qCWarning(lcFiles) << "cannot make the folder for index points" << folder.c_str() << "-"
                           << std::strerror(errno);
        return false;
    }
    if (ReplaceFile(path, bytes))
        return true;
    qCWarning(lcFiles) << "cannot write index points to" << path.c_str() << "-"
                       << std::strerror(errno);
    return false;
}
} // namespace

void SaveIndex(PlayerState& state, const IndexStore& store, const std::string& programFolder)
{
    if (!state.points.indexModified || state.media.currentPath.empty())
        return;
    const IndexFileNames names =
        IndexFilePaths(programFolder, state.media.currentPath, state.media.fileSize, ".idx");
    const std::string bytes = SerializeIndexPoints(store);
    if (state.settings.indexBesideMedia) {
        // A save of this file cut short earlier left its temporary here.
        const std::size_t slash = names.besideMedia.rfind('/');
        if (slash != std::string::npos)
            RemoveStaleTemporaries(names.besideMedia.substr(0, slash + 1),
                                   names.besideMedia.substr(slash + 1) + ".tmp");
    }
    if (state.settings.indexBesideMedia && ReplaceFile(names.besideMedia, bytes)) {
        state.points.indexModified = false;
        return;
    }
    // Points must go somewhere: the program folder's Index folder, else the
    // one in the folder settings fall back to.
    if (WriteIntoIndexFolder(names.inIndexFolder, bytes)) {
        state.points.indexModified = false;
        return;
    }
    const std::string fallback = FallbackFolder();
    if (fallback != programFolder) {
        const std::string path =
            IndexFilePaths(fallback, state.media.currentPath, state.media.fileSize, ".idx")
                .inIndexFolder;
        if (WriteIntoIndexFolder(path, bytes)) {
            qCWarning(lcFiles) << "index points written to" << path.c_str() << "instead";
            state.points.indexModified = false;
            return;
        }
    }
    // Still modified: the next save tries again.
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
    const int k = CountBelow(store, position);
    store.pointTimes.insert(store.pointTimes.begin() + k, std::to_string(position));
    // Texts follow times line for line, even after a file with fewer texts.
    if (store.pointTexts.size() < static_cast<std::size_t>(k))
        store.pointTexts.resize(k);
    store.pointTexts.insert(store.pointTexts.begin() + k, std::string());
    SetIndexNumber(state, store, k + 1LL);
    state.points.indexModified = true;
}

void DeletePoint(PlayerState& state, IndexStore& store)
{
    if (state.transport.mediaClosed)
        return;
    const int number = state.points.indexNumber;
    if (number >= 1 && number <= PointCount(store)) {
        store.pointTimes.erase(store.pointTimes.begin() + (number - 1));
        if (static_cast<std::size_t>(number) <= store.pointTexts.size())
            store.pointTexts.erase(store.pointTexts.begin() + (number - 1));
    }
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
