// The text-format bar: font name and size boxes and the bold, italic,
// underline and alignment buttons. It floats near the text being edited;
// the page view handles its buttons' commands, and a font or size chosen in
// its boxes changes the selected text shapes in one undo step.
#pragma once

#include "framework/BCGPToolBar.h"
#include "framework/BCGPToolbarComboBoxButton.h"

class CFontNameButton;
class CFontSizeButton;

class CFormatBar : public CBCGPToolBar
{
    DECLARE_DYNCREATE(CFormatBar)
public:
    CFormatBar();
    ~CFormatBar() override;

    // The bar in a small "Font" window owned by pOwner, whose command
    // routing (the active page view) gets the buttons' commands.
    BOOL CreateFloating(CWnd* pOwner);
    // Puts the font boxes in place of the first two buttons.
    void ResetButtons();
    // Shows the selection's font: the name chosen, the sizes of that font
    // listed and the size shown.
    void SetFontNameSize(const CString& strName, int nSize);
    void ShowAt(POINT at);
    void HideBar();
    CWnd& Host() { return m_wndHost; }

    CBCGPToolbarComboBoxButton* GetFontNameBox() const;
    CBCGPToolbarComboBoxButton* GetFontSizeBox() const;
    int GetCharWidth() const { return m_nCharWidth; }
    int GetCharHeight() const { return m_nCharHeight; }

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

    CWnd m_wndHost;
    CFontNameButton* m_pFontName; // owned by the bar's button list
    CFontSizeButton* m_pFontSize;
    int m_nCharWidth;
    int m_nCharHeight;
};

// The one text-format bar (null until first shown).
CFormatBar* GetFormatBar();
