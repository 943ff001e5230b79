// The swatch of the settings pages: a small static control that shows a
// plain colour or a picture file, drawn over its dialog's own background so
// that the transparent parts of a picture blend into the page.
#pragma once

#include "framework/StdControls.h"
#include "imaging/Image.h"

class CPictureCtrl : public CStatic
{
public:
    CPictureCtrl();
    ~CPictureCtrl() override;

    // Shows the colour (and no longer the picture).
    void SetColor(COLORREF colour);
    // Shows the picture of a file, loaded by its extension; a file that
    // cannot be loaded leaves only the dialog's background.
    void SetImageFile(LPCWSTR path);

    COLORREF GetColor() const { return m_crColor; }
    BOOL IsShowingPicture() const { return m_bShowPicture; }
    BOOL HasPicture() const { return m_image.IsValid(); }
    const CString& GetImageFile() const { return m_strImageFile; }

    void DrawItem(LPDRAWITEMSTRUCT drawItem) override;

protected:
    void PreSubclassWindow() override;
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    DECLARE_MESSAGE_MAP()

private:
    void Redraw();

    COLORREF m_crColor;
    CString m_strImageFile;
    CxImage m_image;
    BOOL m_bShowPicture;
};
