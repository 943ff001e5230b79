/*
 * Keeps one key combination, registers it with the system, describes it as text and stores it in
 * an archive. Register leaves its outcome in m_nRegistered, which GetDisplayText reads to mark a
 * conflict; assignment and Serialize leave that flag alone. The object does not remember its id,
 * so the caller must give Unregister the one it registered with.
 */
#include "foundation/HotKey.h"

#include "framework/Archive.h"
#include "framework/WinApp.h"
#include "framework/Wnd.h"

// Schema 3 is what gets written. VERSIONABLE_SCHEMA lets Serialize handle older numbers itself
// instead of having the archive reject them.
IMPLEMENT_SERIAL(CHotKey, CObject, VERSIONABLE_SCHEMA | 3)

namespace {

HWND MainWindow()
{
    // With no main window the null handle ties the hot key to the calling thread, whose queue then
    // gets its messages.
    CWnd* main = AfxGetMainWnd();
    return main ? main->GetSafeHwnd() : nullptr;
}

} // namespace

CHotKey& CHotKey::operator=(const CHotKey& other)
{
    m_nEnabled = other.m_nEnabled;
    m_nCtrl = other.m_nCtrl;
    m_nShift = other.m_nShift;
    m_nAlt = other.m_nAlt;
    m_nWin = other.m_nWin;
    m_nVirtualKey = other.m_nVirtualKey;
    m_nExtended = other.m_nExtended;
    return *this;
}

void CHotKey::Set(int ctrl, int shift, int alt, int enabled, int virtualKey, int win, int extended)
{
    m_nCtrl = ctrl;
    m_nShift = shift;
    m_nAlt = alt;
    m_nEnabled = enabled;
    m_nVirtualKey = virtualKey;
    m_nWin = win;
    m_nExtended = extended;
}

BOOL CHotKey::Validate()
{
    // The flag is decided afresh, so a key that was disabled before is enabled again: Space alone
    // ends at 0, Ctrl+Space at 1.
    m_nEnabled = 1;
    const BOOL noModifier = !m_nCtrl && !m_nShift && !m_nAlt && !m_nWin;
    if (noModifier
        && (m_nVirtualKey == VK_BACK || m_nVirtualKey == VK_ESCAPE || m_nVirtualKey == VK_SPACE
            || m_nVirtualKey == VK_DELETE))
        m_nEnabled = 0;
    return TRUE;
}

BOOL CHotKey::Register(int id)
{
    // Leaves m_nRegistered as it was, since nothing was attempted.
    if (!m_nEnabled)
        return TRUE;
    UINT modifiers = 0;
    if (m_nCtrl)
        modifiers |= MOD_CONTROL;
    if (m_nShift)
        modifiers |= MOD_SHIFT;
    if (m_nAlt)
        modifiers |= MOD_ALT;
    if (m_nWin)
        modifiers |= MOD_WIN;
    // Fails, among other cases, when the combination is already taken by another registration.
    m_nRegistered = ::RegisterHotKey(MainWindow(), id, modifiers, (UINT)m_nVirtualKey) ? 1 : 0;
    return m_nRegistered;
}

void CHotKey::Unregister(int id)
{
    ::UnregisterHotKey(MainWindow(), id);
}

CString CHotKey::GetDisplayText() const
{
    CString text;
    if (!m_nEnabled)
        return text;
    // The order here is the order shown, whatever order the flags were set in.
    const struct { int set; LPCWSTR name; } modifiers[] = {
        {m_nWin, L"Windows"}, {m_nCtrl, L"Ctrl"}, {m_nShift, L"Shift"}, {m_nAlt, L"Alt"},
    };
    for (const auto& modifier : modifiers) {
        if (!modifier.set)
            continue;
        if (!text.IsEmpty())
            text += L" + ";
        text += modifier.name;
    }
    if (!text.IsEmpty())
        text += L" + ";

    // The key's name as the system's hot-key control shows it.
    LONG scan = (LONG)(MapVirtualKeyW((UINT)m_nVirtualKey, MAPVK_VK_TO_VSC) << 16);
    // The name lookup wants the scan code from bit 16 up and the extended flag in bit 24. Left
    // arrow, scan code 0x4B, becomes 0x014B0000; without the flag it would be named as the numeric
    // keypad's key.
    if (m_nExtended)
        scan |= 0x01000000L;
    // Zeroed so that a key without a name adds nothing to the text.
    wchar_t name[64] = {};
    GetKeyNameTextW(scan, name, 64);
    text += name;

    if (!m_nRegistered)
        text += L" (Conflict)";
    return text;
}

void CHotKey::Serialize(CArchive& ar)
{
    CObject::Serialize(ar);
    if (ar.IsStoring()) {
        // This order is the stored format and must match the reads below; a new field belongs at
        // the end, with a higher schema.
        ar << m_nEnabled << m_nAlt << m_nCtrl << m_nShift << m_nVirtualKey << m_nWin << m_nExtended;
        return;
    }
    // Outside an object read no schema is pending and the archive answers
    // (UINT)-1, so a record read directly has every field.
    const UINT schema = ar.GetObjectSchema();
    ar >> m_nEnabled >> m_nAlt >> m_nCtrl >> m_nShift >> m_nVirtualKey;
    // Cleared before the conditional reads so that an object being reused does not keep old
    // values: a schema 2 record fills m_nWin and leaves m_nExtended at 0.
    m_nWin = 0;
    m_nExtended = 0;
    if (schema >= 2)
        ar >> m_nWin;
    if (schema >= 3)
        ar >> m_nExtended;
}
