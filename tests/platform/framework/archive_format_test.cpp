// The archive's bytes, checked against fixtures written out by hand.
#include "archive_test_classes.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>

namespace {

// Pins down the archive's byte layout by comparing what is stored with arrays written by hand, and
// in most tests by loading those same arrays again. Writer and reader are thus each held to the
// fixture, and a mistake they share cannot cancel out. Lengths, counts and object tags all follow
// one idea: a small field is used while the value fits, and a reserved value in it announces a
// wider field. The cases therefore sit on both sides of each limit. Where a test ends with
// IsBufferEmpty, it also shows that the reader took every byte.
typedef std::vector<BYTE> Bytes;

// FF FE, the length prefix, then the characters as UTF-16LE.
Bytes Utf16(const CString& s, const Bytes& prefix)
{
    // The caller supplies the prefix, since its form depends on the length being tested.
    Bytes b = prefix;
    for (int i = 0; i < s.GetLength(); ++i) {
        // The low byte goes first, so 0x20AC becomes AC 20.
        b.push_back(static_cast<BYTE>(s[i] & 0xFF));
        b.push_back(static_cast<BYTE>(s[i] >> 8));
    }
    return b;
}

} // namespace

TEST(ArchiveFormat, Primitives)
{
    // Values follow each other with no padding or type marks, so a reader has to ask for the same
    // types in the same order.
    const Bytes expected = {
        0x12,                                           // BYTE
        0x56, 0x34,                                     // WORD
        0xFE, 0xFF,                                     // short -2
        0xFD, 0xFF, 0xFF, 0xFF,                         // int -3
        0x01, 0x00, 0x00, 0x00,                         // BOOL TRUE
        0x78, 0x56, 0x34, 0x12,                         // UINT
        0x00, 0x00, 0x00, 0x80,                         // LONG minimum
        0xEF, 0xBE, 0xAD, 0xDE,                         // DWORD
        0x00, 0x00, 0x80, 0x3F,                         // float 1
        0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF8, 0xBF, // double -1.5
        0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, // LONGLONG -1
        0x08, 0x07, 0x06, 0x05, 0x04, 0x03, 0x02, 0x01, // ULONGLONG
        'A',                                            // char
        0xAC, 0x20,                                     // wchar_t euro sign
    };
    Bytes stored = StoreBytes([](CArchive& ar) {
        BOOL yes = TRUE;
        // The casts pick the overload and with it the width: -2 as a short takes two bytes, while
        // the plain -3 is an int and takes four.
        ar << static_cast<BYTE>(0x12) << static_cast<WORD>(0x3456) << static_cast<short>(-2) << -3 << yes;
        ar << static_cast<UINT>(0x12345678) << static_cast<LONG>(0x80000000) << static_cast<DWORD>(0xDEADBEEF);
        ar << 1.0f << -1.5 << static_cast<LONGLONG>(-1) << static_cast<ULONGLONG>(0x0102030405060708ULL);
        ar << 'A' << L'\x20AC';
    });
    EXPECT_EQ(stored, expected);

    // The hand-written bytes are loaded, not the stored ones, so the reader is tested on its own
    // even if the writer is wrong.
    LoadFrom in(expected);
    BYTE by; WORD w; short sh; int i; BOOL b; UINT u; LONG l; DWORD dw; float f; double d;
    LONGLONG ll; ULONGLONG ull; char c; wchar_t wc;
    in.ar() >> by >> w >> sh >> i >> b >> u >> l >> dw >> f >> d >> ll >> ull >> c >> wc;
    EXPECT_EQ(by, 0x12);
    EXPECT_EQ(w, 0x3456);
    EXPECT_EQ(sh, -2);
    EXPECT_EQ(i, -3);
    EXPECT_EQ(b, TRUE);
    EXPECT_EQ(u, 0x12345678u);
    EXPECT_EQ(l, static_cast<LONG>(0x80000000));
    EXPECT_EQ(dw, 0xDEADBEEFu);
    // Exact comparison is fine here, as 1 and -1.5 have exact binary forms.
    EXPECT_EQ(f, 1.0f);
    EXPECT_EQ(d, -1.5);
    EXPECT_EQ(ll, -1);
    EXPECT_EQ(ull, 0x0102030405060708ULL);
    EXPECT_EQ(c, 'A');
    EXPECT_EQ(wc, L'\x20AC');
    EXPECT_TRUE(in.ar().IsBufferEmpty());
}

