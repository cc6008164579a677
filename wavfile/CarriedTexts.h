#pragma once

#include <juce_core/juce_core.h>

#include <string>
#include <vector>

/** The bytes of a bext chunk that hold its five texts: Description, Originator,
    OriginatorReference, OriginationDate and OriginationTime.
*/
constexpr size_t bextTextBytes = 338;

/** The raw bytes of a WAV file's texts that JUCE 7.0.5's reader decodes as UTF-8 and its writer
    writes back into a copy: the five bext texts in their fields, and the Trkn text and the labl,
    note and ltxt texts, each up to its first zero byte and in the order in which JUCE numbers them. Texts in another encoding (Windows tools write the system's code page) would come
    out of JUCE altered; a copy gets these bytes back instead.
*/
struct CarriedTexts
{
    std::string bext;           // bextTextBytes, each field zero after its text; empty without a bext chunk
    std::string trackInfo;      // Trkn
    std::vector<std::string> labels, notes, regions;
};
