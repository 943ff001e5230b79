/*
 * Keeps a page's background and ink, creates its pictures, texts and lines, and draws its
 * miniature. Ink exists in two forms: an ink object that is drawn, and a byte array that is stored
 * and cloned. SaveInk refreshes the bytes from the object and LoadInk does the reverse, so whoever
 * reads the bytes must save first. New shapes take their names, captions and default sizes from a
 * small table of type codes, with the engine answering for codes outside it.
 */
#include "whiteboard/app/ExtDataModel.h"

#include "engine/lines/FOLineShape.h"
#include "engine/model/FOActiveView.h"
#include "framework/View.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOContainerShape.h"
#include "engine/shapes/FOEMFShape.h"
#include "engine/shapes/FOWMFShape.h"
#include "foundation/Guarded.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/app/DocFileVersion.h"
#include "whiteboard/app/ExtDataManager.h"
#include "ink/InkInterfaces.h"
#include "whiteboard/app/OBackShape.h"
#include "whiteboard/app/OImageShape.h"
#include "whiteboard/app/OTextShape.h"
#include "whiteboard/app/PictureFiles.h"

IMPLEMENT_SERIAL(CExtDataModel, CFOMultiPageModel, 0)

namespace {

// The four distances are measured from the clicked point: a text placed at (200, 100) covers (120,
// 75) to (280, 125). Pictures do not use them, because CreateShapeFromGallery measures the file
// instead.
struct ProgramType
{
    int nType;
    LPCWSTR baseName;
    LPCWSTR caption; // null: the engine's caption for a code it does not know
    int left, up, right, down; // default rectangle around the point
};

const ProgramType kProgramTypes[] = {
    {QV_TYPE_IMAGE, L"image", L"Image", 0, 0, 48, 48},
    {QV_TYPE_GALLERY_IMAGE, L"image", L"Image", 0, 0, 48, 48},
    {QV_TYPE_TEXT, L"statictext", L"Text", 80, 25, 80, 25},
    {QV_TYPE_DYNAMIC_TEXT, L"dynamictext", L"Dynamic Text", 80, 25, 80, 25},
    {QV_TYPE_TIME, L"time", nullptr, 80, 25, 80, 25},
    {QV_TYPE_COUNTER, L"counter", nullptr, 20, 25, 25, 25},
};

// Null means the code is not in the table, and callers then turn to the engine.
const ProgramType* FindProgramType(int nType)
{
    for (const ProgramType& t : kProgramTypes)
        if (t.nType == nType)
            return &t;
    return nullptr;
}

// Whether the dragged rectangle is too small to keep.
bool IsTiny(const CRect& rc)
{
    // An 8 x 15 drag is tiny, while 8 x 30 and 40 x 5 are kept; zero width or height is tiny
    // whatever the other side.
    return rc.IsRectEmpty() || (rc.Width() <= 10 && rc.Height() < 20);
}

bool NameUsed(CFODrawShape* pShape, const CString& name)
{
    return pShape->NameIs(name, true);
}

} // namespace

CExtDataModel::CExtDataModel() : m_pInk(nullptr), m_bInkUnreadable(FALSE)
{
    SetBackShape(new OBackShape(this));
    // Ink exists on a Tablet PC only; without the ink classes the page keeps
    // its ink bytes alone.
    if (CCoreVantor::GetInstance().m_nTabletPC &&
        FAILED(::CoCreateInstance(CLSID_InkDisp, nullptr, CLSCTX_INPROC_SERVER, IID_IInkDisp,
                                  reinterpret_cast<void**>(&m_pInk))))
        m_pInk = nullptr;
}

CExtDataModel::~CExtDataModel()
{
    if (m_pInk)
        m_pInk->Release();
}

// The unchecked cast relies on the constructor having installed an OBackShape; a back shape of
// another class must not be set on this page.
OBackShape* CExtDataModel::GetBack() const
{
    return static_cast<OBackShape*>(GetBackShape());
}