TEST(ArchiveFormat, Strings)
{
    // These lengths surround the changes of prefix. 254 still fits the single byte; 255 is FF
    // followed by the WORD FF 00. 0xFFFD is the last length held in a WORD, because 0xFFFE as a
    // WORD is part of the UTF-16 mark; that length is written as FF, FF FF and a DWORD.
    const CString s254(L'a', 254), s255(L'b', 255), s300(L'c', 300), s65533(L'd', 0xFFFD), s65534(L'e', 0xFFFE);
    const struct
    {
        CString text;
        Bytes bytes;
    } cases[] = {
        {_T(""), {0xFF, 0xFE, 0xFF, 0x00}},
        {_T("Ab"), {0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x62, 0x00}},
        {_T("\x20AC"), {0xFF, 0xFE, 0xFF, 0x01, 0xAC, 0x20}},
        {s254, Utf16(s254, {0xFF, 0xFE, 0xFF, 0xFE})},
        {s255, Utf16(s255, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0x00})},
        {s300, Utf16(s300, {0xFF, 0xFE, 0xFF, 0xFF, 0x2C, 0x01})},
        {s65533, Utf16(s65533, {0xFF, 0xFE, 0xFF, 0xFF, 0xFD, 0xFF})},
        {s65534, Utf16(s65534, {0xFF, 0xFE, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00})},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text.GetLength());
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << c.text; }), c.bytes);
        LoadFrom in(c.bytes);
        // Starting with text shows that a load replaces the old content, which matters for the
        // empty string.
        CString back = _T("junk");
        in.ar() >> back;
        EXPECT_EQ(back, c.text);
        EXPECT_TRUE(in.ar().IsBufferEmpty());
    }
    // A literal stores as the string it is.
    EXPECT_EQ(StoreBytes([](CArchive& ar) { ar << L"Ab"; }), cases[1].bytes);
}

TEST(ArchiveFormat, NarrowStringsReadIntoEitherString)
{
    const CStringA a300('x', 300);
    // Narrow text has no FF FE FF mark, only the length and one byte per character. 300 is 0x012C,
    // too large for one byte, so it becomes FF and then 2C 01.
    Bytes long300 = {0xFF, 0x2C, 0x01};
    long300.insert(long300.end(), 300, 'x');
    const struct
    {
        CStringA narrow;
        Bytes bytes;
    } cases[] = {
        {"", {0x00}},
        {"Ab", {0x02, 'A', 'b'}},
        {a300, long300},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.narrow.GetLength());
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << c.narrow; }), c.bytes);
        {
            // Each target type gets a fresh archive, so both loads start at the first byte.
            LoadFrom in(c.bytes);
            CString wide;
            in.ar() >> wide;
            // The samples are plain ASCII, so the widened text does not depend on the code page.
            EXPECT_EQ(wide, CString(c.narrow));
        }
        {
            LoadFrom in(c.bytes);
            CStringA narrow;
            in.ar() >> narrow;
            EXPECT_EQ(narrow, c.narrow);
        }
    }
    // And a UTF-16 string into a narrow one.
    LoadFrom in({0xFF, 0xFE, 0xFF, 0x02, 0x41, 0x00, 0x62, 0x00});
    CStringA narrow;
    in.ar() >> narrow;
    EXPECT_EQ(narrow, "Ab");
}

