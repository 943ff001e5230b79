/*
 * Holds one counted reference to a shape and draws its outline during tracking. SetShape does the
 * exchange of references for the constructor and for loading alike. Both draw methods do nothing
 * without a shape or a context, and otherwise record a rectangle on the shape as its last drawn
 * one before they draw.
 */
#include "engine/shapes/FOShapeActor.h"

#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FODrawShape.h"
#include "framework/Archive.h"
#include "framework/DC.h"

IMPLEMENT_SERIAL(CFOShapeActor, CObject, VERSIONABLE_SCHEMA | 3)

namespace {
// The inner frames of the framed outlines: their inset, and the title band
// of the titled one.
const int kFrameInset = 14;
const int kTitleBand = 18;

void FrameRect(CDC* pDC, const CRect& r)
{
    const POINT pts[5] = {{r.left, r.top}, {r.left, r.bottom}, {r.right, r.bottom}, {r.right, r.top}, {r.left, r.top}};
    pDC->Polyline(pts, 5);
}
}

CFOShapeActor::CFOShapeActor(CFODrawShape* pShape) : m_pShape(nullptr)
{
    m_pen.CreatePen(PS_SOLID, 1, RGB(0, 0, 0));
    SetShape(pShape);
}

CFOShapeActor::~CFOShapeActor()
{
    if (m_pShape)
        m_pShape->Release();
    m_pShape = nullptr;
}

void CFOShapeActor::SetShape(CFODrawShape* pShape)
{
    // Without this test, setting the same shape again could release its last reference before
    // AddRef.
    if (pShape == m_pShape)
        return;
    if (m_pShape)
        m_pShape->Release();
    m_pShape = pShape;
    if (m_pShape)
        m_pShape->AddRef();
}

void CFOShapeActor::Serialize(CArchive& ar)
{
    if (ar.IsStoring())
    {
        ar.WriteObject(m_pShape);
        return;
    }
    CFODrawShape* pShape = static_cast<CFODrawShape*>(ar.ReadObject(RUNTIME_CLASS(CFODrawShape)));
    if (pShape)
        pShape->UpdateComp();
    SetShape(pShape);
}

void CFOShapeActor::DrawTrack(CDC* pDC)
{
    if (!m_pShape || !pDC)
        return;
    m_pShape->SetLastDrawRect(m_pShape->GetRect());
    m_pShape->DrawTrackOutline(pDC);
}

void CFOShapeActor::DrawOutline(CDC* pDC)
{
    if (!m_pShape || !pDC)
        return;
    const CRect R = m_pShape->GetTrackBoundRect();
    const int nSaved = pDC->SaveDC();
    pDC->SelectObject(&m_pen);
    pDC->SelectStockObject(HOLLOW_BRUSH);
    // With the black pen this inverts the screen: white turns black, and a second pass turns it
    // white again.
    pDC->SetROP2(R2_NOTXORPEN);
    pDC->SetBkMode(TRANSPARENT);
    m_pShape->SetLastDrawRect(R);

    const CFOCompProperties* pRecord = m_pShape->ReadDefaultProperty();
    // A shape without a record counts as type 0 and gets the plain frame.
    const int nType = pRecord ? pRecord->GetType() : 0;
    if (nType == 0 || nType == 100 || nType == 101 || nType == 102)
    {
        FrameRect(pDC, R);
        // For R (0, 0, 200, 100) the inner frame is (14, 14, 186, 86); type 102 moves its top down
        // to 32.
        CRect inner(R.left + kFrameInset, R.top + kFrameInset, R.right - kFrameInset, R.bottom - kFrameInset);
        if (nType == 102)
            inner.top += kTitleBand;
        if (nType == 101 || nType == 102)
            FrameRect(pDC, inner);
    }
    // Also takes m_pen out of the context, so the pen is free to be deleted with the actor.
    pDC->RestoreDC(nSaved);
}
