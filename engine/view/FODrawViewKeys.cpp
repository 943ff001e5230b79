// Keyboard input: the view keeps the framework's default handling and
// routes the rest to its keys part (CFOViewKeys).
#include "engine/view/FODrawView.h"

void CFODrawView::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    if (m_keys.KeyDown(nChar, nRepCnt, nFlags))
        CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CFODrawView::OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    m_keys.ModifierUp(nChar, nRepCnt);
    CWnd::OnKeyUp(nChar, nRepCnt, nFlags);
    m_keys.KeyUp(nChar, nRepCnt, nFlags);
}

void CFODrawView::OnChar(UINT nChar, UINT nRepCnt, UINT nFlags)
{
    CWnd::OnChar(nChar, nRepCnt, nFlags);
    m_keys.Char(nChar, nRepCnt, nFlags);
}
