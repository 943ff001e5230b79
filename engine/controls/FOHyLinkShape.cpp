/*
 * Builds a text shape that looks like a link and draws its frames. The constructor puts the look
 * into the default property record, both body painters let the text shape paint first and then add
 * the raised edge, and OnDraw passes the shared drawing sequence a callback that adds the pressed
 * frame while the inherited press state is on.
 */
#include "engine/controls/FOHyLinkShape.h"

#include "framework/DC.h"

// The template base declares no runtime class of its own, so the text shape is named as the parent
// here.
IMPLEMENT_SERIAL(CFOHyLinkShape, CFOStaticShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kHyLinkType = 32;
const int kLinkPoints = 12;
const COLORREF kLinkBlue = RGB(0, 0, 255);
}

CFOHyLinkShape::CFOHyLinkShape()
{
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kHyLinkType);
        pRecord->SetFillColor(FOControlFace());
        pRecord->SetTextHorzAlign(1);
        pRecord->SetTextVertAlign(1);
        pRecord->SetFontSize(kLinkPoints);
        pRecord->SetTextColor(kLinkBlue);
        pRecord->SetMultiLine(FALSE);
    }
    m_bLine = FALSE;
    m_bText = TRUE;
}

CFOHyLinkShape::CFOHyLinkShape(const CFOHyLinkShape& source) : CFOPressableShape<CFOStaticShape>(source)
{
}

CFOHyLinkShape::~CFOHyLinkShape() = default;

BOOL CFOHyLinkShape::SaveToFile(LPCTSTR lpszPathName)
{
    return FOSaveControlFile<CFOStaticShape>(*this, lpszPathName);
}

BOOL CFOHyLinkShape::LoadFromFile(LPCTSTR lpszPathName)
{
    return FOLoadControlFile<CFOStaticShape>(*this, lpszPathName);
}

CFODrawShape* CFOHyLinkShape::Copy() const
{
    return new CFOHyLinkShape(*this);
}

void CFOHyLinkShape::DrawPressedFrame(CDC* pDC, const CRect& rc)
{
    FODrawPressedFrame(pDC, rc);
}

void CFOHyLinkShape::DrawRaisedFrame(CDC* pDC, const CRect& rc)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    // The record's style decides, not the calling painter, so DrawFlat also gets the edge when the
    // record isn't flat.
    if (pRecord && !pRecord->IsFlat())
        FODrawRaisedEdge(pDC, rc);
}

void CFOHyLinkShape::DrawFlat(CDC* pDC)
{
    CFOStaticShape::DrawBody(pDC);
    DrawRaisedFrame(pDC, GetRect());
}

void CFOHyLinkShape::DrawBody(CDC* pDC)
{
    CFOStaticShape::DrawBody(pDC);
    DrawRaisedFrame(pDC, GetRect());
}

void CFOHyLinkShape::OnDraw(CDC* pDC)
{
    FODrawControlSequence(*this, pDC, [this](CDC* pDrawDC) {
        if (m_press.IsPressed())
            DrawPressedFrame(pDrawDC, GetRect());
    });
}
