// The program's shapes on a page: the factory's sizes and names, the picture
// shape's kept bytes and missing-file text, its record, the background
// modes and the text layout.
#include "DocumentTestSupport.h"

#include "engine/lines/FOFreeLineShape.h"
#include "engine/model/FOFormProperties.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOGroupShape.h"
#include "framework/DC.h"
#include "framework/GdiObjects.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/DocFileVersion.h"
#include "whiteboard/app/PictureFiles.h"

#include <gtest/gtest.h>

using namespace doctest;

namespace {

// A white memory bitmap to draw on, read back pixel by pixel.
class Canvas
{
public:
    Canvas(int w, int h) : m_w(w), m_h(h)
    {
        HDC screen = ::GetDC(nullptr);
        m_dc.Attach(::CreateCompatibleDC(screen));
        m_bmp = ::CreateCompatibleBitmap(screen, w, h);
        ::ReleaseDC(nullptr, screen);
        m_old = ::SelectObject(m_dc.GetSafeHdc(), m_bmp);
        RECT rc = {0, 0, w, h};
        ::FillRect(m_dc.GetSafeHdc(), &rc, (HBRUSH)::GetStockObject(WHITE_BRUSH));
    }
    ~Canvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_old);
        ::DeleteObject(m_bmp);
    }
    CDC* dc() { return &m_dc; }
    COLORREF At(int x, int y)
    {
        Read();
        return Pixel(x, y);
    }
    // One read of the whole bitmap: a pixel at a time is slow under Wine.
    int CountNot(COLORREF colour, const RECT& rc)
    {
        Read();
        int n = 0;
        for (int y = rc.top; y < rc.bottom; ++y)
            for (int x = rc.left; x < rc.right; ++x)
                n += Pixel(x, y) != colour;
        return n;
    }

private:
    void Read()
    {
        BITMAPINFO info = {};
        info.bmiHeader.biSize = sizeof info.bmiHeader;
        info.bmiHeader.biWidth = m_w;
        info.bmiHeader.biHeight = -m_h;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        m_pixels.assign((size_t)m_w * m_h, 0);
        ::SelectObject(m_dc.GetSafeHdc(), m_old);
        ::GetDIBits(m_dc.GetSafeHdc(), m_bmp, 0, (UINT)m_h, m_pixels.data(), &info, DIB_RGB_COLORS);
        m_old = ::SelectObject(m_dc.GetSafeHdc(), m_bmp);
    }
    COLORREF Pixel(int x, int y) const
    {
        if (x < 0 || y < 0 || x >= m_w || y >= m_h)
            return CLR_INVALID;
        const DWORD p = m_pixels[(size_t)y * m_w + x];
        return RGB((p >> 16) & 0xFF, (p >> 8) & 0xFF, p & 0xFF);
    }

    std::vector<DWORD> m_pixels;
    CDC m_dc;
    HBITMAP m_bmp;
    HGDIOBJ m_old;
    int m_w, m_h;
};

CString NameOf(CFODrawShape* shape)
{
    return shape->GetDefaultProperty()->GetName();
}

class PageShapes : public ::testing::Test
{
protected:
    void SetUp() override
    {
        CCoreVantor::GetInstance().m_option.m_strGallery = folder.Path(L"gallery");
        ::CreateDirectoryW(folder.Path(L"gallery"), nullptr);
        ASSERT_TRUE(WritePicture(folder.Path(L"photo.png"), 5, 4, RGB(200, 10, 10), CXIMAGE_FORMAT_PNG));
    }
    CFODrawShape* Make(int type, CRect rc, const CString& path = CString())
    {
        CFODrawShape* shape = page.DoCreateShapeByType(type, rc, path);
        if (shape) {
            page.InsertShape(shape);
            shape->Release();
        }
        return shape;
    }

    ScratchFolder folder;
    CExtDataModel page;
};

} // namespace

