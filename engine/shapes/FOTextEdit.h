// The edit control a text shape lays over itself while the user types into
// it. It handles the clipboard itself (plain Unicode text only, and nothing
// while the engine's own private format is there), filters typed characters,
// and tells its parent, the editing view, to end editing on Enter or Esc by
// a WM_NOTIFY with code FO_EN_END_EDIT. Shift+Enter breaks the line in a
// multi-line shape.
#pragma once

#include "framework/StdControls.h"
#include "framework/String.h"

class CFODrawShape;

enum
{
    FO_TEXT_EDIT_ID = 2234,
    FO_EN_END_EDIT = 200, // WM_NOTIFY code: Enter or Esc ended the edit
};

class CFOTextEdit : public CEdit
{
    DECLARE_DYNAMIC(CFOTextEdit)
public:
    explicit CFOTextEdit(CFODrawShape* pOwner = nullptr);
    ~CFOTextEdit() override;

    BOOL PreTranslateMessage(MSG* pMsg) override;

    // Active only while the window exists.
    virtual BOOL SetActive(BOOL bActive);
    virtual BOOL IsActive() const { return m_bActive; }
    // The window text as CF_UNICODETEXT; does not empty the clipboard.
    virtual BOOL Copy();
    // Replaces the selection with the clipboard's Unicode text, unless the
    // private format is there too.
    virtual BOOL Paste();
    virtual BOOL Cut();
    virtual BOOL GetEditable() const { return m_bEditable; }
    virtual BOOL IsEditable() const { return m_bEditable != FALSE; }
    virtual BOOL CanPaste();
    // A hook that may refuse pasted text; every text is accepted here.
    virtual BOOL AcceptInsertText(const CString& strText);
    // What a typed character does; TRUE lets the control process it.
    virtual BOOL FilterChar(UINT nChar, UINT nRepCnt, UINT nFlags);

    void SetEditable(BOOL bEditable) { m_bEditable = bEditable; }
    CFODrawShape* GetOwnerShape() const { return m_pOwner; }
    UINT GetPrivateFormat() const { return m_nPrivateFormat; }
    // Re-applies font and text, keeping the selection, and takes the focus.
    BOOL RefreshText();

protected:
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg UINT OnGetDlgCode();
    afx_msg void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags);
    afx_msg void OnSetFocus(CWnd* pOldWnd);
    afx_msg void OnShowWindow(BOOL bShow, UINT nStatus);
    afx_msg void OnLButtonDown(UINT nFlags, CPoint point);
    afx_msg void OnLButtonDblClk(UINT nFlags, CPoint point);
    afx_msg void OnLButtonUp(UINT nFlags, CPoint point);

    // A single and a double click alike: refresh, let the control place the
    // caret, and show a hidden editor again.
    void HandleClick();
    // Tells the parent that Enter or Esc ended the edit.
    void NotifyEndEdit();
    // Replaces the selection with the insert text, not undoably.
    void InsertText(const CString& strText);
    BOOL IsOwnerMultiLine() const;

    CFODrawShape* m_pOwner; // not owned
    BOOL m_bEditable;
    BOOL m_bActive;
    UINT m_nPrivateFormat;
    CString m_strInsert;
    BOOL m_bInserting;
    BOOL m_bRefreshing;

    DECLARE_MESSAGE_MAP()
};