void CExtDataModel::Serialize(CArchive& ar)
{
    // Reading and writing must keep the same order: page record, background record, ink bytes.
    CFOMultiPageModel::Serialize(ar);
    GetBack()->Serialize(ar);
    if (ar.IsStoring()) {
        SaveInk();
        m_inkBytes.Serialize(ar);
        return;
    }
    m_inkBytes.RemoveAll();
    // A version 4 page has no ink bytes in the file, so reading them would swallow data that
    // belongs to whatever follows.
    if (DocFileVersion >= 5) {
        // The byte array reads its count against what arrives: a count
        // beyond the file's end fails the read instead of reserving memory.
        m_inkBytes.Serialize(ar);
        LoadInk();
    }
}

void CExtDataModel::SaveInk()
{
    if (!m_pInk)
        return;
    // After a failed load the ink object is empty, and saving it would wipe out the original
    // bytes. They are replaced only once the object no longer reports itself unchanged.
    if (m_bInkUnreadable) {
        VARIANT_BOOL dirty = VARIANT_FALSE;
        if (SUCCEEDED(m_pInk->get_Dirty(&dirty)) && dirty == VARIANT_FALSE)
            return;
    }
    VARIANT data;
    ::VariantInit(&data);
    // Anything but a one-dimensional byte array is ignored, and the bytes kept so far remain.
    if (SUCCEEDED(m_pInk->Save(IPF_InkSerializedFormat, IPCM_Default, &data)) && data.vt == (VT_ARRAY | VT_UI1) &&
        data.parray && ::SafeArrayGetDim(data.parray) == 1) {
        LONG lower = 0, upper = -1;
        ::SafeArrayGetLBound(data.parray, 1, &lower);
        ::SafeArrayGetUBound(data.parray, 1, &upper);
        BYTE* bytes = nullptr;
        if (SUCCEEDED(::SafeArrayAccessData(data.parray, reinterpret_cast<void**>(&bytes)))) {
            // Both bounds are inclusive, so 0 to 9 means ten bytes; the starting values 0 and -1
            // mean none.
            const INT_PTR count = upper >= lower ? upper - lower + 1 : 0;
            m_inkBytes.SetSize(count);
            for (INT_PTR i = 0; i < count; ++i)
                m_inkBytes[i] = bytes[i];
            ::SafeArrayUnaccessData(data.parray);
            // The bytes now match the object, so later saves need no special care.
            m_bInkUnreadable = FALSE;
        }
    }
    ::VariantClear(&data);
}

namespace {

// Wraps the bytes in a variant holding a byte array, the form the ink object loads from. The bytes
// are copied, so the caller keeps its own.
HRESULT LoadInkFrom(IInkDisp* pInk, const BYTE* bytes, INT_PTR count)
{
    SAFEARRAY* array = ::SafeArrayCreateVector(VT_UI1, 0, static_cast<ULONG>(count));
    if (!array)
        return E_OUTOFMEMORY;
    // With a count of zero nothing is copied, which lets LoadInk pass a null pointer to empty the
    // object.
    if (count > 0) {
        void* target = nullptr;
        if (FAILED(::SafeArrayAccessData(array, &target))) {
            ::SafeArrayDestroy(array);
            return E_FAIL;
        }
        memcpy(target, bytes, static_cast<size_t>(count));
        ::SafeArrayUnaccessData(array);
    }
    VARIANT data;
    ::VariantInit(&data);
    data.vt = VT_ARRAY | VT_UI1;
    // From here the variant owns the array, and VariantClear destroys it; only the failure path
    // above has to destroy it directly.
    data.parray = array;
    const HRESULT hr = pInk->Load(data);
    ::VariantClear(&data);
    return hr;
}

} // namespace

void CExtDataModel::LoadInk()
{
    if (!m_pInk)
        return;
    m_bInkUnreadable = FAILED(LoadInkFrom(m_pInk, m_inkBytes.GetData(), m_inkBytes.GetSize()));
    // Damaged ink shows as no ink; the bytes stay for the next save.
    if (m_bInkUnreadable)
        LoadInkFrom(m_pInk, nullptr, 0);
}