TEST_F(PageShapes, APictureStillShowsAfterItsFileIsDeleted)
{
    CFODrawShape* shape = Make(QV_TYPE_IMAGE, CRect(10, 10, 10, 10), folder.Path(L"photo.png"));
    ASSERT_NE(nullptr, shape);
    OImageShape* picture = dynamic_cast<OImageShape*>(shape);
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(CRect(10, 10, 15, 14), picture->GetRect()); // the picture's own size
    EXPECT_EQ(QV_TYPE_GALLERY_IMAGE, shape->GetDefaultProperty()->GetType());
    EXPECT_GT(picture->GetEncodedPicture().GetSize(), 0);
    ASSERT_TRUE(::DeleteFileW(folder.Path(L"photo.png")));

    // Saved and read back into a new page, then drawn from the kept bytes.
    const std::vector<BYTE> bytes = Stored([&](CArchive& ar) { page.Serialize(ar); });
    CExtDataModel loaded;
    CMemFile file;
    file.Write(bytes.data(), (UINT)bytes.size());
    file.SeekToBegin();
    {
        CArchive ar(&file, CArchive::load);
        loaded.Serialize(ar);
    }
    ASSERT_EQ(1, loaded.GetShapeCount());
    Canvas canvas(40, 40);
    loaded.GetShapes().GetHead()->OnDraw(canvas.dc());
    EXPECT_EQ(RGB(200, 10, 10), canvas.At(12, 12));
}

TEST_F(PageShapes, AMissingFileWithoutBytesShowsItsNameAndHaveNoFile)
{
    CFODrawShape* shape = Make(QV_TYPE_IMAGE, CRect(0, 0, 0, 0), L"nothing-here.png");
    ASSERT_NE(nullptr, shape);
    OImageShape* picture = static_cast<OImageShape*>(shape);
    EXPECT_EQ(0, picture->GetEncodedPicture().GetSize());
    EXPECT_EQ(CRect(0, 0, 48, 48), picture->GetRect()); // a picture that does not load: 48 x 48
    EXPECT_EQ(CString(L"image"), NameOf(shape));
    Canvas canvas(200, 60);
    shape->OnDraw(canvas.dc());
    // The rectangle and a line of text inside it.
    EXPECT_GT(canvas.CountNot(RGB(255, 255, 255), CRect(2, 2, 46, 46)), 0);
    EXPECT_FALSE(picture->HasCachedPicture());
}

TEST_F(PageShapes, RecordOfThePictureShape)
{
    OImageShape shape;
    shape.Create(CRect(1, 2, 30, 40), CString());
    shape.SetPictureFile(folder.Path(L"photo.png"));
    ASSERT_GT(shape.GetEncodedPicture().GetSize(), 0);
    // The rectangle's record as it stands inside the shape's object record
    // (its own objects are numbered after the shape's class and object).
    std::vector<BYTE> rect = Stored([&](CArchive& ar) {
        ar.WriteClass(RUNTIME_CLASS(OImageShape));
        ar.MapObject(&shape);
        shape.CFORectShape::Serialize(ar);
    });
    const size_t header = 6 + 11; // 0xFFFF, schema, name length, "OImageShape"
    ASSERT_GT(rect.size(), header);
    const std::vector<BYTE> classRecord(rect.begin(), rect.begin() + header);
    rect.erase(rect.begin(), rect.begin() + header);
    ByteBuilder b;
    b.Append(rect).Int(2).Int(-1).Str((LPCWSTR)folder.Path(L"photo.png"));
    b.Count((DWORD)shape.GetEncodedPicture().GetSize());
    b.Raw(shape.GetEncodedPicture().GetData(), (size_t)shape.GetEncodedPicture().GetSize());
    ByteBuilder object;
    object.Append(classRecord).Append(b.bytes);
    EXPECT_EQ(object.bytes, Stored([&](CArchive& ar) { ar.WriteObject(&shape); }));

    // An object of schema 2 has no picture bytes and draws from its file.
    ByteBuilder old;
    old.NewClass("OImageShape", 2).Append(rect).Int(2).Int(-1).Str((LPCWSTR)folder.Path(L"photo.png"));
    old.Int(0x5A5A5A5A); // whatever follows is not the shape's
    CMemFile file;
    file.Write(old.bytes.data(), (UINT)old.bytes.size());
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    CObject* read = ar.ReadObject(RUNTIME_CLASS(OImageShape));
    ASSERT_NE(nullptr, read);
    OImageShape* loaded = static_cast<OImageShape*>(read);
    EXPECT_EQ(0, loaded->GetEncodedPicture().GetSize());
    int next = 0;
    ar >> next;
    EXPECT_EQ(0x5A5A5A5A, next);
    Canvas canvas(40, 50);
    loaded->OnDraw(canvas.dc());
    EXPECT_EQ(RGB(200, 10, 10), canvas.At(10, 20));
    static_cast<FOIUnknown*>(loaded)->Release();
}

