/*
 * Checks that a version record is stored as an integer followed by a float, and that loading takes
 * over whatever numbers the archive holds. Data that ends too early raises an archive exception.
 */
#include "engine/model/FOVersion.h"

#include "tests/engine/ArchiveBytes.h"

#include <gtest/gtest.h>

TEST(FOVERSION, StoresInt7ThenFloatHundredthsTwo)
{
    FOVERSION version;
    const std::vector<BYTE> bytes = StoreBytes([&](CArchive& ar) { version.Serialize(ar); });
    const std::vector<BYTE> expected = { 0x07, 0x00, 0x00, 0x00, 0x0A, 0xD7, 0xA3, 0x3C };
    EXPECT_EQ(expected, bytes);
}

TEST(FOVERSION, LoadsWhateverWasStored)
{
    const std::vector<BYTE> other = { 0x06, 0x00, 0x00, 0x00, 0x00, 0x00, 0x80, 0x3F }; // 6, 1.0f
    FOVERSION version;
    LoadBytes(other, [&](CArchive& ar) { version.Serialize(ar); });
    EXPECT_EQ(6, version.m_nVersion);
    EXPECT_EQ(1.0f, version.m_fMinorVersion);

    FOVERSION fresh;
    fresh = version;
    EXPECT_EQ(6, fresh.m_nVersion);

    int cause = -1;
    try
    {
        // Five bytes hold the whole integer but only one of the float's four.
        LoadBytes({ 0x07, 0x00, 0x00, 0x00, 0x0A }, [&](CArchive& ar) { fresh.Serialize(ar); });
    }
    catch (CArchiveException* e)
    {
        cause = e->m_cause;
        // MFC exceptions are caught by pointer and freed with Delete.
        e->Delete();
    }
    EXPECT_EQ(CArchiveException::endOfFile, cause);
}
