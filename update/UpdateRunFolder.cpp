/*
 * Owns one update's private folder. It is created on construction and removed on destruction
 * unless kept; folders unchanged for over a day are removed separately.
 */
#include "update/UpdateRunFolder.h"

using namespace juce;

UpdateRunFolder::UpdateRunFolder (const File& parent)
    : folder (parent != File() ? createPrivateFolder (parent) : File())
{
}

UpdateRunFolder::~UpdateRunFolder()
{
    if (folder != File() && ! kept)
        removeFolder (folder);
}

void UpdateRunFolder::removeStale (const File& parent, Time now)
{
    removeFoldersChangedBefore (parent, now - RelativeTime::days (1));
}

File UpdateRunFolder::getUserParent()
{
    return makeUserParent (getUserBase());
}