TEST_F(PageShapes, NamesAndCaptionsAreNumberedAgainstNames)
{
    CFODrawShape* first = Make(QV_TYPE_TEXT, CRect(100, 100, 100, 100));
    CFODrawShape* second = Make(QV_TYPE_TEXT, CRect(100, 100, 100, 100));
    ASSERT_NE(nullptr, first);
    ASSERT_NE(nullptr, second);
    EXPECT_EQ(CString(L"statictext"), NameOf(first));
    EXPECT_EQ(CString(L"statictext1"), NameOf(second));
    EXPECT_EQ(CString(L"Text"), first->GetDefaultProperty()->GetCaption());
    EXPECT_EQ(CString(L"Text"), second->GetDefaultProperty()->GetCaption());
    EXPECT_TRUE(dynamic_cast<OTextShape*>(first) != nullptr);
    EXPECT_EQ(QV_TYPE_TEXT, first->GetDefaultProperty()->GetType());
    EXPECT_EQ(CRect(20, 75, 180, 125), first->GetRect());

    second->GetDefaultProperty()->SetName(L"TEXT");
    EXPECT_EQ(CString(L"Text1"), page.MakeUniqueCaption(QV_TYPE_TEXT));

    // A name inside a group counts.
    CFODrawShape* picture = Make(QV_TYPE_IMAGE, CRect(0, 0, 0, 0), folder.Path(L"photo.png"));
    ASSERT_NE(nullptr, picture);
    EXPECT_EQ(CString(L"image"), NameOf(picture));
    CFOCompList members;
    members.AddTail(picture);
    CFOGroupShape* group = new CFOGroupShape;
    group->AddRef();
    ASSERT_TRUE(page.GroupShapes(members, group));
    group->Release();
    EXPECT_EQ(CString(L"image1"), page.MakeUniqueName(QV_TYPE_IMAGE));
}

TEST_F(PageShapes, FactoryCodesAndDefaultRectangles)
{
    for (int code : {(int)QV_TYPE_DYNAMIC_TEXT, (int)QV_TYPE_TIME, (int)QV_TYPE_COUNTER, 0})
        EXPECT_EQ(nullptr, page.DoCreateShapeByType(code, CRect(5, 5, 50, 50), CString())) << code;
    EXPECT_EQ(CString(L"dynamictext"), page.GetTypeBaseName(QV_TYPE_DYNAMIC_TEXT));
    EXPECT_EQ(CString(L"counter"), page.GetTypeBaseName(QV_TYPE_COUNTER));
    EXPECT_EQ(CString(L"Dynamic Text"), page.GetDefaultCaption(QV_TYPE_DYNAMIC_TEXT));
    EXPECT_EQ(page.CFOMultiPageModel::GetDefaultCaption(12345), page.GetDefaultCaption(QV_TYPE_TIME));

    const struct { CRect drag; CRect made; } cases[] = {
        {CRect(100, 100, 111, 105), CRect(100, 100, 111, 105)}, // 11 x 5 is kept
        {CRect(100, 100, 110, 119), CRect(20, 75, 180, 125)},   // 10 x 19 takes the default
        {CRect(110, 119, 100, 100), CRect(20, 75, 180, 125)},   // normalised first
    };
    for (const auto& c : cases) {
        CFODrawShape* shape = page.DoCreateShapeByType(QV_TYPE_TEXT, c.drag, CString());
        ASSERT_NE(nullptr, shape);
        EXPECT_EQ(c.made, shape->GetRect());
        shape->Release();
    }
}

