// Drag and drop through the view's OLE drop-target calls, with a data object
// of the test's own offering text or shapes, sound or damaged.
#include "PictureBytes.h"
#include "ScratchFolder.h"
#include "ViewTestSupport.h"

#include "engine/model/FOClipFormats.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOEMFShape.h"
#include "engine/shapes/FOImageShape.h"
#include "engine/shapes/FOStaticShape.h"
#include "engine/view/FODropTarget.h"
#include "framework/Archive.h"
#include "framework/MemFile.h"

#include <fstream>
#include <map>
#include <vector>

using namespace viewtest;

namespace {
// A data object holding blocks of bytes by clipboard format.
class TestDataObject : public IDataObject
{
public:
    // A format with an entry is on offer, even if its block is empty. One without an entry is
    // refused by QueryGetData and GetData.
    std::map<CLIPFORMAT, std::vector<BYTE>> m_formats;

    void SetText(const wchar_t* psz)
    {
        const BYTE* p = reinterpret_cast<const BYTE*>(psz);
        // The terminating zero is copied too: "a", a tab and "b" make 4 characters, 8 bytes.
        m_formats[CF_UNICODETEXT].assign(p, p + (wcslen(psz) + 1) * sizeof(wchar_t));
    }
    // Hands out the object without counting a reference, which fits the constant answers of AddRef
    // and Release below.
    STDMETHODIMP QueryInterface(REFIID riid, void** ppv) override
    {
        if (riid == IID_IUnknown || riid == IID_IDataObject)
        {
            *ppv = static_cast<IDataObject*>(this);
            return S_OK;
        }
        *ppv = nullptr;
        return E_NOINTERFACE;
    }
    // The object lives on the test's stack, so it must never delete itself. The counts are fixed
    // numbers that do not reach zero, whatever the view calls.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    // Metafile bytes are handed over as a metafile handle, the way drag
    // sources do, when the caller accepts one.
    bool m_bMetaFileHandle = false;

    // Answers in one of two ways: as a metafile handle if the test asks for it and the caller
    // accepts one, else as a block of global memory. A caller that accepts neither gets
    // DV_E_FORMATETC.
    STDMETHODIMP GetData(FORMATETC* pfe, STGMEDIUM* psm) override
    {
        auto it = m_formats.find(pfe->cfFormat);
        if (it != m_formats.end() && m_bMetaFileHandle && pfe->cfFormat == CF_ENHMETAFILE && (pfe->tymed & TYMED_ENHMF))
        {
            // Makes a new handle from the bytes on each call. Windows may refuse damaged bytes,
            // and then the object reports that it cannot deliver the format.
            psm->hEnhMetaFile = ::SetEnhMetaFileBits(static_cast<UINT>(it->second.size()), it->second.data());
            if (!psm->hEnhMetaFile)
                return DV_E_FORMATETC;
            psm->tymed = TYMED_ENHMF;
            // With no object named for the release, the receiver owns the handle and has to free
            // it.
            psm->pUnkForRelease = nullptr;
            return S_OK;
        }
        if (it == m_formats.end() || !(pfe->tymed & TYMED_HGLOBAL))
            return DV_E_FORMATETC;
        // A movable block of size 0 would have no memory behind it, so empty data travels as a
        // block of one byte.
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, it->second.size() ? it->second.size() : 1);
        if (!it->second.empty())
            memcpy(::GlobalLock(h), it->second.data(), it->second.size());
        ::GlobalUnlock(h);
        psm->tymed = TYMED_HGLOBAL;
        psm->hGlobal = h;
        psm->pUnkForRelease = nullptr;
        return S_OK;
    }
    STDMETHODIMP GetDataHere(FORMATETC*, STGMEDIUM*) override { return E_NOTIMPL; }
    STDMETHODIMP QueryGetData(FORMATETC* pfe) override
    {
        // Looks at the format alone. Whether the caller's medium suits is decided in GetData.
        return m_formats.count(pfe->cfFormat) ? S_OK : DV_E_FORMATETC;
    }
    STDMETHODIMP GetCanonicalFormatEtc(FORMATETC*, FORMATETC* pOut) override
    {
        // COM asks for this pointer to be cleared even when the call fails, since a caller may
        // look at it to free it.
        pOut->ptd = nullptr;
        return E_NOTIMPL;
    }
    STDMETHODIMP SetData(FORMATETC*, STGMEDIUM*, BOOL) override { return E_NOTIMPL; }
    STDMETHODIMP EnumFormatEtc(DWORD, IEnumFORMATETC**) override { return E_NOTIMPL; }
    STDMETHODIMP DAdvise(FORMATETC*, DWORD, IAdviseSink*, DWORD*) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP DUnadvise(DWORD) override { return OLE_E_ADVISENOTSUPPORTED; }
    STDMETHODIMP EnumDAdvise(IEnumSTATDATA**) override { return OLE_E_ADVISENOTSUPPORTED; }
};