TEST(ArchiveFormat, Counts)
{
    // 65534 is the largest count in the WORD form. 65535 would look like the escape FF FF, so it
    // is written as that escape and the DWORD FF FF 00 00, six bytes in all.
    const struct
    {
        DWORD_PTR count;
        Bytes bytes;
    } cases[] = {
        {0, {0x00, 0x00}},
        {0x1234, {0x34, 0x12}},
        {65534, {0xFE, 0xFF}},
        {65535, {0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x12345678, {0xFF, 0xFF, 0x78, 0x56, 0x34, 0x12}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.count);
        EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.WriteCount(c.count); }), c.bytes);
        LoadFrom in(c.bytes);
        EXPECT_EQ(in.ar().ReadCount(), c.count);
    }
}

TEST(ArchiveFormat, ObjectsClassesAndBackReferences)
{
    // Classes and objects draw their indexes from one counter that starts at 1. The label's class
    // therefore takes 4 and the label 5, which makes the third dot 6. NULL and back-references use
    // up no index.
    const Bytes expected = {
        0xFF, 0xFF, 0x01, 0x00, 0x04, 0x00, 'C', 'D', 'o', 't', // new class CDot, schema 1 (index 1)
        0x34, 0x12,                                             // first dot (index 2)
        0x01, 0x80, 0x78, 0x56,                                 // known class 1, second dot (index 3)
        0x02, 0x00,                                             // the first dot again
        0x00, 0x00,                                             // NULL
        0xFF, 0xFF, 0x01, 0x00, 0x06, 0x00, 'C', 'L', 'a', 'b', 'e', 'l', // CLabel (index 4)
        0xFF, 0xFE, 0xFF, 0x01, 'L', 0x00,                       // its text (object index 5)
        0x01, 0x80, 0x00, 0x00,                                 // a third dot (index 6)
        0x03, 0x00,                                             // the second dot again
    };
    CDot first(0x1234), second(0x5678), third(0);
    CLabel label;
    label.m_text = _T("L");
    Bytes stored = StoreBytes([&](CArchive& ar) {
        // The cast gives the null a pointer type, so that the object overload is chosen. The
        // repeated dots test that an object is recognised by its address and written once.
        ar << &first << &second << &first << static_cast<CObject*>(nullptr) << &label << &third << &second;
    });
    EXPECT_EQ(stored, expected);

    LoadFrom in(expected);
    CDot *a = nullptr, *b = nullptr, *a2 = nullptr, *c = nullptr, *b2 = nullptr;
    // none starts out pointing at a real object, so the later check proves that the NULL tag was
    // stored into it.
    CObject *none = &first, *l = nullptr;
    in.ar() >> a >> b >> a2 >> none >> l >> c >> b2;
    // Only the four distinct objects get an owner. a2 and b2 are the same pointers as a and b, and
    // owning them as well would delete those dots twice.
    std::unique_ptr<CObject> own[] = {std::unique_ptr<CObject>(a), std::unique_ptr<CObject>(b),
                                      std::unique_ptr<CObject>(l), std::unique_ptr<CObject>(c)};
    ASSERT_TRUE(a && b && c && l);
    EXPECT_EQ(a->GetRuntimeClass(), RUNTIME_CLASS(CDot));
    EXPECT_EQ(a->m_value, 0x1234);
    EXPECT_EQ(b->m_value, 0x5678);
    EXPECT_EQ(a2, a);
    EXPECT_EQ(b2, b);
    EXPECT_EQ(none, nullptr);
    // The cast below relies on this check, so a failure has to end the test here.
    ASSERT_TRUE(l->IsKindOf(RUNTIME_CLASS(CLabel)));
    EXPECT_EQ(static_cast<CLabel*>(l)->m_text, _T("L"));
    EXPECT_TRUE(in.ar().IsBufferEmpty());
}

