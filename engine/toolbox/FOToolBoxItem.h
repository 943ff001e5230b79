// One template of the tool box: a caption and a prompt for the user, a shape
// type code, an icon and the composite whose members the item places on a
// page. Items live in a tool-box page, which stores them in its file; the
// page window lays them out and draws them through the operations below.
#pragma once

#include "engine/base/FOImageIcon.h"
#include "framework/GdiObjects.h"
#include "framework/Geometry.h"
#include "framework/Object.h"
#include "framework/String.h"

class CArchive;
class CDC;
class CWnd;
class CFOCompositeShape;

// The three looks of the page window's items.
enum
{
    FO_TOOLBOX_ICONS_NAMES = 1000,
    FO_TOOLBOX_NAMES_ONLY = 1001,
    FO_TOOLBOX_ICONS_DETAILS = 1002,
};

// The largest icon an item draws: the icons of icon files and the icon
// editor are no larger, and a stored icon beyond it is damage.
constexpr LONG FO_MAX_TOOLBOX_ICON_SIDE = 256;

class CFOToolBoxItem : public CObject
{
    DECLARE_SERIAL(CFOToolBoxItem)
public:
    CFOToolBoxItem();
    ~CFOToolBoxItem() override;

    // The file record (tool-box files, the clipboard). A load that meets an
    // icon record not in BMP file form, or an icon larger than
    // FO_MAX_TOOLBOX_ICON_SIDE, fails with an archive exception.
    void Serialize(CArchive& ar) override;
    // The drag record: template members first, no icon.
    virtual void SerializeData(CArchive& ar);
    virtual void CreateIconBitmaps(CWnd* pOwner);
    // Forgets the icon bitmaps and takes the owner whose screen the next
    // CreateIconBitmaps draws for: a window showing many items makes them
    // only for the items it draws.
    void DropIconBitmaps(CWnd* pOwner);
    virtual void DrawIconsNames(CDC* pDC);
    virtual void DrawIconsNamesSelected(CDC* pDC);
    virtual void DrawDetails(CDC* pDC);
    virtual void DrawDetailsSelected(CDC* pDC);
    virtual void DrawNameOnly(CDC* pDC);
    virtual void DrawNameOnlySelected(CDC* pDC);
    // Dispatch by view mode; any other mode draws nothing.
    virtual void Draw(CDC* pDC);
    virtual void DrawSelected(CDC* pDC);
    // The icon in the icon editor; TRUE when it was changed.
    virtual BOOL EditIcon();

    BOOL LoadIconResource(UINT nIconId, COLORREF crBackground);
    BOOL LoadIconFile(const CString& strPath, COLORREF crBackground);
    CString GetCaption() const { return m_strCaption; }
    CString GetPrompt() const { return m_strPrompt; }
    // The extent of "X" in the DC's font, 8 added to its height.
    CSize GetCharSize(CDC* pDC) const;
    CFOCompositeShape* GetTemplate() const { return m_pTemplate; }
    CFOImageIcon& GetIcon() { return m_icon; }
    CBitmap* GetIconBitmap() const { return m_pIconBitmap; }
    CBitmap& GetIconMask() { return m_mask; }

    // Draws the bitmap with every pixel of the mask's 0 bits left as it was.
    static void DrawTransparent(CDC* pDC, CBitmap* pBitmap, CBitmap* pMask, int x, int y, int cx, int cy);
    // A one-bit mask, 1 where the bitmap differs from its top-left pixel.
    static void MakeMask(CBitmap* pBitmap, CBitmap& mask);

    // The stored caption-and-prompt string, and its reading. A caption that
    // holds "$" is written in an escaped form that keeps it whole.
    static CString JoinCaptionPrompt(const CString& strCaption, const CString& strPrompt);
    static void SplitCaptionPrompt(const CString& strStored, CString& strCaption, CString& strPrompt);

    CFOImageIcon m_icon;
    CString m_strCaption;
    int m_nType;
    CString m_strDescription;
    COLORREF m_crIconBack;
    CRect m_rcItem;
    BOOL m_bSelected;
    CString m_strPrompt;
    int m_nIconWidth;
    int m_nIconHeight;
    int m_nViewMode;

protected:
    void TakeIconSize();

    CFOCompositeShape* m_pTemplate; // owned
    CBitmap* m_pIconBitmap;         // owned
    CBitmap m_mask;
    CWnd* m_pOwner;                 // not owned
};