template <class TView>
class DropFixture : public ViewFixture<TView>
{
protected:
    // Tests give points in the view's client area, but OLE passes screen coordinates to a drop
    // target, so each point is converted first.
    POINTL Screen(int x, int y)
    {
        CPoint pt(x, y);
        this->View().ClientToScreen(&pt);
        return POINTL{pt.x, pt.y};
    }
    // Counts from 0 in the order of the page's list. The index must be below the shape count, so
    // tests check the count first.
    CFODrawShape* ShapeAt(int nIndex) { return this->m_page.GetShapes().GetAt(this->m_page.GetShapes().FindIndex(nIndex)); }
    // Enter at one point, move, drop at another: the effects seen.
    DWORD DragAndDrop(TestDataObject& data, CPoint ptEnter, CPoint ptDrop)
    {
        CFODropTarget& target = this->View().GetDropTarget();
        // What the source allows goes in, and the target writes its answer over it. Each call
        // below therefore gets a variable of its own.
        DWORD dwEffect = DROPEFFECT_MOVE | DROPEFFECT_COPY;
        target.DragEnter(&data, MK_LBUTTON, Screen(ptEnter.x, ptEnter.y), &dwEffect);
        // Refused on entry: the pointer leaves and nothing is dropped. A caller that sees
        // DROPEFFECT_NONE cannot tell this from a refusal at the drop.
        if (dwEffect == DROPEFFECT_NONE)
        {
            target.DragLeave();
            return DROPEFFECT_NONE;
        }
        DWORD dwOver = DROPEFFECT_MOVE;
        target.DragOver(MK_LBUTTON, Screen(ptDrop.x, ptDrop.y), &dwOver);
        DWORD dwDrop = DROPEFFECT_MOVE;
        // The key state is 0 because letting go of the button is what causes the drop.
        target.Drop(&data, 0, Screen(ptDrop.x, ptDrop.y), &dwDrop);
        return dwDrop;
    }
};

class Drop : public DropFixture<CFODrawView>
{
};

// A view whose question for a picture file the test answers.
class PictureFileView : public CFODrawView
{
public:
    CString m_strAnswer; // empty: the user cancels
    int m_nAsked = 0;

    // Takes the place of the file dialog, which would stop the test. Each question is counted, and
    // an empty answer returns FALSE as a cancelled dialog would.
    BOOL AskPictureFile(CString& strPath) override
    {
        ++m_nAsked;
        strPath = m_strAnswer;
        return !m_strAnswer.IsEmpty();
    }
};

class DropPicture : public DropFixture<PictureFileView>
{
protected:
    PictureFileView& PView() { return static_cast<PictureFileView&>(View()); }
    // The shape stream of one picture shape without an image.
    std::vector<BYTE> EmptyPictureStream()
    {
        CFOCompList list;
        CFOImageShape* p = new CFOImageShape;
        p->AddRef();
        p->Create(CRect(0, 0, 64, 64), CString());
        list.AddTail(p);
        // The list holds a reference of its own, so the test gives its one back and the shape goes
        // away with the list.
        p->Release();
        return ShapeStream(View(), list);
    }
};
}

