#include "wavwrite/SourceTagSnapshot.h"

#include "wavwrite/Latin1StringHandler.h"
#include "wavwrite/TagLibReadStream.h"

#include <taglib/id3v2tag.h>
#include <taglib/wavfile.h>

SourceTagSnapshot takeSourceTagSnapshot (const juce::File& source)
{
    installLatin1StringHandler();

    SourceTagSnapshot snapshot;
    // Read-only: the opened file is never written.
    TagLibReadStream stream (source);
    TagLib::RIFF::WAV::File file (&stream, false);

    if (! file.isValid())
        return snapshot;

    if (file.hasInfoTag())
        snapshot.infoFields = file.InfoTag()->fieldListMap();

    if (file.hasID3v2Tag())
    {
        const auto* tag = file.ID3v2Tag();
        snapshot.id3MajorVersion = tag->header()->majorVersion();

        // The map may hold empty lists (TagLib's getters add them), so only frames are taken.
        for (const auto& [id, frames] : tag->frameListMap())
            for (const auto* frame : frames)
                snapshot.id3Frames.push_back ({ id, frame->render() });
    }

    return snapshot;
}
