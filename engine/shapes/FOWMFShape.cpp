/*
 * Shows a metafile picture inside a port-carrying shape. The shape owns one picture holder, or
 * none; loading from a file and loading from an archive each fill a new holder and swap it in only
 * after success, so a failure leaves the old picture in place. The drawing calls pass the
 * normalized position rectangle down to DrawPicture, which puts a cross where there is no picture.
 */
#include "engine/shapes/FOWMFShape.h"

#include "engine/base/FOBrushCache.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOImageMetaFile.h"
#include "engine/shapes/FOPictureCross.h"
#include "framework/Archive.h"

IMPLEMENT_SERIAL(CFOWMFShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kWMFTypeCode = 33;
}

CFOWMFShape::CFOWMFShape() : m_pHolder(nullptr)
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kWMFTypeCode);
        pRecord->SetNoPen(TRUE);
        pRecord->SetFillFlag(TRUE);
        pRecord->SetFillType(0);
    }
    m_bFill = FALSE;
    m_bShadow = FALSE;
}

CFOWMFShape::CFOWMFShape(const CFOWMFShape& source) : CFODrawPortsShape(source), m_pHolder(nullptr)
{
    if (source.m_pHolder)
    {
        m_pHolder = new CFOImageMetaFile;
        // A null file name makes CopyEnhMetaFileW build the copy in memory, so the two shapes do
        // not share one metafile handle.
        if (HENHMETAFILE hSource = source.m_pHolder->GetEnhMetaFile())
            m_pHolder->SetEnhMetaFile(::CopyEnhMetaFileW(hSource, nullptr));
    }
}

CFOWMFShape::~CFOWMFShape()
{
    delete m_pHolder;
}

CFODrawShape* CFOWMFShape::Copy() const
{
    return new CFOWMFShape(*this);
}

void CFOWMFShape::Create(const RECT& rcPos, CString strCaption)
{
    SetPointCount(4);
    SetCornerPoints(rcPos);
    CFODrawPortsShape::Create(rcPos, strCaption);
    CreatePort(0.5, 0.5);
    UpdateComp();
}

void CFOWMFShape::Serialize(CArchive& ar)
{
    CFODrawPortsShape::Serialize(ar);
    if (ar.IsStoring())
    {
        if (m_pHolder)
        {
            m_pHolder->Serialize(ar);
        }
        else
        {
            // Loading reads a holder record unconditionally, so one has to be written even without
            // a picture, or the data after it would be read from the wrong place.
            CFOImageMetaFile empty;
            empty.Serialize(ar);
        }
        return;
    }
    CFOImageMetaFile* pLoaded = new CFOImageMetaFile;
    try
    {
        pLoaded->Serialize(ar);
    }
    catch (...)
    {
        delete pLoaded;
        throw;
    }
    delete m_pHolder;
    m_pHolder = pLoaded;
}

BOOL CFOWMFShape::LoadFile(LPCTSTR lpszPathName)
{
    CFOImageMetaFile* pLoaded = new CFOImageMetaFile;
    if (!pLoaded->LoadFile(lpszPathName))
    {
        delete pLoaded;
        return FALSE;
    }
    delete m_pHolder;
    m_pHolder = pLoaded;
    // The top left corner stays and only the size changes: a shape at (10, 20) with a 300 by 200
    // picture gets (10, 20, 310, 220).
    FitToRect(GetPictureRect(m_pHolder->GetPixelWidth(), m_pHolder->GetPixelHeight()));
    return TRUE;
}

BOOL CFOWMFShape::GetMetaFileSize(int& cx, int& cy)
{
    // On FALSE cx and cy are left as the caller set them.
    if (!m_pHolder || m_pHolder->IsEmpty())
        return FALSE;
    cx = m_pHolder->GetPixelWidth();
    cy = m_pHolder->GetPixelHeight();
    return TRUE;
}

CRect CFOWMFShape::GetPictureRect(int cx, int cy)
{
    const CRect& rc = GetPositionRect();
    return CRect(rc.left, rc.top, rc.left + cx, rc.top + cy);
}

void CFOWMFShape::DrawShadow(CDC* pDC)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (pRecord && pRecord->GetShadowFillType() >= FO_FILL_FIRST_GRADIENT)
        CFODrawPortsShape::DrawShadow(pDC);
}

void CFOWMFShape::DrawFlat(CDC* pDC)
{
    DrawBody(pDC);
}

void CFOWMFShape::DrawBody(CDC* pDC)
{
    CRect rc = GetPositionRect();
    rc.NormalizeRect();
    DrawPicture(pDC, rc);
}

void CFOWMFShape::DrawPicture(CDC* pDC, const RECT& rc)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pDC || !pRecord)
        return;
    if (!m_pHolder || m_pHolder->IsEmpty())
    {
        FODrawPictureCross(pDC, rc, pRecord->GetPenColor());
        return;
    }
    // The fill has to come before the metafile is played, since the picture is painted over it.
    // The fill type 0 set by the constructor draws no background.
    if (pRecord->GetFillType() >= FO_FILL_FIRST_GRADIENT)
    {
        POINT corners[4] = {{rc.left, rc.top}, {rc.right, rc.top}, {rc.right, rc.bottom}, {rc.left, rc.bottom}};
        FillPolygon(pDC, corners, 4, pRecord->GetFillColor(), pRecord->GetPatternColor(), pRecord->GetFillType());
    }
    m_pHolder->Draw(pDC, rc);
}
