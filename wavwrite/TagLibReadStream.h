#pragma once

#include "wavwrite/TagLibFileName.h"

/** A read-only TagLib stream on a file, read through JUCE's FileInputStream. On Windows that
    opens the file sharing it every way, so the tags of a file that another program still has
    open for writing can be read; TagLib's own FileStream shares it only with readers, and is
    refused then.
*/
class TagLibReadStream final : public TagLib::IOStream
{
public:
    explicit TagLibReadStream (const juce::File& file);

    TagLib::FileName name() const override;
    TagLib::ByteVector readBlock (unsigned long length) override;
    void writeBlock (const TagLib::ByteVector&) override {}
    void insert (const TagLib::ByteVector&, unsigned long, unsigned long) override {}
    void removeBlock (unsigned long, unsigned long) override {}
    bool readOnly() const override    { return true; }
    bool isOpen() const override;
    void seek (long offset, Position from) override;
    long tell() const override;
    long length() override;
    void truncate (long) override {}

private:
    const TagLibFileName fileName;
    // TagLib asks for the position through a const function.
    mutable juce::FileInputStream input;

    JUCE_DECLARE_NON_COPYABLE (TagLibReadStream)
};
