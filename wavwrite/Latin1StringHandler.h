#pragma once

#include <taglib/infotag.h>

/** Reads and writes RIFF INFO texts as Latin-1, one byte per character, so that a text in
    any 8-bit character set comes back out with the same bytes when it is copied.
*/
class Latin1StringHandler  : public TagLib::RIFF::Info::StringHandler
{
public:
    TagLib::String parse (const TagLib::ByteVector& data) const override;
    TagLib::ByteVector render (const TagLib::String& s) const override;
};

/** Makes Latin1StringHandler TagLib's INFO string handler; only the first call does anything. */
void installLatin1StringHandler();
