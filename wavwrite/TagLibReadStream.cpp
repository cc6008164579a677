/*
 * Lets TagLib read a file through a FileInputStream. Reads are clamped to the bytes left, seeks
 * are clamped to zero, and every write operation does nothing.
 */
#include "wavwrite/TagLibReadStream.h"

using namespace juce;

TagLibReadStream::TagLibReadStream (const File& file)
    : fileName (file), input (file)
{
}

TagLib::FileName TagLibReadStream::name() const
{
    return fileName;
}

TagLib::ByteVector TagLibReadStream::readBlock (unsigned long length)
{
    // TagLib may ask for more than the file holds.
    const auto available = jlimit ((int64) 0, (int64) std::numeric_limits<int>::max(),
                                   jmin ((int64) length, input.getTotalLength() - input.getPosition()));
    // At the end an empty block has no buffer to read into.
    if (available == 0)
        return {};

    // The requested length is clamped to the bytes left and to int's range. For example, with 100
    // bytes at position 90, a request for 4096 reads 10.
    TagLib::ByteVector block ((unsigned int) available, 0);
    const auto numRead = input.read (block.data(), (int) available);
    // A short read shrinks the block, and a negative count leaves it empty.
    block.resize ((unsigned int) jmax (0, numRead));
    return block;
}

bool TagLibReadStream::isOpen() const
{
    return input.openedOk();
}

void TagLibReadStream::seek (long offset, Position from)
{
    const auto base = from == Current ? input.getPosition()
                    : from == End     ? input.getTotalLength()
                                      : (int64) 0;
    // Seeking before the start lands at position 0.
    input.setPosition (jmax ((int64) 0, base + offset));
}

long TagLibReadStream::tell() const
{
    return (long) input.getPosition();
}

long TagLibReadStream::length()
{
    return (long) input.getTotalLength();
}