TEST_F(Drop, DroppedTextBecomesATextShapeWithTabsAsTwoSpacesAtThePointerLessTen)
{
    TestDataObject data;
    data.SetText(L"a\tb");
    CFODropTarget& target = View().GetDropTarget();
    DWORD dwEffect = DROPEFFECT_MOVE;
    target.DragEnter(&data, MK_LBUTTON, Screen(200, 150), &dwEffect);
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), dwEffect);
    EXPECT_EQ(FO_STATE_DRAG_ENTERED, View().GetMouseState());
    // While the drag is over the view the new shape is only in the drag list. The page gets it at
    // the drop, so leaving has nothing to undo.
    ASSERT_EQ(1, View().GetDragList().GetCount());
    CFODrawShape* pDragged = static_cast<CFODrawShape*>(View().GetDragList().GetHead());
    EXPECT_EQ(CPoint(190, 140), pDragged->GetRect().TopLeft());
    target.DragLeave();
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    EXPECT_EQ(0, m_page.GetShapeCount());

    // The corner enters at 190, 140 and follows the pointer by 30, 20, which gives the 220, 160
    // checked below.
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), DragAndDrop(data, CPoint(200, 150), CPoint(230, 170)));
    ASSERT_EQ(1, m_page.GetShapeCount());
    CFOStaticShape* pText = dynamic_cast<CFOStaticShape*>(ShapeAt(0));
    ASSERT_NE(nullptr, pText);
    EXPECT_EQ(CString(L"a  b"), pText->GetDefaultProperty()->GetCaption());
    EXPECT_EQ(CPoint(220, 160), pText->GetRect().TopLeft());
    EXPECT_EQ(1, m_page.GetUndoCount());
    EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
}

TEST_F(Drop, DroppedShapesArriveAndDamagedOrForeignDataChangesNothing)
{
    // A sound stream of two rectangles.
    CFOCompList list;
    for (int i = 0; i < 2; ++i)
    {
        // The rectangles start at x 10 and x 60, so they differ in place before the drop.
        CFORectShape* p = NewFilledRect(CRect(10 + 50 * i, 10, 40 + 50 * i, 40), kRed);
        list.AddTail(p);
        p->Release();
    }
    const std::vector<BYTE> good = ShapeStream(View(), list);

    // The last 7 bytes are missing, so the stream begins well and ends too early.
    std::vector<BYTE> truncated(good.begin(), good.begin() + good.size() - 7);
    std::vector<BYTE> huge(good);
    // Read as a little-endian number, the first four bytes now give 0x7FFFFFFF, the largest a
    // signed 32-bit integer holds.
    huge[0] = huge[1] = huge[2] = 0xFF;
    huge[3] = 0x7F;
    std::vector<BYTE> negative(good);
    // Setting the top bit of the fourth byte makes the same number negative.
    negative[3] = 0x80;
    const std::vector<BYTE>* damaged[] = {&truncated, &huge, &negative};
    for (const std::vector<BYTE>* p : damaged)
    {
        TestDataObject data;
        data.m_formats[foShapeClipFormat] = *p;
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), DragAndDrop(data, CPoint(100, 100), CPoint(120, 120)));
        // A damaged stream must fail as a whole: no shape that was read before the damage may stay
        // on the page, and no undo step either.
        EXPECT_EQ(0, m_page.GetShapeCount());
        EXPECT_EQ(0, m_page.GetUndoCount());
        EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    }
    // A format the view does not know.
    TestDataObject other;
    // Plain CF_TEXT is not the CF_UNICODETEXT that the other tests drop.
    other.m_formats[CF_TEXT] = {'h', 'i', 0};
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), DragAndDrop(other, CPoint(100, 100), CPoint(120, 120)));

    TestDataObject data;
    data.m_formats[foShapeClipFormat] = good;
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), DragAndDrop(data, CPoint(100, 100), CPoint(120, 100)));
    ASSERT_EQ(2, m_page.GetShapeCount());
    // Each shape's corner entered at the pointer less 10, then moved 20.
    EXPECT_EQ(CPoint(110, 90), ShapeAt(0)->GetRect().TopLeft());
    EXPECT_EQ(CPoint(110, 90), ShapeAt(1)->GetRect().TopLeft());
    // Each dropped shape is an undo step of its own, so two shapes make two.
    EXPECT_EQ(2, m_page.GetUndoCount());
}

