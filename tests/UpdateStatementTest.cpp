/*
 * Checks that makeUpdateStatement produces the text that gets signed: a fixed first line, then
 * lines for the version, the file name, the SHA-256 digest in lowercase hex, and the size in
 * bytes, each ending with a newline. The second row shows that white space around the version and
 * the file name is trimmed while an inner backslash is kept. The last test uses a 3 MiB block of
 * zeros, so the digest and the size must cover every byte of an archive far larger than the small
 * cases.
 */
#include "tests/support/UpdateArchiveFixtures.h"
#include "update/UpdateStatement.h"

#include <gtest/gtest.h>

TEST (UpdateStatement, NamesTheOfferAndTheArchivesDigestAndSize)
{
    struct StatementCase
    {
        const char* version;
        const char* fileName;
        const char* archive;
        const char* statement;
    };

    // Digests as sha256sum prints them.
    const StatementCase cases[] =
    {
        { "1.0.5.0", "CorvanaSetup", "abc",
          "Corvana update\nversion 1.0.5.0\nfile CorvanaSetup\n"
          "sha256 ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad\nsize 3\n" },
        { " \n9.9.9.9\t", "\n  x64\\CorvanaSetup \n", "",
          "Corvana update\nversion 9.9.9.9\nfile x64\\CorvanaSetup\n"
          "sha256 e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855\nsize 0\n" },
    };

    for (const auto& c : cases)
    {
        SCOPED_TRACE (c.statement);
        // textBlock turns the archive text into bytes. The empty string gives a zero-size block,
        // so its statement says size 0.
        EXPECT_EQ (makeUpdateStatement (c.version, c.fileName, textBlock (c.archive)), c.statement);
    }
}

TEST (UpdateStatement, DigestsEveryByteOfALargeArchive)
{
    // 3 * 1024 * 1024 is 3145728, the number on the expected size line. Passing true fills the
    // block with zeros.
    const juce::MemoryBlock zeros (3 * 1024 * 1024, true);
    EXPECT_EQ (makeUpdateStatement ("1", "Setup", zeros),
               "Corvana update\nversion 1\nfile Setup\n"
               "sha256 bbd05cf6097ac9b1f89ea29d2542c1b7b67ee46848393895f5a9e43fa1f621e5\nsize 3145728\n");
}