TEST_F(PageShapes, BackgroundModes)
{
    OBackShape* back = page.GetBack();
    page.SetCanvasRect(CRect(0, 0, 40, 30));
    // A picture file that is missing paints nothing at all.
    back->SetBackImage(OBackShape::ModePicture, folder.Path(L"missing.png"));
    {
        Canvas canvas(40, 30);
        ::FillRect(canvas.dc()->GetSafeHdc(), CRect(0, 0, 40, 30), (HBRUSH)::GetStockObject(BLACK_BRUSH));
        back->OnDrawBack(canvas.dc(), CRect(0, 0, 40, 30));
        EXPECT_EQ(0, canvas.CountNot(RGB(0, 0, 0), CRect(0, 0, 40, 30)));
    }
    // An existing picture is stretched over the canvas and kept.
    back->SetBackImage(OBackShape::ModePicture, folder.Path(L"photo.png"));
    {
        Canvas canvas(40, 30);
        back->OnDrawBack(canvas.dc(), CRect(0, 0, 40, 30));
        EXPECT_EQ(RGB(200, 10, 10), canvas.At(35, 25));
        EXPECT_TRUE(back->HasCachedPicture());
    }
    // The same path in other letters keeps the stored text and the picture.
    CString upper = folder.Path(L"photo.png");
    upper.MakeUpper();
    back->SetBackImage(OBackShape::ModePicture, upper);
    EXPECT_EQ(folder.Path(L"photo.png"), back->GetImagePath());
    EXPECT_TRUE(back->HasCachedPicture());

    // Version 1 records hold mode and path only; saved again, no bitmap.
    ByteBuilder v1;
    v1.Int(OBackShape::ModeFill).Str(L"C:\\x.png").Int(77);
    {
        CMemFile file;
        file.Write(v1.bytes.data(), (UINT)v1.bytes.size());
        file.SeekToBegin();
        CArchive ar(&file, CArchive::load);
        DocFileVersion = 1;
        back->Serialize(ar);
        DocFileVersion = kDocFileVersion;
        int next = 0;
        ar >> next;
        EXPECT_EQ(77, next);
    }
    EXPECT_EQ(CString(L"C:\\x.png"), back->GetImagePath());
    EXPECT_FALSE(back->HasCachedPicture());
    ByteBuilder stored;
    stored.Int(OBackShape::ModeFill).Str(L"C:\\x.png").Int(0);
    EXPECT_EQ(stored.bytes, Stored([&](CArchive& ar) { back->Serialize(ar); }));
}

TEST_F(PageShapes, TextLinesBreakAtLineEndsAndEscape)
{
    OTextShape text;
    text.Create(CRect(10, 10, 110, 110), CString());
    CFOCompProperties* record = text.GetDefaultProperty();
    record->SetMultiLine(TRUE);
    const struct { const wchar_t* caption; int vAlign; int lines; } cases[] = {
        {L"one\x1btwo", 0, 2},
        {L"A\r\nB\r\nC", 2, 3},
        {L"\r\n\r\nA", 1, 1},
        {L"", 0, 0},
    };
    for (const auto& c : cases) {
        record->SetCaption(c.caption);
        record->SetTextVertAlign(c.vAlign);
        Canvas canvas(200, 200);
        text.DrawTextNew(canvas.dc());
        const CCaptionLayout& layout = text.GetLayout();
        EXPECT_EQ(c.lines, layout.GetLines().GetSize()) << c.caption;
        if (c.vAlign == 2) {
            EXPECT_EQ(110, layout.GetFirstY() + layout.GetTotalHeight());
        }
    }
    // A long caption is not clipped to the shape.
    record->SetCaption(L"WWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWWW");
    record->SetTextVertAlign(0);
    Canvas canvas(600, 200);
    text.DrawTextNew(canvas.dc());
    EXPECT_GT(canvas.CountNot(RGB(255, 255, 255), CRect(111, 10, 600, 60)), 0);
    // Moving the shape lays the text out again.
    const int before = text.GetLayout().GetFirstY();
    text.Offset(0, 30);
    text.DrawTextNew(canvas.dc());
    EXPECT_EQ(before + 30, text.GetLayout().GetFirstY());
}

TEST_F(PageShapes, TheThumbnailIsThePageShrunk)
{
    page.SetCanvasRect(CRect(0, 0, 400, 300));
    page.GetFormProperties()->SetPageColor(RGB(192, 192, 192));
    Make(QV_TYPE_IMAGE, CRect(200, 0, 400, 300), folder.Path(L"photo.png")); // the right half red
    Canvas canvas(60, 40);
    ASSERT_TRUE(page.DrawItemShape(CRect(10, 5, 50, 35), canvas.dc()));
    EXPECT_EQ(RGB(192, 192, 192), canvas.At(15, 20));
    EXPECT_EQ(RGB(200, 10, 10), canvas.At(45, 20));
    EXPECT_EQ(RGB(255, 255, 255), canvas.At(5, 20)); // nothing outside the target
}