TEST_F(Drop, NothingIsAcceptedInRunMode)
{
    // The text offered here is accepted in the other tests, so only the mode can be the reason for
    // the refusal.
    m_page.SetDesignMode(FALSE);
    TestDataObject data;
    data.SetText(L"x");
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), DragAndDrop(data, CPoint(100, 100), CPoint(120, 120)));
    EXPECT_EQ(0, m_page.GetShapeCount());
}

TEST_F(Drop, AHoverNearTheEdgeStartsTheScrollTimerOnceAndLeavingFarStopsIt)
{
    TestDataObject data;
    data.SetText(L"x");
    CFODropTarget& target = View().GetDropTarget();
    DWORD dwEffect = DROPEFFECT_MOVE;
    target.DragEnter(&data, MK_LBUTTON, Screen(200, 150), &dwEffect);
    DWORD dwOver = DROPEFFECT_MOVE;
    // Well inside the view, so no scrolling starts.
    target.DragOver(MK_LBUTTON, Screen(200, 150), &dwOver);
    EXPECT_FALSE(target.IsAutoScrolling());
    target.DragOver(MK_LBUTTON, Screen(395, 150), &dwOver);
    EXPECT_TRUE(target.IsAutoScrolling());
    // Still near the edge: the scrolling that is already under way goes on.
    target.DragOver(MK_LBUTTON, Screen(398, 150), &dwOver);
    EXPECT_TRUE(target.IsAutoScrolling());
    target.DragOver(MK_LBUTTON, Screen(600, 150), &dwOver);
    target.DragLeave();
    EXPECT_FALSE(target.IsAutoScrolling());
    EXPECT_EQ(0, m_page.GetShapeCount());
}

TEST_F(Drop, ADroppedMetafileBecomesAMetafileShapeAndDamagedBytesAddNothing)
{
    for (bool bHandle : {true, false})
    {
        SCOPED_TRACE(bHandle ? "handle" : "bytes");
        // The page is not emptied between the two rounds, so shapes and undo steps are counted
        // from here: 0 in the first round, 1 in the second.
        const int nBefore = m_page.GetShapeCount();
        TestDataObject data;
        data.m_formats[CF_ENHMETAFILE] = MakeEmfBytes();
        data.m_bMetaFileHandle = bHandle;
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), DragAndDrop(data, CPoint(200, 150), CPoint(230, 170)));
        ASSERT_EQ(nBefore + 1, m_page.GetShapeCount());
        // The new shape is the last in the page's list, so its index is the count from before the
        // drop.
        CFOEMFShape* pMeta = dynamic_cast<CFOEMFShape*>(ShapeAt(nBefore));
        ASSERT_NE(nullptr, pMeta);
        ASSERT_NE(nullptr, pMeta->GetMetaFile());
        // Entered with its corner at the pointer less 10, then moved 30, 20.
        EXPECT_EQ(CPoint(220, 160), pMeta->GetRect().TopLeft());
        EXPECT_NEAR(40, pMeta->GetRect().Width(), 2);
        EXPECT_FALSE(pMeta->GetDefaultProperty()->GetCaption().IsEmpty());
        EXPECT_FALSE(pMeta->GetDefaultProperty()->GetName().IsEmpty());
        // A shape of the right type and size could still be blank. The pixel proves that the
        // metafile is really drawn.
        EXPECT_EQ(RGB(0, 128, 0), ShapePixel(pMeta, 20, 15));
        EXPECT_EQ(nBefore + 1, m_page.GetUndoCount());
    }
    // Two by now, one from each round. The undo count is the same, as each drop was one step, so
    // one number serves for both checks below.
    const int nShapes = m_page.GetShapeCount();
    const std::vector<BYTE> good = MakeEmfBytes();
    const std::vector<BYTE> truncated(good.begin(), good.begin() + good.size() / 2);
    const std::vector<BYTE> noise(200, 0x5A);
    struct Case
    {
        const std::vector<BYTE> bytes;
        // The damaged metafile is offered both ways. The other blocks come only as bytes, and the
        // last one is empty, which GetData delivers as a block of one byte.
        bool bHandle;
    } cases[] = {{MakeDamagedEmfBytes(), true}, {MakeDamagedEmfBytes(), false}, {truncated, false}, {noise, false},
                 {std::vector<BYTE>(), false}};
    for (const Case& c : cases)
    {
        TestDataObject data;
        data.m_formats[CF_ENHMETAFILE] = c.bytes;
        data.m_bMetaFileHandle = c.bHandle;
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_NONE), DragAndDrop(data, CPoint(100, 100), CPoint(120, 120)));
        EXPECT_EQ(nShapes, m_page.GetShapeCount());
        EXPECT_EQ(nShapes, m_page.GetUndoCount());
        EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
        // A refused drop must not leave a half-made shape waiting in the drag list for the next
        // one.
        EXPECT_TRUE(View().GetDragList().IsEmpty());
    }
}

