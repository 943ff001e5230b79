/*
 * Shows the keys being held as text in a band along the bottom of the working monitor and hides it
 * after the fade time. OnKeyDown ignores the event's own code and reads the whole keyboard state;
 * BuildKeyText turns that into a text, or an empty one when the options suppress it, and ShowText
 * paints it and restarts the hide timer. ApplyLook must run once the window exists, since it makes
 * the font and the band height that painting and placement use.
 */
#include "pointer/effects/KeystrokeDisplay.h"

#include "foundation/Guarded.h"
#include "framework/DC.h"
#include "pointer/app/TessalyMain.h"
#include "pointer/app/TessalyOption.h"
#include "pointer/effects/EffectSupport.h"

#include <map>
#include <utility>

namespace {

const UINT_PTR kHideTimer = 1;

// Key codes whose virtual key the system's own translation gets wrong or
// without the extended bit; the first pair of a code wins.
const int kKeyTable[][3] = {
    {71, 103, 0},  {72, 104, 0},  {73, 105, 0},  {74, 109, 0},  {75, 100, 0},  {76, 101, 0},  {76, 12, 0},
    {77, 102, 0},  {78, 107, 0},  {79, 97, 0},   {80, 98, 0},   {81, 99, 0},   {82, 96, 0},   {83, 110, 0},
    {86, 226, 0},  {87, 122, 0},  {88, 123, 0},  {94, 94, 0},   {95, 95, 0},   {156, 13, 0},  {181, 111, 0},
    {199, 36, 1},  {200, 38, 1},  {201, 33, 1},  {203, 37, 1},  {205, 39, 1},  {207, 35, 1},  {208, 40, 1},
    {209, 34, 1},  {210, 45, 1},  {211, 46, 1},  {219, 91, 0},  {220, 92, 0},  {221, 93, 0},  {197, 19, 0},
    {69, 144, 1},  {70, 145, 1},
};

const std::map<int, std::pair<int, int>>& KeyTable()
{
    static const std::map<int, std::pair<int, int>> table = [] {
        std::map<int, std::pair<int, int>> map;
        for (const auto& row : kKeyTable)
            map.emplace(row[0], std::make_pair(row[1], row[2])); // emplace keeps the first
        return map;
    }();
    return table;
}

struct Modifier
{
    int code1, code2;
    const wchar_t* name;
    int CHotKey::*flag;
};

// The order of the rows is the order of the names in the text, so Control comes before Shift
// whichever was pressed first.
const Modifier kModifiers[] = {
    {29, 157, L"Control", &CHotKey::m_nCtrl},
    {56, 184, L"Alt", &CHotKey::m_nAlt},
    {42, 54, L"Shift", &CHotKey::m_nShift},
    {219, 220, L"Win", &CHotKey::m_nWin},
};

bool IsModifierCode(int code)
{
    for (const Modifier& m : kModifiers)
        if (code == m.code1 || code == m.code2)
            return true;
    return false;
}

void Append(CString& text, LPCWSTR part)
{
    if (!text.IsEmpty())
        text += L" + ";
    text += part;
}

} // namespace

BEGIN_MESSAGE_MAP(CKeyPressShowWnd, COverlayWnd)
    ON_WM_PAINT()
    ON_WM_TIMER()
    ON_WM_DISPLAYCHANGE()
END_MESSAGE_MAP()

// The text stands on a black band.
CKeyPressShowWnd::CKeyPressShowWnd() : COverlayWnd(RGB(0, 0, 0)), m_hFont(nullptr), m_nBandHeight(0) {}

CKeyPressShowWnd::~CKeyPressShowWnd()
{
    if (m_hFont)
        ::DeleteObject(m_hFont);
}

void CKeyPressShowWnd::ApplyLook()
{
    if (!GetSafeHwnd())
        return;
    CTessalyOption& option = effects::Option();
    SetOpacity(option.m_nKeystrokeOpacity);
    if (m_hFont)
        ::DeleteObject(m_hFont);
    HDC dc = ::GetDC(m_hWnd);
    // A point font: tenths of a point to pixels at the screen's resolution.
    LOGFONTW font = {};
    // A size of 72 gives 720 tenths; at 96 pixels per inch that is 720 * 96 / 720 = 96 pixels. The
    // minus sign asks for character height instead of cell height.
    font.lfHeight = -::MulDiv(option.m_nKeystrokeFontSize * 10, ::GetDeviceCaps(dc, LOGPIXELSY), 720);
    font.lfCharSet = DEFAULT_CHARSET;
    ::lstrcpynW(font.lfFaceName, option.m_strKeystrokeFont, LF_FACESIZE);
    m_hFont = ::CreateFontIndirectW(&font);
    HGDIOBJ old = ::SelectObject(dc, m_hFont);
    TEXTMETRICW metrics = {};
    ::GetTextMetricsW(dc, &metrics);
    ::SelectObject(dc, old);
    ::ReleaseDC(m_hWnd, dc);
    // A fifth more than the line height leaves room around the text: 100 pixels give a band of
    // 120. MoveToMonitor uses the result, so it is called afterwards.
    m_nBandHeight = static_cast<int>(metrics.tmHeight * 1.2);
    MoveToMonitor();
}

void CKeyPressShowWnd::MoveToMonitor()
{
    if (!GetSafeHwnd())
        return;
    const RECT monitor = effects::WorkingMonitorRect();
    ::SetWindowPos(m_hWnd, nullptr, monitor.left, monitor.bottom - m_nBandHeight, monitor.right - monitor.left,
                   m_nBandHeight, SWP_NOZORDER | SWP_NOACTIVATE);
}

