/*
 * Draws a picture stretched over the shape's rectangle, leaving one colour out when the shape is
 * transparent. SetPicture and LoadImageFile build a new image and hand it to AdoptPicture, which
 * puts it in the shared image list and resizes the shape; Serialize adds a loaded picture to that
 * list without resizing. Transparent drawing works from two bitmaps that BuildCaches derives from
 * the picture and the transparent colour. DrawPicture reuses them without comparing them to
 * either, so code that changes the picture or the colour must call DropCaches.
 */
#include "engine/shapes/FOImageShape.h"

#include "engine/base/DiagramGlobals.h"
#include "engine/base/FOFailureLog.h"
#include "foundation/Guarded.h"
#include "engine/base/FOImageData.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOPictureCross.h"
#include "framework/Archive.h"
#include "framework/DC.h"
#include "imaging/Image.h"

IMPLEMENT_SERIAL(CFOImageShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kImageTypeCode = 22;
const wchar_t kClass[] = L"CFOImageShape";

// A memory DC with a bitmap selected, given back on destruction.
class SelectedBitmap
{
public:
    SelectedBitmap(CDC& dc, CBitmap& bitmap) : m_dc(dc), m_pOld(dc.SelectObject(&bitmap)) {}
    ~SelectedBitmap() { m_dc.SelectObject(m_pOld); }
    SelectedBitmap(const SelectedBitmap&) = delete;
    SelectedBitmap& operator=(const SelectedBitmap&) = delete;

private:
    CDC& m_dc;
    CBitmap* m_pOld;
};
}

// The caches start null because DropCaches deletes whatever these pointers hold.
CFOImageShape::CFOImageShape()
    : m_bTransparent(FALSE), m_crTransparent(FOGetGlobals().clrBtnFace), m_pMask(nullptr), m_pMasked(nullptr)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kImageTypeCode);
        pRecord->SetNoPen(TRUE);
        pRecord->SetFillFlag(TRUE);
        pRecord->SetFillType(0);
    }
    m_bFill = FALSE;
    m_bText = TRUE;
    ApplyDefaultStyle();
}

// Copies share the picture but not the caches: each shape deletes its own mask bitmaps, so copying
// those pointers would have them deleted twice.
CFOImageShape::CFOImageShape(const CFOImageShape& source)
    : CFODrawPortsShape(source), m_pPicture(source.m_pPicture), m_bTransparent(source.m_bTransparent),
      m_crTransparent(source.m_crTransparent), m_pMask(nullptr), m_pMasked(nullptr)
{
}

CFOImageShape& CFOImageShape::operator=(const CFOImageShape& source)
{
    if (this != &source)
    {
        CopyFrom(source);
        m_pPicture = source.m_pPicture;
        m_bTransparent = source.m_bTransparent;
        m_crTransparent = source.m_crTransparent;
        // The caches still show the picture and colour held before the assignment.
        DropCaches();
    }
    return *this;
}

CFOImageShape::~CFOImageShape()
{
    DropCaches();
}

CFODrawShape* CFOImageShape::Copy() const
{
    return new CFOImageShape(*this);
}

void CFOImageShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(4);
    SetCornerPoints(rcPos);
    CFODrawPortsShape::Create(rcPos, strCaption);
    CreatePort(0.5, 0.5);
    UpdateComp();
}

// May be called at any time, since deleting null does nothing. Nulling both pointers makes
// HasMaskCache false, which is what sends the next transparent drawing to BuildCaches.
void CFOImageShape::DropCaches()
{
    delete m_pMask;
    m_pMask = nullptr;
    delete m_pMasked;
    m_pMasked = nullptr;
}

void CFOImageShape::SetTransparentColor(COLORREF cr)
{
    // The mask marks the pixels of the old colour, so it cannot outlive a colour change.
    DropCaches();
    m_crTransparent = cr;
}

void CFOImageShape::SetTransparent(BOOL bTransparent)
{
    DropCaches();
    m_bTransparent = bTransparent;
}

void CFOImageShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    FOGetImageData().RemoveUnused();
    if (ar.IsStoring())
    {
        if (m_pPicture)
        {
            m_pPicture->Serialize(ar);
        }
        else
        {
            // An empty picture record is still written, because loading reads a picture record
            // unconditionally before the two DWORDs.
            CFODrawImage none;
            none.Serialize(ar);
        }
        ar << static_cast<DWORD>(m_bTransparent ? 1 : 0) << static_cast<DWORD>(m_crTransparent);
        return;
    }
    CFODrawImagePtr pLoaded = new CFODrawImage;
    pLoaded->Serialize(ar);
    DWORD nTransparent = 0, nColor = 0;
    ar >> nTransparent >> nColor;
    m_bTransparent = nTransparent != 0;
    m_crTransparent = nColor;
    // A stored picture without an image, identifier or name is the empty
    // form: no picture. One with an identifier or a name keeps them even
    // when its image cannot be read, so that storing it again loses neither.
    m_pPicture = nullptr;
    // AddImage may return an equal picture that is already listed, so its result is kept rather
    // than pLoaded.
    if (pLoaded->GetImage().HasBits() || pLoaded->GetId() != 0 || !pLoaded->GetName().IsEmpty())
        m_pPicture = FOGetImageData().AddImage(pLoaded);
    DropCaches();
}

