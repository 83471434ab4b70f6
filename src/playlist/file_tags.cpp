/*
 * Reads a media file's tags with TagLib. ReadFileTags installs a Latin-1 handler once for the
 * whole process, so ID3v2 Latin-1 text goes through DecodeText. It then takes one of two routes by
 * the mpeg flag. ReadMpeg opens the file as MPEG whatever its name, takes ID3v2 text and then APE
 * text, and takes the ID3v2 cover. ReadOther lets FileRef pick the format, takes its tag and
 * average audio rates, and takes the cover from FLAC, MP4 or Vorbis files. TakeText fills only
 * fields still empty, so the first tag read wins field by field.
 */
#include "playlist/file_tags.h"

#include "platform/text_decode.h"

#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/audioproperties.h>
#include <taglib/fileref.h>
#include <taglib/flacfile.h>
#include <taglib/flacpicture.h>
#include <taglib/id3v2tag.h>
#include <taglib/mp4file.h>
#include <taglib/mp4tag.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>
#include <taglib/vorbisfile.h>
#include <taglib/xiphcomment.h>

#include <string_view>

namespace {
std::string Utf8(const TagLib::String& text) { return text.to8Bit(true); }

// Built from pointer and size, so binary picture data keeps every byte, NULs included.
std::string Bytes(const TagLib::ByteVector& data) { return std::string(data.data(), data.size()); }

// ID3v2 text frames marked Latin-1: Japanese writers put Shift JIS there.
class ShiftJisLatin1 : public TagLib::ID3v2::Latin1StringHandler {
public:
    TagLib::String parse(const TagLib::ByteVector& data) const override
    {
        std::string_view bytes(data.data(), data.size());
        // Text ends at the first NUL; with none, find gives npos and the whole field is kept.
        bytes = bytes.substr(0, bytes.find('\0'));
        return TagLib::String(DecodeText(bytes), TagLib::String::UTF8);
    }
};

void TakeText(FileTags& tags, const TagLib::Tag* tag)
{
    if (tag == nullptr || tag->isEmpty())
        return;
    // Only empty fields are filled: with an ID3v2 title and an APE artist, the title comes from
    // ID3v2 and the artist from APE.
    if (tags.title.empty())
        tags.title = Utf8(tag->title());
    if (tags.artist.empty())
        tags.artist = Utf8(tag->artist());
    if (tags.album.empty())
        tags.album = Utf8(tag->album());
    // A tag without a track gives 0, which leaves the field open for the next tag.
    if (tags.trackNumber == 0)
        tags.trackNumber = static_cast<int>(tag->track());
}

std::string Id3v2Cover(TagLib::ID3v2::Tag* tag)
{
    if (tag == nullptr)
        return {};
    std::string first;
    for (TagLib::ID3v2::Frame* frame : tag->frameList("APIC")) {
        const auto* picture = dynamic_cast<TagLib::ID3v2::AttachedPictureFrame*>(frame);
        if (picture == nullptr)
            continue;
        // A front cover wins at once; otherwise the first picture with any bytes is kept.
        if (picture->type() == TagLib::ID3v2::AttachedPictureFrame::FrontCover)
            return Bytes(picture->picture());
        if (first.empty())
            first = Bytes(picture->picture());
    }
    return first;
}

std::string FlacCover(const TagLib::List<TagLib::FLAC::Picture*>& pictures)
{
    std::string first;
    for (const TagLib::FLAC::Picture* picture : pictures) {
        if (picture->type() == TagLib::FLAC::Picture::FrontCover)
            return Bytes(picture->data());
        if (first.empty())
            first = Bytes(picture->data());
    }
    return first;
}

std::string Mp4Cover(TagLib::MP4::Tag* tag)
{
    if (tag == nullptr || !tag->contains("covr"))
        return {};
    const TagLib::MP4::CoverArtList covers = tag->item("covr").toCoverArtList();
    // MP4 covers carry no picture type, so the first one is taken.
    return covers.isEmpty() ? std::string() : Bytes(covers.front().data());
}

void ReadMpeg(FileTags& tags, const std::string& path)
{
    // False skips the audio properties, so bitrateKbps and sampleRateHz stay 0 for MPEG files.
    TagLib::MPEG::File file(path.c_str(), false);
    if (!file.isValid())
        return;
    // ID3v1 is not taken here: where it is the only tag, the caller keeps
    // its own reading of it.
    TakeText(tags, file.ID3v2Tag(false));
    TakeText(tags, file.APETag(false));
    tags.coverArt = Id3v2Cover(file.ID3v2Tag(false));
}

void ReadOther(FileTags& tags, const std::string& path)
{
    // Average asks TagLib for a middle accuracy of the rates, between a quick guess and a full
    // scan.
    const TagLib::FileRef ref(path.c_str(), true, TagLib::AudioProperties::Average);
    if (ref.isNull())
        return;
    TakeText(tags, ref.tag());
    if (const TagLib::AudioProperties* audio = ref.audioProperties()) {
        tags.bitrateKbps = audio->bitrate();
        tags.sampleRateHz = audio->sampleRate();
    }
    TagLib::File* file = ref.file();
    if (auto* flac = dynamic_cast<TagLib::FLAC::File*>(file))
        tags.coverArt = FlacCover(flac->pictureList());
    else if (auto* mp4 = dynamic_cast<TagLib::MP4::File*>(file))
        tags.coverArt = Mp4Cover(mp4->tag());
    else if (auto* vorbis = dynamic_cast<TagLib::Ogg::Vorbis::File*>(file))
        tags.coverArt = FlacCover(vorbis->tag()->pictureList());
}
} // namespace

FileTags ReadFileTags(const std::string& path, bool mpeg)
{
    // Never destroyed: a read on a thread of its own may still be under way
    // as the player quits.
    static const ShiftJisLatin1* const latin1 = new ShiftJisLatin1;
    // A function-local static runs its initializer once, even when several threads make the first
    // call together, so the global handler is set before any read.
    static const bool installed = [] {
        TagLib::ID3v2::Tag::setLatin1StringHandler(latin1);
        return true;
    }();
    (void)installed;

    FileTags tags;
    if (mpeg)
        ReadMpeg(tags, path);
    else
        ReadOther(tags, path);
    // An album or track number alone does not count as found.
    tags.found = !tags.title.empty() || !tags.artist.empty();
    return tags;
}