void CExtDataModel::DrawInk(CDC* pDC)
{
    // The overlay lends only its renderer. The strokes come from this page's own ink object, so a
    // page that is not the current one still draws its own ink.
    CExtDataManager* pManager = dynamic_cast<CExtDataManager*>(GetManager());
    IInkOverlay* pOverlay = pManager ? pManager->GetInkOverlay() : nullptr;
    if (!m_pInk || !pOverlay || !pDC)
        return;
    IInkRenderer* pRenderer = nullptr;
    IInkStrokes* pStrokes = nullptr;
    if (SUCCEEDED(pOverlay->get_Renderer(&pRenderer)) && pRenderer && SUCCEEDED(m_pInk->get_Strokes(&pStrokes)) &&
        pStrokes)
        pRenderer->Draw(reinterpret_cast<LONG_PTR>(pDC->GetSafeHdc()), pStrokes);
    // Each pointer is tested by itself, because the renderer may have been obtained when the
    // strokes were not.
    if (pStrokes)
        pStrokes->Release();
    if (pRenderer)
        pRenderer->Release();
}

CFODataModel* CExtDataModel::Clone()
{
    CFODataModel* pCopy = CFOMultiPageModel::Clone();
    if (CExtDataModel* pPage = dynamic_cast<CExtDataModel*>(pCopy)) {
        pPage->GetBack()->SetBackImage(GetBack()->GetMode(), GetBack()->GetImagePath());
        // The copy gets its own bytes and fills its own ink object from them, so later strokes on
        // one page do not reach the other. Strokes not yet saved into the source's bytes are left
        // behind; AddBoardPage calls SaveInk first for that reason.
        pPage->m_inkBytes.Copy(m_inkBytes);
        pPage->LoadInk();
    }
    return pCopy;
}

CString CExtDataModel::GetTypeBaseName(int nType)
{
    if (const ProgramType* t = FindProgramType(nType))
        return t->baseName;
    return CFOMultiPageModel::GetTypeBaseName(nType);
}

CString CExtDataModel::GetDefaultCaption(int nType)
{
    if (const ProgramType* t = FindProgramType(nType)) {
        if (t->caption)
            return t->caption;
        // The engine's caption of a code it does not know, not the base name
        // this page gives the code.
        return CFOMultiPageModel::GetTypeBaseName(nType);
    }
    return CFOMultiPageModel::GetDefaultCaption(nType);
}

namespace {

// Counts up from the candidate until no shape of the list (children of
// groups included) has it as its name; restarts the walk after each clash.
CString UniqueIn(const CFOTypedShapeObList<CFODrawShape*>& shapes, const CString& base, CString candidate,
                 unsigned& counter)
{
    // With shapes named image and image1 on the page, the base image clashes, then image1 clashes,
    // and image2 is returned. The counter only rises, so no number is tried twice.
    for (bool clash = true; clash;) {
        clash = false;
        for (POSITION pos = shapes.GetHeadPosition(); pos && !clash;) {
            CFODrawShape* pShape = shapes.GetNext(pos);
            if (NameUsed(pShape, candidate)) {
                ++counter;
                candidate.Format(L"%s%u", (LPCWSTR)base, counter);
                clash = true;
            } else if (CFOContainerShape* pGroup = dynamic_cast<CFOContainerShape*>(pShape)) {
                // The counter is shared by reference, so the search inside a group goes on from
                // the number reached outside. A changed result means a clash within the group, and
                // the whole list is walked again because a shape already passed may have the new
                // name.
                const CString inner = UniqueIn(pGroup->GetChildren(), base, candidate, counter);
                if (inner != candidate) {
                    candidate = inner;
                    clash = true;
                }
            }
        }
    }
    return candidate;
}

} // namespace

CString CExtDataModel::MakeUniqueAgainstNames(const CString& strBase) const
{
    unsigned counter = 0;
    return UniqueIn(GetShapes(), strBase, strBase, counter);
}

CString CExtDataModel::MakeUniqueName(int nType)
{
    return MakeUniqueAgainstNames(GetTypeBaseName(nType));
}

