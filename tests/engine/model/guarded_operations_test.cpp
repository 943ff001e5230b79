// Engine operations that answer FALSE on failure catch what their body
// throws and log it the foundation's way, naming the operation.
#include "engine/base/FOBaseProperties.h"
#include "engine/base/FOObjectFile.h"
#include "engine/shapes/FOCompositeShape.h"

#include "LogTestSupport.h"
#include "ScratchFolder.h"

#include <gtest/gtest.h>

#include <functional>

#include <string>
#include <vector>

using namespace logtest;

TEST(GuardedEngineOperations, ADamagedFileAnswersFalseAndIsLogged)
{
    ScratchFolder scratch;
    // Half of a record's identifier.
    const CString halfRecord = scratch.Path(L"half-record.bin");
    WriteWholeFile(halfRecord, {0x96, 0x13});
    // A member count of 3 and then nothing.
    const CString noMembers = scratch.Path(L"no-members.bin");
    // The bytes are 3 as a little-endian 32-bit integer, so the count itself is complete and the
    // data runs out at the first member.
    WriteWholeFile(noMembers, {3, 0, 0, 0});

    // The bodies are stored here and run later, inside the loop, so that each one fails while its
    // own log is in place. They capture the paths by reference.
    const struct { const char* name; std::function<BOOL()> run; std::wstring logged; } cases[] = {
        {"record loaded alone",
         [&] {
             CFOBaseProperties record(5030);
             return record.LoadFromFile(halfRecord);
         },
         L"[Exception]=Exception At: ::FOLoadObjectFromFile\n"},
        {"composite members read from a file",
         [&] {
             CFOCompositeShape* pComposite = new CFOCompositeShape;
             pComposite->AddRef();
             // The result is kept in a local because the shape must not be used once Release has
             // given up the reference.
             const BOOL bRead = pComposite->ReadChildrenFromFile(noMembers, FALSE);
             pComposite->Release();
             return bRead;
         },
         L"[Exception]=Exception At: CFOCompositeShape::ReadFromFile\n"},
    };
    for (const auto& c : cases) {
        // A new folder and log for each case keep earlier records out of the count. The log is
        // declared second, so it is destroyed before its folder.
        TempFolder base;
        TestVantor log(base.Path());
        EXPECT_FALSE(c.run()) << c.name;
        const std::vector<std::wstring> records = Records(ReadLog(base.Path()));
        // The assertion ends the test on an empty list, before records[0] is read.
        ASSERT_EQ(1u, records.size()) << c.name;
        EXPECT_EQ(c.logged, records[0]) << c.name;
    }
}
