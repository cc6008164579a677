#include "wavwrite/Latin1StringHandler.h"

#include <mutex>

TagLib::String Latin1StringHandler::parse (const TagLib::ByteVector& data) const
{
    return TagLib::String (data, TagLib::String::Latin1);
}

TagLib::ByteVector Latin1StringHandler::render (const TagLib::String& s) const
{
    return s.data (TagLib::String::Latin1);
}

void installLatin1StringHandler()
{
    // TagLib keeps the pointer, so the handler lives until the process ends.
    static const Latin1StringHandler handler;
    static std::once_flag installed;
    std::call_once (installed, [] { TagLib::RIFF::Info::Tag::setStringHandler (&handler); });
}
