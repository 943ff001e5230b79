/*
 * Draws a push button from its property record, while the outline and the file calls go to the
 * shared control helpers. DrawFlat and DrawBody both end in DrawButtonFace, which reads the style
 * from the record itself. OnDraw passes the shared drawing sequence a callback that adds the
 * pressed frame while m_press reports a press.
 */
#include "engine/controls/FOButtonShape.h"

#include "framework/DC.h"

IMPLEMENT_SERIAL(CFOButtonShape, CFODrawPortsShape, VERSIONABLE_SCHEMA | 3)

namespace {
const int kButtonType = 5;
}

CFOButtonShape::CFOButtonShape()
{
    // Hands the shape a whole new record, so it has to run before the type, fill and alignment are
    // set.
    FOUseRecordDefaults(*this);
    if (CFOCompProperties* pRecord = GetDefaultProperty())
    {
        pRecord->SetType(kButtonType);
        pRecord->SetFillColor(FOControlFace());
        pRecord->SetTextHorzAlign(1);
    }
    m_bLine = FALSE;
    m_bText = TRUE;
}

CFOButtonShape::CFOButtonShape(const CFOButtonShape& source) : CFOPressableShape<CFODrawPortsShape>(source)
{
}

CFOButtonShape::~CFOButtonShape() = default;

BOOL CFOButtonShape::SaveToFile(LPCTSTR lpszPathName)
{
    return FOSaveControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

BOOL CFOButtonShape::LoadFromFile(LPCTSTR lpszPathName)
{
    return FOLoadControlFile<CFODrawPortsShape>(*this, lpszPathName);
}

void CFOButtonShape::Create(const RECT& rcPos, CString strCaption)
{
    FOCreateControlOutline(*this, rcPos, strCaption);
    UpdateComp();
}

CFODrawShape* CFOButtonShape::Copy() const
{
    return new CFOButtonShape(*this);
}

UINT CFOButtonShape::TextFormat(int h, int v, BOOL bMultiLine)
{
    UINT nFormat = bMultiLine ? DT_WORDBREAK : DT_SINGLELINE;
    if (h == 1)
        nFormat |= DT_CENTER;
    else if (h == 2)
        nFormat |= DT_RIGHT;
    // DT_VCENTER and DT_BOTTOM take effect only with DT_SINGLELINE, so v is left out for wrapped
    // text: h 1, v 2 gives single line, centred, bottom, but with bMultiLine just word break and
    // centred.
    if (!bMultiLine)
    {
        if (v == 1)
            nFormat |= DT_VCENTER;
        else if (v == 2)
            nFormat |= DT_BOTTOM;
    }
    return nFormat;
}

void CFOButtonShape::DrawButtonFace(CDC* pDC, const CRect& rc)
{
    CFOCompProperties* pRecord = GetDefaultProperty();
    if (!pRecord)
        return;
    pDC->FillSolidRect(&rc, pRecord->GetFillColor());
    FODrawFlatFrame(pDC, rc);
    CRect rcText(rc);
    DrawText(pDC, pRecord->GetCaption(), &rcText,
             TextFormat(pRecord->GetTextHorzAlign(), pRecord->GetTextVertAlign(), pRecord->IsMultiLine()));
    // Starts on the same rectangle as the black frame and covers it, so that frame stays visible
    // only in the flat style.
    if (!pRecord->IsFlat())
        FODrawRaisedEdge(pDC, rc);
}

void CFOButtonShape::DrawPressedFrame(CDC* pDC, const CRect& rc)
{
    FODrawPressedFrame(pDC, rc);
}

void CFOButtonShape::DrawFlat(CDC* pDC)
{
    DrawButtonFace(pDC, GetRect());
}

void CFOButtonShape::DrawBody(CDC* pDC)
{
    DrawButtonFace(pDC, GetRect());
}

void CFOButtonShape::OnDraw(CDC* pDC)
{
    FODrawControlSequence(*this, pDC, [this](CDC* pDrawDC) {
        if (m_press.IsPressed())
            DrawPressedFrame(pDrawDC, GetRect());
    });
}
