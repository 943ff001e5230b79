/*
 * Drives a pane where each row ties one global hot key to a check box and an edit box. A check box
 * command that reaches OnCheck copies the box into the stored key and registers or unregisters it.
 * A key pressed in an edit box is caught in PreTranslateMessage before the box sees it, built by
 * KeyFromMessage and stored by ApplyKey. Both paths unregister the id before they change the
 * stored key.
 */
#include "whiteboard/deskbar/ToolsWnd.h"

#include "foundation/Guarded.h"
#include "foundation/HotKey.h"
#include "foundation/UiLanguage.h"
#include "framework/DC.h"
#include "framework/DataExchange.h"
#include "whiteboard/app/CoreVantor.h"
#include "whiteboard/deskbar/DeskBarHelp.h"
#include "whiteboard/deskbar/PaneLook.h"
#include "whiteboard/res/DeskBarRes.h"
#include "whiteboard/res/FrameRes.h"

namespace {

// The rows: hot-key id, check box, edit box.
struct HotKeyRow
{
    int nHotKeyId;
    int nCheckId;
    int nEditId;
};

// The hot-key id also indexes m_nEnabled, so it must stay below 9. No row has id 2, and that slot
// keeps its initial zero.
const HotKeyRow kRows[] = {
    {0, IDC_HK_MASTER_CHECK, IDC_HK_MASTER_EDIT},       {1, IDC_HK_DRAWING_CHECK, IDC_HK_DRAWING_EDIT},
    {3, IDC_HK_MUSIC_CHECK, IDC_HK_MUSIC_EDIT},         {4, IDC_HK_SPOTLIGHT_CHECK, IDC_HK_SPOTLIGHT_EDIT},
    {5, IDC_HK_CURTAIN_CHECK, IDC_HK_CURTAIN_EDIT},     {6, IDC_HK_ZOOM_CHECK, IDC_HK_ZOOM_EDIT},
    {7, IDC_HK_MAGNIFIER_CHECK, IDC_HK_MAGNIFIER_EDIT}, {8, IDC_HK_WHITEBOARD_CHECK, IDC_HK_WHITEBOARD_EDIT},
};

const int kHelpTopic = 4011;

BOOL IsModifierKey(WPARAM vk)
{
    return vk == VK_SHIFT || vk == VK_CONTROL || vk == VK_MENU || vk == VK_LWIN || vk == VK_RWIN;
}

} // namespace

IMPLEMENT_DYNAMIC(CToolsWnd, CDialog)

BEGIN_MESSAGE_MAP(CToolsWnd, CDialog)
    ON_COMMAND_RANGE(IDC_HK_MASTER_CHECK, IDC_HK_MUSIC_CHECK, &CToolsWnd::OnCheck)
    ON_BN_CLICKED(IDC_HK_DRAWING_KEYS, &CToolsWnd::OnDrawingKeys)
    ON_BN_CLICKED(IDC_HK_TOOL_BOX, &CToolsWnd::OnToolBox)
    ON_BN_CLICKED(IDC_HK_SHAPES, &CToolsWnd::OnShapes)
    ON_WM_SIZE()
    ON_WM_ERASEBKGND()
    ON_WM_PAINT()
    ON_MESSAGE(WM_HELP, &CToolsWnd::OnHelp)
END_MESSAGE_MAP()

CToolsWnd::CToolsWnd(CWnd* pParent) : CDialog(IDD_HOTKEY_PANE, pParent), m_nEnabled{}
{
    for (const HotKeyRow& row : kRows)
        m_editToHotKey[row.nEditId] = row.nHotKeyId;
}

int CToolsWnd::HotKeyOfEdit(HWND hEdit) const
{
    // Control ids are unique only among the children of one parent, so an equal id in another
    // window must not match.
    if (hEdit == nullptr || ::GetParent(hEdit) != m_hWnd)
        return -1;
    const auto it = m_editToHotKey.find(::GetDlgCtrlID(hEdit));
    return it != m_editToHotKey.end() ? it->second : -1;
}

void CToolsWnd::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    for (const HotKeyRow& row : kRows)
        DDX_Check(pDX, row.nCheckId, m_nEnabled[row.nHotKeyId]);
}

BOOL CToolsWnd::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_HOTKEY_PANE);
    CSkelvinOption& option = CCoreVantor::GetInstance().m_option;
    for (const HotKeyRow& row : kRows) {
        if (CHotKey* key = option.GetHotKey(row.nHotKeyId)) {
            SetDlgItemText(row.nEditId, key->GetDisplayText());
            m_nEnabled[row.nHotKeyId] = key->m_nEnabled ? 1 : 0;
        }
    }
    m_resizer.Add(GetDlgItem(IDC_PANE_HEADER), AnchorLeft | AnchorRight | AnchorTop);
    // The flags were filled after the base class's initialization, so the check boxes have to be
    // set from them here.
    UpdateData(FALSE);
    EnableEdits();
    return TRUE;
}

