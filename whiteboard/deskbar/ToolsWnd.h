// The desk bar's hot-key pane: switches the program's global toggle hot keys
// on and off and takes new key combinations typed into its edit boxes. Every
// change goes at once into the options' hot-key table and to the system.
#pragma once

#include "foundation/DlgItemResizer.h"
#include "framework/Dialog.h"

#include <map>

class CHotKey;

class CToolsWnd : public CDialog
{
    DECLARE_DYNAMIC(CToolsWnd)
public:
    explicit CToolsWnd(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The hot-key id of an edit box, -1 for any other window.
    int HotKeyOfEdit(HWND hEdit) const;

    int m_nEnabled[9];

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    // Builds the key pressed now from the keyboard's state and the message.
    static CHotKey KeyFromMessage(const MSG& msg);
    void EnableEdits();
    void ApplyKey(int nHotKeyId, CHotKey& key, HWND hEdit);

    afx_msg void OnCheck(UINT nID);
    afx_msg void OnDrawingKeys();
    afx_msg void OnToolBox();
    afx_msg void OnShapes();
    afx_msg void OnSize(UINT nType, int cx, int cy);
    afx_msg BOOL OnEraseBkgnd(CDC* pDC);
    afx_msg void OnPaint();
    afx_msg LRESULT OnHelp(WPARAM wParam, LPARAM lParam);
    DECLARE_MESSAGE_MAP()

private:
    std::map<int, int> m_editToHotKey; // edit box id -> hot-key id
    CDlgItemResizer m_resizer;
};