TEST_F(DropPicture, AnEmptyDroppedPictureAddsThePictureOfTheChosenFileOrNothing)
{
    ScratchFolder folder;
    // A BMP file of the 4 x 4 picture, and one cut short.
    const std::vector<BYTE> dib = MakeDib(DibLayout::BottomUp24);
    // The picture's bits start after both headers, at 14 + 40 = 54 bytes. The 24-bit picture has
    // no colour table in between.
    BITMAPFILEHEADER bfh = {0x4D42, static_cast<DWORD>(sizeof(bfh) + dib.size()), 0, 0,
                            static_cast<DWORD>(sizeof(bfh) + sizeof(BITMAPINFOHEADER))};
    const CString good = folder.Path(L"four.BMP"), cut = folder.Path(L"cut.bmp");
    {
        // The inner block closes both files at its end, so everything is written out before the
        // view reads them.
        std::ofstream out(CStringA(good).GetString(), std::ios::binary);
        out.write(reinterpret_cast<const char*>(&bfh), sizeof(bfh));
        out.write(reinterpret_cast<const char*>(dib.data()), static_cast<std::streamsize>(dib.size()));
        std::ofstream half(CStringA(cut).GetString(), std::ios::binary);
        half.write(reinterpret_cast<const char*>(&bfh), sizeof(bfh));
        // Only 20 bytes follow the file header, half of the 40-byte info header, while the file
        // header still states the full size.
        half.write(reinterpret_cast<const char*>(dib.data()), 20);
    }
    TestDataObject data;
    data.m_formats[foShapeClipFormat] = EmptyPictureStream();
    for (const CString& answer : {CString(), cut})
    {
        PView().m_strAnswer = answer;
        // The drop itself is accepted, so the effect is a move even though the user cancels or the
        // file cannot be used. Only the page shows that nothing was added.
        EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), DragAndDrop(data, CPoint(100, 100), CPoint(130, 120)));
        EXPECT_EQ(0, m_page.GetShapeCount());
        EXPECT_EQ(0, m_page.GetUndoCount());
        EXPECT_EQ(FO_STATE_IDLE, View().GetMouseState());
    }
    // One question for each drop, and none repeated after the file that could not be read.
    EXPECT_EQ(2, PView().m_nAsked);

    PView().m_strAnswer = good;
    EXPECT_EQ(static_cast<DWORD>(DROPEFFECT_MOVE), DragAndDrop(data, CPoint(100, 100), CPoint(130, 120)));
    ASSERT_EQ(1, m_page.GetShapeCount());
    CFOImageShape* pPicture = dynamic_cast<CFOImageShape*>(ShapeAt(0));
    ASSERT_NE(nullptr, pPicture);
    // The dropped shape came without an image, so a picture here can only be the one from the
    // chosen file.
    ASSERT_NE(nullptr, pPicture->GetPicture());
    // Where the empty picture was dropped: entered at the pointer less 10,
    // moved 30, 20.
    EXPECT_EQ(CPoint(120, 110), pPicture->GetRect().TopLeft());
    EXPECT_EQ(kRed, ShapePixel(pPicture, 1, 0));
    EXPECT_EQ(1, m_page.GetUndoCount());
}