TEST_F(PageShapes, StrokesShowInTheThumbnailInTheirColourWhereTheyLie)
{
    // A 400 x 300 page into 40 x 30 pixels at (10, 5): ten canvas units a pixel.
    page.SetCanvasRect(CRect(0, 0, 400, 300));
    page.GetFormProperties()->SetPageColor(RGB(255, 255, 255));
    const struct {
        POINT from, to;
        COLORREF colour;
        int width;
    } strokes[] = {
        {{100, 154}, {300, 154}, RGB(255, 0, 0), 1}, // one canvas unit, between two rows a shrink would sample
        {{350, 20}, {350, 280}, RGB(0, 0, 255), 20},
        {{20, 250}, {900, 250}, RGB(0, 128, 0), 1}, // runs far past the page's right edge
    };
    for (const auto& s : strokes) {
        CFOFreeLineShape* stroke = new CFOFreeLineShape;
        stroke->AddRef();
        const POINT pts[] = {s.from, s.to};
        stroke->SetPointArray(pts, 2);
        stroke->GetDefaultProperty()->SetPenColor(s.colour);
        stroke->GetDefaultProperty()->SetPenWidth(s.width);
        page.InsertShape(stroke);
        stroke->Release();
    }
    // Straight into the context, and into one whose origin is moved as the
    // navigator's item bitmaps are: the same pixels either way.
    for (const POINT shift : {POINT{0, 0}, POINT{-100, -50}}) {
        Canvas canvas(60, 40);
        CDC* dc = canvas.dc();
        dc->SetViewportOrg(shift);
        CFont* before = dc->GetCurrentFont();
        ASSERT_TRUE(page.DrawItemShape(CRect(10 - shift.x, 5 - shift.y, 50 - shift.x, 35 - shift.y), dc));
        EXPECT_EQ(MM_TEXT, dc->GetMapMode());
        EXPECT_EQ(before->GetSafeHandle(), dc->GetCurrentFont()->GetSafeHandle());
        dc->SetViewportOrg(0, 0);
        const struct {
            int x, y;
            COLORREF colour;
        } pixels[] = {
            {25, 20, RGB(255, 0, 0)}, // the red stroke, a pixel high in full red
            {45, 12, RGB(0, 0, 255)},
            {45, 20, RGB(0, 0, 255)},
            {15, 30, RGB(0, 128, 0)},
            {49, 30, RGB(0, 128, 0)},
            {15, 10, RGB(255, 255, 255)}, // the page's colour where nothing is drawn
            {53, 30, RGB(255, 255, 255)}, // nothing outside the target
            {5, 20, RGB(255, 255, 255)},
        };
        for (const auto& p : pixels)
            EXPECT_EQ(p.colour, canvas.At(p.x, p.y)) << "at " << p.x << "," << p.y << " shift " << shift.x;
    }
}

TEST_F(PageShapes, StraightLinesAreOneUndoableStepEach)
{
    const POINT a[] = {{10, 10}, {90, 40}};
    const POINT b[] = {{20, 50}, {20, 150}};
    page.CreateLineShape(24, a, 2, FALSE);
    page.CreateLineShape(24, b, 2, TRUE);
    ASSERT_EQ(2, page.GetShapeCount());
    CFODrawShape* first = page.GetShapes().GetHead();
    CFODrawShape* second = page.GetShapes().GetTail();
    const CString base = page.GetTypeBaseName(24);
    EXPECT_EQ(base, NameOf(first));
    EXPECT_EQ(base + L"1", NameOf(second));
    // Captions are made unique against names: the first line's name is taken.
    EXPECT_EQ(base + L"1", second->GetDefaultProperty()->GetCaption());
    EXPECT_EQ(0, second->GetDefaultProperty()->GetEndArrow());
    EXPECT_EQ(0, second->GetDefaultProperty()->GetStartArrow());
    EXPECT_EQ(CRect(20, 50, 21, 150), second->GetRect());
    page.Undo();
    EXPECT_EQ(1, page.GetShapeCount());
}