// The caption is checked against the names of shapes, not against their captions.
CString CExtDataModel::MakeUniqueCaption(int nType)
{
    return MakeUniqueAgainstNames(GetDefaultCaption(nType));
}

CFODrawShape* CExtDataModel::DoCreateShapeByType(int nType, const RECT& rcDrag, const CString& strPath)
{
    return CreateShapeFromGallery(nType, rcDrag, strPath, CString());
}

CFODrawShape* CExtDataModel::CreateShapeFromGallery(int nType, const RECT& rcDrag, const CString& strPath,
                                                    const CString& strGalleryItem)
{
    return Guarded(L"", L"DoCreateShapeByType", static_cast<CFODrawShape*>(nullptr), [&]() -> CFODrawShape* {
        if (nType == 0)
            return nullptr;
        const ProgramType* pType = FindProgramType(nType);
        // Dynamic text, time and counter are in the table for their names and captions only; from
        // dynamic text upwards the engine creates the shape.
        if (!pType || nType >= QV_TYPE_DYNAMIC_TEXT)
            return CFOMultiPageModel::DoCreateShapeByType(nType, rcDrag, strPath);

        CSkelvinOption& options = CCoreVantor::GetInstance().m_option;
        const bool bPicture = nType == QV_TYPE_IMAGE || nType == QV_TYPE_GALLERY_IMAGE;
        CString path = strPath;
        CString fullPath;
        if (bPicture) {
            // A gallery item takes precedence over the given path. Only the gallery code records
            // it in the options as the picture file.
            if (!strGalleryItem.IsEmpty()) {
                path.Format(L"%s\\%s", (LPCWSTR)options.m_strGallery, (LPCWSTR)strGalleryItem);
                if (nType == QV_TYPE_GALLERY_IMAGE)
                    options.m_strPictureFile = strGalleryItem;
            }
            // The resolved path serves only to measure the picture below; the shape itself is
            // given the unresolved one.
            fullPath = ResolveGalleryPath(path, options.m_strGallery);
        }

        CRect rc(rcDrag);
        rc.NormalizeRect();
        // A click or a very small drag gets a default size. A 640 x 480 picture clicked at (100,
        // 50) covers (100, 50) to (740, 530), and one that cannot be loaded gets 48 x 48.
        if (IsTiny(rc)) {
            const int x = rc.left, y = rc.top;
            if (bPicture) {
                int cx = 48, cy = 48;
                CxImage picture;
                if (LoadImageFile(fullPath, picture)) {
                    cx = (int)picture.GetWidth();
                    cy = (int)picture.GetHeight();
                }
                rc.SetRect(x, y, x + cx, y + cy);
            } else {
                rc.SetRect(x - pType->left, y - pType->up, x + pType->right, y + pType->down);
            }
        }

        CFODrawShape* pShape = nullptr;
        if (bPicture) {
            const CString ext = PictureExtension(path);
            if (ext.CompareNoCase(L"wmf") == 0) {
                CFOWMFShape* pMeta = new CFOWMFShape;
                // This reference, like those in the other branches, passes to the caller with the
                // returned pointer, and the caller must release it.
                pMeta->AddRef();
                pMeta->Create(rc, CString());
                pMeta->LoadFile(path);
                pShape = pMeta;
            } else if (ext.CompareNoCase(L"emf") == 0) {
                CFOEMFShape* pMeta = new CFOEMFShape;
                pMeta->AddRef();
                pMeta->Create(rc, CString());
                pMeta->LoadFile(path);
                pShape = pMeta;
            } else {
                OImageShape* pImage = new OImageShape;
                pImage->AddRef();
                pImage->Create(rc, CString());
                pImage->SetPictureFile(path);
                pShape = pImage;
            }
            // Metafiles and other pictures share the base image; unlike the text below, they are
            // given no caption here.
            if (CFOCompProperties* pRecord = pShape->GetDefaultProperty())
                pRecord->SetName(MakeUniqueAgainstNames(L"image"));
        } else {
            OTextShape* pText = new OTextShape;
            pText->AddRef();
            pText->Create(rc, CString());
            if (CFOCompProperties* pRecord = pText->GetDefaultProperty()) {
                pRecord->SetCaption(MakeUniqueCaption(nType));
                pRecord->SetName(MakeUniqueName(nType));
            }
            pShape = pText;
        }
        pShape->SetOwnerWnd(FOGetActiveView());
        return pShape;
    });
}

