/*
 * Builds the copy's tags and appends them to the written file. renderId3Tag and renderInfoList
 * turn a SourceTagSnapshot into chunk data with the new code. appendTagChunks writes both chunks
 * after the last chunk, then fixes the RIFF size in the header or in ds64.
 */
#include "wavwrite/TagChunks.h"

#include "wavwrite/Latin1StringHandler.h"

#include <taglib/id3v2framefactory.h>
#include <taglib/id3v2header.h>
#include <taglib/id3v2tag.h>
#include <taglib/textidentificationframe.h>

using namespace juce;

namespace
{
    const TagLib::ByteVector isrcFrameId ("TSRC");
    const TagLib::ByteVector isrcInfoId ("ISRC");

    TagLib::String toTagLibString (const String& text)
    {
        return TagLib::String (text.toRawUTF8(), TagLib::String::UTF8);
    }

    void addIsrcFrame (TagLib::ID3v2::Tag& tag, const String& code)
    {
        auto frame = std::make_unique<TagLib::ID3v2::TextIdentificationFrame> (isrcFrameId, TagLib::String::UTF8);
        frame->setText (toTagLibString (code));
        tag.addFrame (frame.release());
    }

    void writeChunk (OutputStream& out, const char* id, const TagLib::ByteVector& data)
    {
        out.write (id, 4);
        out.writeInt ((int) data.size());
        out.write (data.data(), data.size());

        // Chunks are padded to an even length; the pad byte is not counted in the size field.
        if ((data.size() & 1) != 0)
            out.writeByte (0);
    }
}

TagLib::ByteVector renderId3Tag (const SourceTagSnapshot& snapshot, const String& code)
{
    TagLib::ID3v2::Tag tag;
    // The source frames were rendered in the source tag's version, so they are parsed with a
    // header of that version.
    TagLib::ID3v2::Header sourceHeader;
    sourceHeader.setMajorVersion (snapshot.id3MajorVersion);
    const auto* const frameHeader = &sourceHeader;

    bool hasIsrcFrame = false;

    for (const auto& frame : snapshot.id3Frames)
    {
        // The code takes the place of the first TSRC, and any later TSRC frames are dropped.
        if (frame.id == isrcFrameId)
        {
            if (! hasIsrcFrame)
                addIsrcFrame (tag, code);

            hasIsrcFrame = true;
        }
        else if (auto* copy = TagLib::ID3v2::FrameFactory::instance()->createFrame (frame.rendered, frameHeader))
        {
            tag.addFrame (copy);
        }
    }

    if (! hasIsrcFrame)
        addIsrcFrame (tag, code);

    // The tag is rendered as v2.4 whatever version the source used.
    return tag.render (TagLib::ID3v2::v4);
}

TagLib::ByteVector renderInfoList (const SourceTagSnapshot& snapshot, const String& code)
{
    installLatin1StringHandler();

    TagLib::RIFF::Info::Tag info;

    // Entries with an empty identifier or text are skipped.
    for (const auto& [id, text] : snapshot.infoFields)
        if (! id.isEmpty() && ! text.isEmpty())
            info.setFieldText (id, text);

    // Set last, so the code replaces any ISRC entry from the source.
    info.setFieldText (isrcInfoId, toTagLibString (code));
    return info.render();
}

Result appendTagChunks (const File& copy, const RiffChunkList& chunks, const SourceTagSnapshot& snapshot, const String& code)
{
    const auto* lastChunk = chunks.lastChunk();

    if (! chunks.isWave || chunks.readFailed || lastChunk == nullptr)
        return Result::fail ("not a WAVE file");

    const auto lastChunkEnd = lastChunk->end();

    if (lastChunkEnd > chunks.fileLength)
        return Result::fail ("the file is shorter than its chunks");

    const auto id3 = renderId3Tag (snapshot, code);
    const auto info = renderInfoList (snapshot, code);
    // Each chunk adds an 8-byte header plus its padded size. With lastChunkEnd 1000, a 101-byte
    // tag and a 50-byte list: 1000 + 110 + 58 = 1168.
    const auto newLength = lastChunkEnd + 8 + (int64) (id3.size() + (id3.size() & 1))
                                        + 8 + (int64) (info.size() + (info.size() & 1));

    // A plain RIFF size field is 32 bits, so the form's size must fit in it.
    if (! chunks.isRF64 && newLength - 8 > (int64) std::numeric_limits<uint32>::max())
        return Result::fail ("the tags would not fit in a RIFF file");

    // Unbuffered, each write reports its failure in the stream's status; flush() would add an fsync.
    FileOutputStream out (copy, 0);

    if (out.failedToOpen() || ! out.setPosition (lastChunkEnd))
        return Result::fail ("cannot open the file for writing");

    writeChunk (out, "ID3 ", id3);
    writeChunk (out, "LIST", info);

    // Bytes left beyond the new end would otherwise trail the chunks.
    if (newLength < chunks.fileLength)
        out.truncate();

    // The RIFF size excludes the 8-byte "RIFF"/"RF64" header.
    if (chunks.isRF64)
    {
        out.setPosition (RiffChunkList::ds64RiffSizeOffset);
        out.writeInt64 (newLength - 8);
    }
    else
    {
        out.setPosition (4);
        out.writeInt ((int) (uint32) (newLength - 8));
    }

    return out.getStatus();
}