void CKeyPressShowWnd::ShowText(const CString& text, UINT ms)
{
    if (!GetSafeHwnd())
        return;
    // Stops the previous text's timer, which could otherwise hide the new text early; the full
    // time starts again after painting.
    KillTimer(kHideTimer);
    m_strText = text;
    ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
    Invalidate(TRUE);
    UpdateWindow();
    SetTimer(kHideTimer, ms, nullptr);
}

void CKeyPressShowWnd::OnPaint()
{
    PAINTSTRUCT ps;
    HDC dc = ::BeginPaint(m_hWnd, &ps);
    CRect client;
    GetClientRect(&client);
    HGDIOBJ old = ::SelectObject(dc, m_hFont);
    ::SetTextColor(dc, static_cast<COLORREF>(effects::Option().m_crKeystroke));
    ::SetBkMode(dc, TRANSPARENT);
    ::DrawTextW(dc, m_strText, m_strText.GetLength(), &client, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
    ::SelectObject(dc, old);
    ::EndPaint(m_hWnd, &ps);
}

void CKeyPressShowWnd::OnTimer(UINT_PTR id)
{
    if (id == kHideTimer) {
        // Windows timers repeat until stopped, and this one should fire once per text.
        KillTimer(kHideTimer);
        ShowWindow(SW_HIDE);
    }
}

void CKeyPressShowWnd::OnDisplayChange(UINT, int, int)
{
    MoveToMonitor();
}

CString CKeystrokesImplement::KeyName(int code, int* virtualKey)
{
    int vk = 0, extended = 0;
    auto it = KeyTable().find(code);
    if (it != KeyTable().end()) {
        vk = it->second.first;
        extended = it->second.second;
    } else {
        vk = static_cast<int>(::MapVirtualKeyW(static_cast<UINT>(code), MAPVK_VSC_TO_VK_EX));
    }
    if (virtualKey)
        *virtualKey = vk;
    // GetKeyNameTextW expects the scan code in bits 16 to 23 and the extended flag in bit 24.
    // Without that flag, keys such as the arrows would get the names of their twins on the numeric
    // keypad.
    const UINT scan = ::MapVirtualKeyW(static_cast<UINT>(vk), MAPVK_VK_TO_VSC);
    const LONG param = static_cast<LONG>((scan & 0xFF) << 16) | (extended ? (1L << 24) : 0);
    std::wstring buffer(128, L'\0');
    for (;;) {
        const int length = ::GetKeyNameTextW(param, &buffer[0], static_cast<int>(buffer.size()));
        // A name that fills the buffer may have been cut off, so the buffer doubles from 128 and
        // the call is repeated, up to 4096 characters.
        if (length < static_cast<int>(buffer.size()) - 1 || buffer.size() >= 4096)
            return CString(buffer.c_str(), length > 0 ? length : 0);
        buffer.assign(buffer.size() * 2, L'\0');
    }
}

CString CKeystrokesImplement::BuildKeyText(const BYTE state[256])
{
    CString text;
    CHotKey record;
    record.m_nCtrl = record.m_nShift = record.m_nAlt = record.m_nWin = 0;
    int modifiers = 0;
    for (const Modifier& m : kModifiers) {
        // DirectInput marks a held key with the high bit of its byte. Left and right keys count as
        // one modifier.
        if ((state[m.code1] & 0x80) || (state[m.code2] & 0x80)) {
            Append(text, m.name);
            record.*(m.flag) = 1;
            ++modifiers;
        }
    }
    int keys = 0;
    for (int code = 1; code <= 237; ++code) {
        if (IsModifierCode(code) || !(state[code] & 0x80))
            continue;
        int vk = 0;
        Append(text, KeyName(code, &vk));
        // The record has room for one key, so the highest code held wins: with codes 30 and 48
        // down, the text names both but the comparisons below use 48.
        record.m_nVirtualKey = vk;
        ++keys;
    }
    CTessalyOption& option = effects::Option();
    // Filter 1 wants a modifier together with another key, filter 2 modifiers alone; other values
    // let everything through. Ctrl+A passes 1 and fails 2, Ctrl by itself the reverse.
    switch (option.m_nKeystrokeFilter) {
    case 1:
        if (keys == 0 || modifiers == 0)
            return CString();
        break;
    case 2:
        if (keys != 0)
            return CString();
        break;
    default:
        break;
    }
    // The option is a set of bits: 1 hides the six hot keys listed here, 2 the user's hidden
    // combinations, 3 both.
    if (option.m_nKeystrokeHide & 1) {
        const CHotKey* own[] = {&option.m_hkSpotlight,   &option.m_hkSizeIncrease, &option.m_hkSizeDecrease,
                                &option.m_hkMouseClicks, &option.m_hkKeystrokes,   &option.m_hkLiveDraw};
        for (const CHotKey* key : own)
            if (record.IsSameKey(*key))
                return CString();
    }
    if ((option.m_nKeystrokeHide & 2) && option.IsHiddenCombo(record))
        return CString();
    return text;
}

void CKeystrokesImplement::OnKeyDown(int, DWORD)
{
    if (!m_window.GetSafeHwnd() || !effects::IsKeystrokesOn() || !g_pTessalyMain)
        return;
    Guarded(L"CKeystrokesImplement", L"OnKeyDown", [&] {
        IDirectInputDevice8W* keyboard = g_pTessalyMain->GetInputWatcher().GetKeyboardDevice();
        BYTE state[256] = {};
        if (!keyboard || FAILED(keyboard->GetDeviceState(sizeof state, state)))
            return;
        const CString text = BuildKeyText(state);
        // An empty text leaves a band already on screen and its timer untouched. A fade of 2
        // becomes 2000 milliseconds.
        if (!text.IsEmpty())
            m_window.ShowText(text, static_cast<UINT>(effects::Option().m_nKeystrokeFade) * 1000);
    });
}