BOOL CExtDataModel::DrawPageIcon(CDC* pDC, int left, int top, int right, int bottom)
{
    return DrawItemShape(CRect(left, top, right, bottom), pDC);
}

BOOL CExtDataModel::DrawItemShape(const CRect& rcTarget, CDC* pDC)
{
    return Guarded(L"", L"DrawItemShape", FALSE, [&] {
        const CSize canvas = GetCanvasSize();
        // An empty canvas or target would leave the mapping below without a usable scale.
        if (canvas.cx <= 0 || canvas.cy <= 0 || rcTarget.IsRectEmpty())
            return FALSE;
        HDC screen = pDC ? nullptr : ::GetDC(nullptr);
        HDC target = pDC ? pDC->GetSafeHdc() : screen;
        if (!target)
            return FALSE;
        // The page is drawn straight at the target's size through a mapping,
        // as the view draws at a zoom: a full-size drawing shrunk afterwards
        // cost a canvas-sized bitmap and a halftone pass per thumbnail.
        const int saved = ::SaveDC(target);
        ::IntersectClipRect(target, rcTarget.left, rcTarget.top, rcTarget.right, rcTarget.bottom);
        // The viewport is set in device units, so the corners are converted while the caller's
        // mapping still applies. With a 1920 x 1080 canvas and a target of 192 x 108 device
        // pixels, canvas point (960, 540) lands 96 across and 54 down. The axes scale separately,
        // so the page fills the target even when the proportions differ.
        POINT corners[2] = {{rcTarget.left, rcTarget.top}, {rcTarget.right, rcTarget.bottom}};
        ::LPtoDP(target, corners, 2);
        ::SetMapMode(target, MM_ANISOTROPIC);
        ::SetWindowOrgEx(target, 0, 0, nullptr);
        ::SetWindowExtEx(target, canvas.cx, canvas.cy, nullptr);
        ::SetViewportOrgEx(target, corners[0].x, corners[0].y, nullptr);
        ::SetViewportExtEx(target, corners[1].x - corners[0].x, corners[1].y - corners[0].y, nullptr);
        CDC work;
        work.Attach(target);
        const CRect all(0, 0, canvas.cx, canvas.cy);
        // What no background covers shows black, as a fresh page bitmap did.
        work.FillSolidRect(all, RGB(0, 0, 0));
        // Later layers cover earlier ones, so the ink ends up on top of the shapes.
        DrawBackground(&work, all);
        DrawShapes(&work, all);
        DrawInk(&work);
        // The wrapper would delete the context when destroyed, but it belongs to the caller or the
        // screen, so it must be detached first.
        work.Detach();
        ::RestoreDC(target, saved);
        if (screen)
            ::ReleaseDC(nullptr, screen);
        return TRUE;
    });
}

void CExtDataModel::CreateLineShape(int nType, const POINT* pts, int nCount, BOOL bSizeEnds)
{
    if (!pts || nCount < 2)
        return;
    CFOLineShape* pLine = new CFOLineShape;
    // This reference is held across the guarded block and paired with the Release after it.
    pLine->AddRef();
    Guarded(L"", L"CreateLineShape", [&] {
        pLine->SetPoints(pts, nCount);
        pLine->UpdateRectFromPoints();
        // The names are made before the line joins the page, so it cannot clash with itself.
        if (CFOCompProperties* pRecord = pLine->GetDefaultProperty()) {
            pRecord->SetCaption(MakeUniqueCaption(nType));
            pRecord->SetName(MakeUniqueName(nType));
        }
        if (bSizeEnds)
            pLine->UpdateCursor();
        AttachShape(pLine);
        AddShape(pLine);
    });
    pLine->Release();
    SetModifiedFlag(TRUE);
}
