/*
 * Splits a caption into lines, measures them and works out where they go in a rectangle, then
 * draws them from those stored results. Layout must run before Draw, with the same font selected
 * in the DC for both, since Draw measures nothing itself. Repeated Layout calls with unchanged
 * input return early.
 */
#include "whiteboard/app/CaptionLayout.h"

#include "framework/DC.h"

#include <cstring>

void CCaptionLayout::Layout(CDC* pDC, const CString& caption, const CRect& rc, bool singleLine,
                            bool breakOnEscape, int hAlign, int vAlign)
{
    // Whatever the layout was made from is kept, so that a new caption,
    // alignment, rectangle or font lays it out again even when no one said
    // the layout went stale.
    LOGFONTW font = {};
    ::GetObjectW(::GetCurrentObject(pDC->GetSafeHdc(), OBJ_FONT), sizeof font, &font);
    // The font is compared by its description, not its handle, so a recreated but identical font
    // can keep the layout.
    const bool same = caption == m_strCaption && rc == m_rcUsed && singleLine == m_bSingleLine
                      && breakOnEscape == m_bBreakOnEscape && hAlign == m_nHAlign && vAlign == m_nVAlign
                      && std::memcmp(&font, &m_font, sizeof font) == 0;
    if (!m_bStale && same)
        return;
    m_strCaption = caption;
    m_rcUsed = rc;
    m_bSingleLine = singleLine;
    m_bBreakOnEscape = breakOnEscape;
    m_nHAlign = hAlign;
    m_nVAlign = vAlign;
    m_font = font;
    m_lines.RemoveAll();
    if (singleLine) {
        if (!caption.IsEmpty())
            m_lines.Add(caption);
    } else {
        CString piece;
        for (int i = 0; i < caption.GetLength(); ++i) {
            const wchar_t ch = caption[i];
            // Empty pieces are dropped, so CR LF counts as one break and blank lines vanish:
            // "A\r\n\r\nB" gives just "A" and "B".
            if (ch == L'\r' || ch == L'\n' || (breakOnEscape && ch == 0x1B)) {
                if (!piece.IsEmpty())
                    m_lines.Add(piece);
                piece.Empty();
            } else {
                piece += ch;
            }
        }
        if (!piece.IsEmpty())
            m_lines.Add(piece);
    }

    m_nWidest = 0;
    m_nTotalHeight = 0;
    m_nLineHeight = 0;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        SIZE size = {};
        ::GetTextExtentPoint32W(pDC->GetSafeHdc(), m_lines[i], m_lines[i].GetLength(), &size);
        if (size.cx > m_nWidest)
            m_nWidest = size.cx;
        m_nTotalHeight += size.cy;
        // One height serves all lines because they are measured in the same font; Draw steps down
        // by it.
        m_nLineHeight = size.cy;
    }
    // Only this copy is normalized; m_rcUsed keeps the caller's rectangle so the next comparison
    // can match. Centred example: top 10, bottom 50 and two lines of 16 start at (60 - 32) / 2 =
    // 14. Text taller than the rectangle starts above its top.
    CRect r(rc);
    r.NormalizeRect();
    if (vAlign == 1)
        m_nFirstY = (r.top + r.bottom - m_nTotalHeight) / 2;
    else if (vAlign == 2)
        m_nFirstY = r.bottom - m_nTotalHeight;
    else
        m_nFirstY = r.top;
    if (hAlign == 1) {
        m_nAnchorX = (r.left + r.right) / 2;
        m_nAlign = TA_CENTER;
    } else if (hAlign == 2) {
        m_nAnchorX = r.right;
        m_nAlign = TA_RIGHT;
    } else {
        m_nAnchorX = r.left;
        m_nAlign = TA_LEFT;
    }
    m_bStale = false;
}

void CCaptionLayout::Draw(CDC* pDC) const
{
    HDC hdc = pDC->GetSafeHdc();
    // The alignment decides whether m_nAnchorX is each line's left edge, centre or right edge; the
    // DC's previous setting is restored afterwards.
    const UINT oldAlign = ::SetTextAlign(hdc, m_nAlign);
    int y = m_nFirstY;
    for (INT_PTR i = 0; i < m_lines.GetSize(); ++i) {
        ::TextOutW(hdc, m_nAnchorX, y, m_lines[i], m_lines[i].GetLength());
        y += m_nLineHeight;
    }
    ::SetTextAlign(hdc, oldAlign);
}