// The size is read from the listed picture, not from pImage, as the list may answer with another
// object. Call it only with an image that was made successfully: it replaces the current picture
// at once.
void CFOImageShape::AdoptPicture(CFODrawImage* pImage)
{
    m_pPicture = FOGetImageData().AddImage(pImage);
    const CFOImageIcon& image = m_pPicture->GetImage();
    FitToRect(GetPictureRect(image.GetWidth(), image.GetHeight()));
}

BOOL CFOImageShape::SetPicture(CBitmap* pBitmap, COLORREF)
{
    return Guarded(kClass, L"SetPicture", FALSE, [&]() -> BOOL {
        CFODrawImagePtr pImage = new CFODrawImage;
        CDC memDC;
        // A DC made from null is compatible with the screen. The shape's picture is touched only
        // after both steps succeed, which is how a failure keeps the previous one.
        const BOOL bMade = memDC.CreateCompatibleDC(nullptr) && pImage->GetImage().CreateFromBitmap(&memDC, pBitmap);
        if (bMade)
        {
            pImage->SetName(CString());
            AdoptPicture(pImage);
        }
        DropCaches();
        return bMade;
    });
}

// For "plan.tar.gz" the last dot is at index 8, so the result is "gz". A path that ends in a dot
// gives an empty string, like one without a dot.
CString CFOImageShape::GetFileExtension(const CString& strPath)
{
    const int nDot = strPath.ReverseFind(L'.');
    return nDot < 0 ? CString() : strPath.Mid(nDot + 1);
}

BOOL CFOImageShape::LoadImageFile(LPCTSTR lpszPathName, COLORREF)
{
    return Guarded(kClass, L"LoadImageFile", FALSE, [&]() -> BOOL {
        CxImage picture;
        const CString strPath(lpszPathName);
        // The extension alone chooses the decoder; the file's content is not consulted for it.
        if (!picture.Load(strPath, CxImage::GetTypeIdFromName(GetFileExtension(strPath))))
        {
            // Undecodable pictures, and those of no pixels, are failures.
            FOLogFailure(kClass, L"LoadImageFile", picture.GetLastError().c_str());
            DropCaches();
            return FALSE;
        }
        const int cx = static_cast<int>(picture.GetWidth()), cy = static_cast<int>(picture.GetHeight());
        const BOOL bKeyed = picture.HasTransparency();

        // The picture's own rows go straight into the engine's image, laid
        // over the key colour where they are transparent: no bitmap of the
        // screen's and no drawing pass between (a large picture would
        // otherwise be held three times over).
        CFODrawImagePtr pImage = new CFODrawImage;
        const BOOL bMade = pImage->GetImage().CreateFromPixels(picture.GetBits(), cx, cy, bKeyed,
                                                               bKeyed ? FO_IMAGE_KEY_COLOR : RGB(255, 255, 255));
        // Frees the decoded pixels before the shape adopts its own copy. The size and the
        // transparency were read earlier because they are not available from the picture after
        // this.
        picture.Destroy();
        if (bMade)
        {
            if (bKeyed)
            {
                // Reached only once the image is made, so a failed load leaves the transparency
                // settings alone. A picture without transparency leaves them alone too.
                SetTransparent(TRUE);
                SetTransparentColor(FO_IMAGE_KEY_COLOR);
            }
            pImage->SetName(strPath);
            AdoptPicture(pImage);
        }
        DropCaches();
        return bMade;
    });
}

// With the position's top-left corner at (10, 20), a 64 x 48 picture gives (10, 20, 74, 68).
CRect CFOImageShape::GetPictureRect(int cx, int cy)
{
    CRect rc = GetPositionRect();
    rc.NormalizeRect();
    return CRect(rc.left, rc.top, rc.left + cx, rc.top + cy);
}

void CFOImageShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFOImageShape::DrawBody(CDC* pDC)
{
    CRect rc = GetPositionRect();
    rc.NormalizeRect();
    DrawPicture(pDC, rc);
}

