// The dialog base with skins: chosen controls, or every control of a kind,
// get their own text colour, background colour and font, and coloured
// rectangles can be painted behind controls or over the whole dialog. Also
// offers three bold variants of the dialog's font for titles.
#pragma once

#include "framework/Dialog.h"
#include "framework/GdiObjects.h"

#include <map>
#include <memory>
#include <vector>

// Keys of SetControlSkin besides control identifiers.
enum SkinKey
{
    SkinAllControls = 0,
    SkinButtons = 21,  // class "Button"
    SkinStatics = 22,  // class "Static"
    SkinEdits = 23,    // "Edit", "ComboBox", "ListBox" (or no class name)
    SkinOthers = 24,   // any other class
};

// A colour of a skin that is left as the dialog would paint it.
const COLORREF kSkinNoColor = 0xFFFFFFFF;

struct SkinControlStyle
{
    COLORREF clrBackground;
    COLORREF clrText;
    CFont* pFont; // not owned
};

struct SkinBackgroundFill
{
    int nID; // 0: the whole client area
    COLORREF clr;
};

// The skin state of one dialog.
class CSkinDialogBase
{
public:
    explicit CSkinDialogBase(CDialog* owner) : m_pOwner(owner) {}
    CSkinDialogBase(const CSkinDialogBase&) = delete;
    CSkinDialogBase& operator=(const CSkinDialogBase&) = delete;

    // Makes the three bold fonts from the font the dialog uses now.
    void CreateFonts();

    // Stores the style of a control identifier or a SkinKey, replacing an
    // earlier one. A font is given at once to the controls the key names.
    void SetControlSkin(int key, COLORREF clrBackground, CFont* font, COLORREF clrText);

    // Paints the control's rectangle (identifier 0: the whole client area)
    // in the colour whenever the background is erased, in the order added.
    void AddBackgroundFill(int controlId, COLORREF clr);

    CFont m_fontLabel; // the dialog font in bold
    CFont m_fontText;  // bold, 1.15 times as high
    CFont m_fontTitle; // bold, 1.3 times the text font's height

protected:
    // The erase and colour handlers of the dialog call these with what the
    // framework's handling gave.
    BOOL EraseBackground(CDC* pDC, BOOL frameworkResult);
    HBRUSH ControlColor(CDC* pDC, CWnd* pWnd, HBRUSH frameworkBrush);

private:
    const SkinControlStyle* FindStyle(HWND control) const;

    CDialog* m_pOwner;
    std::vector<SkinBackgroundFill> m_fills;
    std::map<int, SkinControlStyle> m_styles;
    std::map<COLORREF, std::unique_ptr<CBrush>> m_brushes;
};

class CSkinDialog : public CDialog, public CSkinDialogBase
{
    DECLARE_DYNAMIC(CSkinDialog)
public:
    explicit CSkinDialog(UINT templateId, CWnd* parent = nullptr);

    // The framework's initialisation, then the bold fonts: derived dialogs
    // call it before they use the fonts.
    BOOL OnInitDialog() override;

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    DECLARE_MESSAGE_MAP()
};
