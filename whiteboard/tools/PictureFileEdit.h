// An edit box for a picture's path with a browse button at its right end
// (drawn in the edit's frame): the button opens the picture dialog with its
// preview, and the chosen path replaces the text.
#pragma once

#include "framework/StdControls.h"
#include "framework/String.h"

class CPictureFileEdit : public CEdit
{
public:
    CPictureFileEdit();

    // The browse button opens the picture dialog with this default
    // extension (may be empty) and filter ("text|pattern|...||").
    void EnableFileBrowseButton(LPCWSTR lpszDefExt, LPCWSTR lpszFilter);
    // The browse button in screen coordinates; empty without one.
    RECT GetBrowseButtonRect() const;

    // What the browse button does.
    virtual void OnBrowse();

    // The name the dialog opens with for an edit text: the text itself,
    // or empty when the text holds no file name (only a folder, or blanks).
    static CString InitialFileName(const CString& text);

protected:
    LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

private:
    enum BrowseMode
    {
        BrowseNone,
        BrowseFile,
    };
    void DrawBrowseButton();

    BrowseMode m_mode;
    CString m_strDefExt;
    CString m_strFilter;
    int m_nButtonWidth;
};
