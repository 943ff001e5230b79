// A semi-transparent (216/255) window showing a short text over the
// desktop: a title line on a blue band, then one bulleted, word-wrapped
// paragraph per further line. It grows to fit its text and never shrinks.
// A subclass creates the window where it wants it and sets the text.
#pragma once

#include "framework/Wnd.h"

class CTransWnd : public CWnd
{
public:
    CTransWnd();

    // Lines separated by "\n". The first line is the title only when a line
    // break follows it.
    CString m_strText;
    CString m_strBullet;        // before every line but the title
    COLORREF m_clrTitleText;    // white
    COLORREF m_clrText;         // black
    COLORREF m_clrBackground;   // the system's tool-tip background
    COLORREF m_clrTitleBand;    // pure blue

    // The window's opacity out of 255.
    static const BYTE kAlpha = 216;

protected:
    afx_msg int OnCreate(LPCREATESTRUCT lpCreateStruct);
    afx_msg void OnPaint();
    DECLARE_MESSAGE_MAP()
};
