// Texts of a language file used as printf-style formats: a translation is
// taken only when its conversions are those of the built-in text, in order.
#include "LanguageTestSupport.h"

#include "foundation/UiLanguage.h"

#include <gtest/gtest.h>

using namespace langtest;

TEST(LanguageFormat, ATranslationFitsOnlyWithTheBuiltInConversionsInOrder)
{
    struct Case
    {
        LPCWSTR builtIn;
        LPCWSTR text;
        bool fits;
    };
    const Case cases[] = {
        {L"%d. External Monitor %d", L"%d. Externer Monitor %d", true},
        {L"%s has hidden", L"%s ist versteckt", true},
        {L"No conversion", L"Keine Umwandlung", true},
        {L"%s of %d", L"%d von %s", false},          // reordered
        {L"%s has hidden", L"%s und %s", false},      // extra
        {L"%d. External Monitor %d", L"%d. Monitor", false}, // missing
        {L"%s has hidden", L"Versteckt", false},      // missing the only one
        {L"Plain", L"%s", false},                     // extra on a plain text
        {L"%d. Primary Monitor", L"%n. Hauptmonitor", false},
        {L"%d%n", L"%d%n", false},                    // never, not even built in
        {L"%d items", L"%*d Dinge", false},
        {L"%.2f mm", L"%.*f mm", false},
        {L"%s has hidden", L"%s ist 100% versteckt", false}, // "% v" is no conversion
        {L"%s has hidden", L"%s versteckt %", false},        // lone "%" at the end
        {L"%s is 100%% hidden", L"%s ist zu 100%% versteckt", true},
        {L"%s has hidden", L"100%% %s", true},
        {L"%d. Primary Monitor", L"%5d. Hauptmonitor", true},  // width
        {L"%u x %u mm", L"%-4u x %04u mm", true},              // flags
        {L"%.1f mm", L"%8.3f mm", true},                       // precision
        {L"%d. Primary Monitor", L"%ld. Hauptmonitor", false}, // length modifier added
        {L"%I64u bytes", L"%I64u Bytes", true},
        {L"%I64u bytes", L"%u Bytes", false},
        {L"%ls", L"%ls", true},
        {L"%ls", L"%s", false},
        {L"%d. Primary Monitor", L"%ls. Hauptmonitor", false},
        {L"%s has hidden", L"%1$s ist versteckt", false}, // argument positions
        {L"%s has hidden", L"%y ist versteckt", false},   // unknown conversion
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "built-in \"" << CStringA(c.builtIn).GetString() << "\", text \""
                                        << CStringA(c.text).GetString() << "\"");
        EXPECT_EQ(c.fits, LangFormatFits(c.text, c.builtIn));
    }
    EXPECT_FALSE(LangFormatFits(nullptr, L"%d"));
}

// The lookups by key and by string id give the built-in format in place of a
// translation that does not fit, and the translation where it does.
TEST(LanguageFormat, LookupsFallBackToTheBuiltInFormat)
{
    LanguageFolder folder;
    folder.Write(L"Config.ini", "[Main]\r\nLanguage=1031\r\n");
    folder.Write(L"German.lng", "[Language]\r\nLanguage=1031\r\n"
                                "[String]\r\n"
                                "7001=%u x %u Millimeter\r\n"
                                "7002=%s x %s mm\r\n"
                                "[Text]\r\n"
                                "154=%d. Hauptmonitor\r\n"
                                "155=%d. Externer Monitor %d %n\r\n"
                                "68=%s ist versteckt~weg\r\n"
                                "69=%s`%d Kommentar\r\n");
    ASSERT_EQ(1031u, LangInitialize(50000, 50000, folder.Name().c_str(), L".lng", nullptr));

    EXPECT_STREQ(L"%u x %u Millimeter", LangLoadFormat(7001, L"%u x %u mm").GetString());
    EXPECT_STREQ(L"%u x %u mm", LangLoadFormat(7002, L"%u x %u mm").GetString());
    EXPECT_STREQ(L"%u x %u mm", LangLoadFormat(7003, L"%u x %u mm").GetString()); // no text at all
    EXPECT_STREQ(L"%d. Hauptmonitor", LangGetFormat(L"154", L"%d. Primary Monitor").GetString());
    EXPECT_STREQ(L"%d. External Monitor %d", LangGetFormat(L"155", L"%d. External Monitor %d").GetString());
    // Asked twice: the same answer (the rejection is only logged once).
    EXPECT_STREQ(L"%d. External Monitor %d", LangGetFormatEx(L"155", L"%d. External Monitor %d").GetString());
    EXPECT_STREQ(L"%s ist versteckt\nweg", LangGetFormatEx(L"68", L"%s has hidden").GetString());
    // The check sees the text as it is used: the comment after "`" is gone.
    EXPECT_STREQ(L"%s", LangGetFormatEx(L"69", L"%s").GetString());
    EXPECT_STREQ(L"%s has hidden", LangGetFormat(L"70", L"%s has hidden").GetString());

    folder.Write(L"Config.ini", "[Main]\r\nLanguage=0\r\n");
    LangInitialize(50000, 50000, folder.Name().c_str(), L".lng", nullptr);
}
