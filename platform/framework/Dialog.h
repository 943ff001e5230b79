// CDialog: a dialog box from a dialog template in the resources (or in
// memory). DoModal runs it with its owner disabled until EndDialog; Create
// makes a modeless one. Its controls move to and from member variables in
// DoDataExchange through UpdateData.
#pragma once

#include "framework/Wnd.h"
#include <functional>

class CDialog : public CWnd
{
    DECLARE_DYNAMIC(CDialog)
public:
    CDialog();
    // Templates by name or id are found through AfxGetResourceHandle().
    explicit CDialog(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    explicit CDialog(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    ~CDialog() override;

    // --- modeless ---
    // pParentWnd NULL: owned by the main window.
    virtual BOOL Create(LPCTSTR lpszTemplateName, CWnd* pParentWnd = NULL);
    virtual BOOL Create(UINT nIDTemplate, CWnd* pParentWnd = NULL);
    virtual BOOL CreateIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd = NULL, void* lpDialogInit = NULL);
    virtual BOOL CreateIndirect(HGLOBAL hDialogTemplate, CWnd* pParentWnd = NULL);

    // --- modal ---
    // The value given to EndDialog; -1 when the dialog could not be made
    // (no such template, OnInitDialog ended it with -1).
    virtual INT_PTR DoModal();
    // Ends a modal dialog (DoModal returns nResult), hides a modeless one.
    void EndDialog(int nResult);

    // Runs the base: UpdateData(FALSE), and ends the dialog with -1 when
    // that fails. TRUE: the system puts the focus on the first control.
    virtual BOOL OnInitDialog();

    void NextDlgCtrl() const;
    void PrevDlgCtrl() const;
    void GotoDlgCtrl(CWnd* pWndCtrl);
    void SetDefID(UINT nID) { ::SendMessageW(m_hWnd, DM_SETDEFID, nID, 0); }
    DWORD GetDefID() const { return static_cast<DWORD>(::SendMessageW(m_hWnd, DM_GETDEFID, 0, 0)); }

    // For tests: called on the dialog's own thread once each modal dialog is
    // shown and its modal loop is idle; it may set controls and post
    // commands (IDOK, IDCANCEL). An empty function removes it.
    static void PASCAL SetModalTestHook(std::function<void(CDialog*)> hook);

    BOOL PreTranslateMessage(MSG* pMsg) override;

protected:
    // UpdateData(TRUE); EndDialog(IDOK) only when the data validated.
    virtual void OnOK();
    virtual void OnCancel();

    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
    // Creates the window from the template, hooked to this object.
    BOOL CreateDlgIndirect(LPCDLGTEMPLATE lpDialogTemplate, CWnd* pParentWnd, HINSTANCE hInst);

    LPCTSTR m_lpszTemplateName; // a MAKEINTRESOURCE id, or m_strTemplateName
    LPCDLGTEMPLATE m_lpDialogTemplate;
    HGLOBAL m_hDialogTemplate;
    CWnd* m_pParentWnd;
    UINT m_nIDHelp;

    DECLARE_MESSAGE_MAP()

private:
    void SetTemplateName(LPCTSTR lpszTemplateName);
    LPCDLGTEMPLATE LoadTemplate(LPCTSTR lpszTemplateName, HINSTANCE* phInst) const;

    CString m_strTemplateName;
    BOOL m_bModalHookPending;
};