// The mask (1 where a pixel has the transparent colour) and the picture
// with those pixels black, both at the picture's size.
BOOL CFOImageShape::BuildCaches(CDC* pDC)
{
    // Needs a picture with bits, which DrawPicture checks before calling. Old caches go first, so
    // each early return leaves none behind.
    DropCaches();
    const CFOImageIcon& image = m_pPicture->GetImage();
    const int cx = image.GetWidth(), cy = image.GetHeight();
    CDC pictureDC, maskDC, maskedDC;
    if (!pictureDC.CreateCompatibleDC(pDC) || !maskDC.CreateCompatibleDC(pDC) || !maskedDC.CreateCompatibleDC(pDC))
        return FALSE;
    CBitmap picture, mask, masked;
    if (!picture.Attach(::CreateDIBitmap(pDC->m_hDC, image.GetHeader(), CBM_INIT, image.GetBits(), image.GetInfo(),
                                         DIB_RGB_COLORS)) ||
        !mask.CreateBitmap(cx, cy, 1, 1, nullptr) || !masked.CreateCompatibleBitmap(pDC, cx, cy))
        return FALSE;
    {
        // The inner block puts the old bitmaps back before the new ones are read below and deleted
        // at the end; GDI expects a bitmap not to be selected in a DC for either.
        SelectedBitmap selPicture(pictureDC, picture);
        SelectedBitmap selMask(maskDC, mask);
        SelectedBitmap selMasked(maskedDC, masked);
        // A blit from colour to monochrome sets a bit to 1 where the source pixel equals the
        // source DC's background colour and to 0 elsewhere, so this colour decides what the mask
        // marks.
        pictureDC.SetBkColor(m_crTransparent);
        maskDC.BitBlt(0, 0, cx, cy, &pictureDC, 0, 0, SRCCOPY);
        // Going back to colour, 0 bits become the DC's default black text colour and 1 bits its
        // default white background. Inverted, that is black on transparent pixels and white on the
        // others, so the AND that follows blackens the former and keeps the picture in the latter.
        maskedDC.BitBlt(0, 0, cx, cy, &maskDC, 0, 0, NOTSRCCOPY);
        maskedDC.BitBlt(0, 0, cx, cy, &pictureDC, 0, 0, SRCAND);
    }
    m_pMask = new CFOBitmap;
    m_pMasked = new CFOBitmap;
    if (!m_pMask->CreateFromBitmap(nullptr, &mask) || !m_pMasked->CreateFromBitmap(nullptr, &masked))
    {
        // Dropping both avoids keeping one filled and one unfilled bitmap, which HasMaskCache
        // would report as ready.
        DropCaches();
        return FALSE;
    }
    return TRUE;
}

void CFOImageShape::DrawPicture(CDC* pDC, const RECT& rc)
{
    if (!pDC || !pDC->m_hDC)
        return;
    if (!m_pPicture || !m_pPicture->GetImage().HasBits())
    {
        // The cross takes the shape's pen colour, or black when there is no property record.
        CFOCompProperties* pRecord = GetDefaultProperty();
        FODrawPictureCross(pDC, rc, pRecord ? pRecord->GetPenColor() : RGB(0, 0, 0));
        return;
    }
    CFOImageIcon& image = m_pPicture->GetImage();
    const int cx = image.GetWidth(), cy = image.GetHeight();
    const int w = rc.right - rc.left, h = rc.bottom - rc.top;
    CPalette* pOldPalette = nullptr;
    if (CPalette* pPalette = image.GetPalette())
    {
        // The picture's palette must be realized before drawing; the caller's palette is selected
        // again at the end.
        pOldPalette = pDC->SelectPalette(pPalette, FALSE);
        pDC->RealizePalette();
    }
    if (!m_bTransparent)
    {
        image.Draw(pDC, rc.left, rc.top, w, h, 0, 0, cx, cy, SRCCOPY);
    }
    else if (HasMaskCache() || BuildCaches(pDC))
    {
        const COLORREF crOldBk = pDC->SetBkColor(m_crTransparent);
        // White mask pixels keep the background and black ones clear it; the OR then adds the
        // picture. Over a background of RGB(200, 200, 200), a transparent pixel stays 200 through
        // AND 255 and OR 0, while an opaque RGB(10, 20, 30) is first cleared to 0 and then set.
        // Swapping the two draws would spoil the result.
        m_pMask->Draw(pDC, rc.left, rc.top, w, h, 0, 0, cx, cy, SRCAND);
        m_pMasked->Draw(pDC, rc.left, rc.top, w, h, 0, 0, cx, cy, SRCPAINT);
        pDC->SetBkColor(crOldBk);
    }
    if (pOldPalette)
        pDC->SelectPalette(pOldPalette, FALSE);
}