TEST(ArchiveFormat, LargeIndexesTakeADwordTag)
{
    // Objects get indexes 2, 3, ... after their class (1); index 0x7FFF is
    // the first written in the long form, since that WORD is the long-form tag.
    const DWORD nDots = 0x7FFD; // indexes 2 .. 0x7FFE
    // The dots stay alive until storing is done, so no two share an address and each gets its own
    // index.
    std::vector<std::unique_ptr<CDot>> dots;
    for (DWORD i = 0; i < nDots; ++i)
        dots.emplace_back(new CDot(static_cast<WORD>(i)));
    CLabel label1, label2; // class index 0x7FFF, objects 0x8000 and 0x8001
    Bytes stored = StoreBytes([&](CArchive& ar) {
        for (auto& d : dots)
            ar << d.get();
        ar << &label1 << &label2;
        // Dot i has index i + 2, so these are indexes 0x7FFD and 0x7FFE, followed by label2 at
        // 0x8001. They lie on both sides of the change to the long form.
        ar << dots[nDots - 2].get() << dots[nDots - 1].get() << &label2;
    });
    // The last three references and the second label's class tag.
    const Bytes tail = {
        0xFD, 0x7F,                         // index 0x7FFD
        0xFE, 0x7F,                         // index 0x7FFE: the last WORD form
        0xFF, 0x7F, 0x01, 0x80, 0x00, 0x00, // index 0x8001
    };
    // The iterator arithmetic below needs at least this many bytes.
    ASSERT_GT(stored.size(), tail.size());
    EXPECT_EQ(Bytes(stored.end() - tail.size(), stored.end()), tail);
    // FF 7F announces a DWORD tag, and FF 7F 00 80 is 0x80007FFF: the class mark in the top bit
    // with class index 0x7FFF. FF FE FF 00 is the label's empty text.
    const Bytes label2Bytes = {0xFF, 0x7F, 0xFF, 0x7F, 0x00, 0x80, 0xFF, 0xFE, 0xFF, 0x00};
    EXPECT_EQ(Bytes(stored.end() - tail.size() - label2Bytes.size(), stored.end() - tail.size()), label2Bytes);

    LoadFrom in(stored);
    std::vector<std::unique_ptr<CObject>> loaded;
    // The dots and the two labels are new objects and get owners here, in stored order, so
    // loaded[i] matches dots[i] and the labels follow at nDots and nDots + 1.
    for (DWORD i = 0; i < nDots + 2; ++i) {
        CObject* p = nullptr;
        in.ar() >> p;
        loaded.emplace_back(p);
    }
    // The last three reads give back-references, which must not be owned a second time.
    CObject *r1, *r2, *r3;
    in.ar() >> r1 >> r2 >> r3;
    EXPECT_EQ(r1, loaded[nDots - 2].get());
    EXPECT_EQ(r2, loaded[nDots - 1].get());
    EXPECT_EQ(r3, loaded[nDots + 1].get());
    // Each dot holds its own position, so the last one has 0x7FFD - 1 = 0x7FFC, which fits a WORD.
    EXPECT_EQ(static_cast<CDot*>(r2)->m_value, nDots - 1);
    EXPECT_TRUE(r3->IsKindOf(RUNTIME_CLASS(CLabel)));
}

TEST(ArchiveFormat, SchemaFieldHoldsTheNumberOnly)
{
    CVersioned v;
    v.m_value = 5;
    v.m_extra = 6;
    // The schema field is 02 00, the bare number 2, with no sign that the class accepts other
    // schemas. The two ints 5 and 6 follow the name.
    const Bytes expected = {
        0xFF, 0xFF, 0x02, 0x00, 0x0A, 0x00, 'C', 'V', 'e', 'r', 's', 'i', 'o', 'n', 'e', 'd',
        0x05, 0x00, 0x00, 0x00, 0x06, 0x00, 0x00, 0x00,
    };
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar << &v; }), expected);
    // SerializeClass writes the class part without an object: tag, schema and name length at two
    // bytes each, plus ten for the name, make the 16 bytes compared.
    EXPECT_EQ(StoreBytes([&](CArchive& ar) { ar.SerializeClass(RUNTIME_CLASS(CVersioned)); }),
              Bytes(expected.begin(), expected.begin() + 16));
}