void CToolsWnd::EnableEdits()
{
    for (const HotKeyRow& row : kRows) {
        if (CWnd* pEdit = GetDlgItem(row.nEditId))
            pEdit->EnableWindow(m_nEnabled[row.nHotKeyId] ? TRUE : FALSE);
    }
}

void CToolsWnd::OnCheck(UINT nID)
{
    UpdateData(TRUE);
    EnableEdits();
    for (const HotKeyRow& row : kRows) {
        if (row.nCheckId != static_cast<int>(nID))
            continue;
        if (CHotKey* key = CCoreVantor::GetInstance().m_option.GetHotKey(row.nHotKeyId)) {
            // Released in both cases: switching off ends here, and switching on registers the id
            // afresh.
            CHotKey::Unregister(row.nHotKeyId);
            key->m_nEnabled = m_nEnabled[row.nHotKeyId];
            if (key->m_nEnabled)
                key->Register(row.nHotKeyId);
        }
    }
}

CHotKey CToolsWnd::KeyFromMessage(const MSG& msg)
{
    CHotKey key;
    const int win = (::GetKeyState(VK_LWIN) < 0 || ::GetKeyState(VK_RWIN) < 0) ? 1 : 0;
    // GetKeyState returns a negative value while a key is down. Bit 24 of lParam marks an extended
    // key, which tells the arrow keys from those on the numeric pad.
    key.Set(::GetKeyState(VK_CONTROL) < 0 ? 1 : 0, ::GetKeyState(VK_SHIFT) < 0 ? 1 : 0,
            ::GetKeyState(VK_MENU) < 0 ? 1 : 0, 1, static_cast<int>(msg.wParam), win,
            (msg.lParam & 0x01000000) ? 1 : 0);
    return key;
}

void CToolsWnd::ApplyKey(int nHotKeyId, CHotKey& key, HWND hEdit)
{
    key.Validate();
    if (CHotKey* stored = CCoreVantor::GetInstance().m_option.GetHotKey(nHotKeyId)) {
        // The old combination is given up before the record is overwritten, so the id is free when
        // the new one is registered.
        CHotKey::Unregister(nHotKeyId);
        *stored = key;
        stored->m_nRegistered = 1;
        if (stored->m_nEnabled)
            stored->Register(nHotKeyId);
        key.m_nRegistered = stored->m_nRegistered;
    }
    ::SetWindowTextW(hEdit, key.GetDisplayText());
}

BOOL CToolsWnd::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape would otherwise act as the dialog's OK and Cancel, so alone or with Ctrl or
    // Shift they can't become hot keys.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_RETURN))
        return TRUE;
    // Modifiers alone pass on, and the combination is taken when another key arrives. For
    // Ctrl+Shift+K the first two presses go to the base class, and K stores all three because the
    // held keys are read from the keyboard state. Alt combinations come as WM_SYSKEYDOWN.
    if ((pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) || IsModifierKey(pMsg->wParam))
        return CDialog::PreTranslateMessage(pMsg);
    const int nHotKeyId = HotKeyOfEdit(pMsg->hwnd);
    if (nHotKeyId < 0)
        return CDialog::PreTranslateMessage(pMsg);
    CHotKey key = KeyFromMessage(*pMsg);
    ApplyKey(nHotKeyId, key, pMsg->hwnd);
    // Ends the message before it is translated, so no character lands in the edit box.
    return TRUE;
}

void CToolsWnd::OnDrawingKeys()
{
    POINT pt;
    ::GetCursorPos(&pt);
    CCoreVantor& services = CCoreVantor::GetInstance();
    services.ShowBalloon(TipScreenDrawingKeys, pt.x, pt.y, TRUE, m_hWnd, 0);
    services.m_option.DisableTip(TipScreenDrawingKeys);
}

void CToolsWnd::OnToolBox()
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, ID_SHOW_DRAW_TOOLBAR, 0);
}

void CToolsWnd::OnShapes()
{
    if (CWnd* pParent = GetParent())
        pParent->SendMessage(WM_COMMAND, ID_SHAPES_BAR, 0);
}

void CToolsWnd::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    m_resizer.Resize(this);
}

BOOL CToolsWnd::OnEraseBkgnd(CDC* pDC)
{
    ErasePaneBackground(this, pDC, IDC_PANE_HEADER);
    return TRUE;
}

void CToolsWnd::OnPaint()
{
    // Constructed outside the guarded block so that BeginPaint and EndPaint pair up; without them
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    Guarded(L"CToolsWnd", L"OnPaint", [&] {
        PaintPaneHint(this, &dc,
                      LangGetText(L"23", L"Attract the audience's attention with Attention Tools. Draw all over your "
                                         L"desktop with Paint Tools."));
    });
}

LRESULT CToolsWnd::OnHelp(WPARAM, LPARAM)
{
    ShowDeskBarHelp(kHelpTopic);
    return TRUE;
}
