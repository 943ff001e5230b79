/*
 * Gathers the program's settings at the start, saves its options at the end and shows its balloon
 * tips in between. bInitialize finds the executable's folder and hands it to InitializeIn, which
 * derives the other paths from it, loads the options and reads the web addresses. ExitStep writes
 * the options back to the data folder set there, so it must come after. ShowBalloon gets its
 * content from GetBalloonContent and works under a lock.
 */
#include "whiteboard/app/CoreVantor.h"

#include "foundation/FFileVantor.h"
#include "foundation/Guarded.h"
#include "foundation/WebLink.h"
#include "foundation/UiLanguage.h"
#include "whiteboard/app/AboutSkelvin.h"
#include "whiteboard/app/AppLinks.h"

#include <cstring>
#include <cwchar>

namespace {

// A 32-bit setting of the open key, whatever type it was stored as: the
// first four bytes of the value (fewer bytes are widened with zeros), or, for
// a value stored as text, the number the text writes ("255", "0xFF"), since
// its bytes are characters. FALSE leaves the target alone: no value, an
// empty one, one longer than 64 bytes, or text that is no number.
BOOL ReadDword(HKEY key, LPCWSTR name, DWORD& target)
{
    BYTE buffer[64 + sizeof(wchar_t)] = {};
    DWORD type = 0;
    // Two bytes of the buffer are kept back as the terminator, since registry text need not be
    // stored with one. A longer value makes the query fail.
    DWORD size = 64;
    if (RegQueryValueExW(key, name, nullptr, &type, buffer, &size) != ERROR_SUCCESS || size == 0)
        return FALSE;
    if (type == REG_SZ || type == REG_EXPAND_SZ) {
        // The buffer keeps a terminating zero after the 64 bytes read.
        const wchar_t* text = reinterpret_cast<const wchar_t*>(buffer);
        while (*text == L' ')
            ++text;
        wchar_t* end = nullptr;
        // Base 0 lets the prefix decide: "0xFF" is 255, "010" is octal 8. Only the leading number
        // counts, so "12abc" gives 12.
        const unsigned long value = wcstoul(text, &end, 0);
        if (end == text)
            return FALSE;
        target = static_cast<DWORD>(value);
        return TRUE;
    }
    DWORD value = 0;
    // The two bytes 34 12 give 0x1234, as the rest of value is already zero; of an eight-byte
    // number the low four are used.
    memcpy(&value, buffer, size < sizeof value ? size : sizeof value);
    target = value;
    return TRUE;
}

const wchar_t kBuiltInUpdateAddress[] = L"https://www.quorvin.example/update/QuorvinPro.ini";
const wchar_t kBuiltInWebPage[] = L"https://www.quorvin.example/";

bool FolderExists(const CString& path)
{
    const DWORD attributes = ::GetFileAttributesW(path);
    // INVALID_FILE_ATTRIBUTES has every bit set, so without the first test a missing path would
    // pass as a folder.
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY);
}

// The folder paths end in a backslash; the formats join with one more,
// which Windows reads as one.
CString GalleryIn(const CString& programFolder)
{
    CString gallery;
    gallery.Format(L"%s\\Gallery", (LPCWSTR)programFolder);
    return gallery;
}

} // namespace

CCoreVantor::CCoreVantor()
    : m_strUpdateAddress(kBuiltInUpdateAddress), m_strWebPage(kBuiltInWebPage), m_nTabletPC(0)
{
    InitializeCriticalSection(&m_balloonLock);
}

CCoreVantor::~CCoreVantor()
{
    DeleteCriticalSection(&m_balloonLock);
}

CCoreVantor& CCoreVantor::GetInstance()
{
    static CCoreVantor instance;
    return instance;
}

LPCWSTR CCoreVantor::GetAppName()
{
    return L"Skelvin";
}

BOOL CCoreVantor::bGetAllConfigs()
{
    return Guarded(L"CCoreVantor", L"bGetAllConfigs", TRUE, [&] {
        // The defaults come first, as a missing key ends the function early and ReadDword leaves
        // its target alone when it fails.
        m_nLogEnabled = 1;
        m_dwLogMask = 0xFFFFFFFF;
        m_nRunMode = 1;
        m_nPopupMsgbox = 1;

        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quorvin", 0, KEY_READ, &key) != ERROR_SUCCESS)
            return TRUE;
        DWORD value = 0;
        ReadDword(key, L"TraceLevel", m_dwLogMask);
        // Any non-zero value becomes 1, so 2 is stored as 1, whereas PopupMsgbox keeps the number
        // read.
        if (ReadDword(key, L"RumMode", value))
            m_nRunMode = value ? 1 : 0;
        if (ReadDword(key, L"PopupMsgbox", value))
            m_nPopupMsgbox = (int)value;
        RegCloseKey(key);
        return TRUE;
    });
}

BOOL CCoreVantor::bInitialize()
{
    wchar_t exe[MAX_PATH + 1] = {};
    ::GetModuleFileNameW(nullptr, exe, MAX_PATH);
    CFFileVantor files;
    return InitializeIn(files.SplitPath(exe, CFFileVantor::PathDrive | CFFileVantor::PathDir));
}

BOOL CCoreVantor::InitializeIn(const CString& programFolder)
{
    if (!CFAppVantor::bInitialize())
        return FALSE;
    return Guarded(L"", L"bInitialize", TRUE, [&] {
        m_strProgramFolder = programFolder;
        m_nTabletPC = ::GetSystemMetrics(SM_TABLETPC);
        m_strHelpFile.Format(L"%sHelp\\QuorvinHelp.chm", (LPCWSTR)m_strProgramFolder);
        m_strDataFolder = m_strProgramFolder;
        // Given a value before Load, so that there is one if the options bring none.
        m_option.m_strGallery = GalleryIn(m_strProgramFolder);
        m_option.Load(m_strDataFolder);
        ReadWebSettings();
        // The gallery folder in the options may no longer exist; the program's own Gallery then
        // takes its place, without being tested itself.
        if (!FolderExists(m_option.m_strGallery))
            m_option.m_strGallery = GalleryIn(m_strProgramFolder);
        return TRUE;
    });
}

void CCoreVantor::ReadWebSettings()
{
    Guarded(L"CCoreVantor", L"ReadWebSettings", [&] {
        // Back to the built-in addresses first, so a repeated call does not keep a value read
        // earlier.
        m_strUpdateAddress = kBuiltInUpdateAddress;
        m_strWebPage = kBuiltInWebPage;
        HKEY key = nullptr;
        if (RegOpenKeyExW(HKEY_LOCAL_MACHINE, L"SOFTWARE\\Quorvin", 0, KEY_READ, &key) != ERROR_SUCCESS)
            return;
        for (LPCWSTR name : {L"UpdateAddress", L"WebPage"}) {
            CString& target = wcscmp(name, L"WebPage") == 0 ? m_strWebPage : m_strUpdateAddress;
            // A refused value is logged and the loop goes on, so one refusal does not stop the
            // other address from being read.
            if (!ReadWebAddressSetting(key, name, target)) {
                CString text;
                text.Format(L"The setting %s is not a web address and was not used.", name);
                Log(LogOtherError, text, L"CCoreVantor", L"ReadWebSettings");
            }
        }
        RegCloseKey(key);
    });
}

BOOL CCoreVantor::ExitStep()
{
    return Guarded(L"", L"ExitStep", FALSE, [&] {
        const BOOL lineTool = g_pToolsLink->IsLineToolMostlyUsed();
        // Moves by one per call: from 3 to 4 when the line tool was mostly used, else to 2. Done
        // before Save so that the new count is the one saved.
        m_option.m_nUsageCounter += lineTool ? 1 : -1;
        m_option.Save(m_strDataFolder);
        return TRUE;
    });
}

void CCoreVantor::ShowBalloon(int kind, int x, int y, BOOL forced, HWND parent, UINT timeout)
{
    Guarded(L"", L"ShowBalloon", [&] {
        // This test stands before the forced one, so even a forced balloon of this kind is dropped
        // while a tool is current.
        if (kind == BalloonDeskBarHidden && g_pToolsLink->GetCurrentTool() != kNoCurrentTool)
            return;
        if (!forced && !m_option.CanShowTip(kind))
            return;
        EnterCriticalSection(&m_balloonLock);
        // The inner guard lies within the lock so that a failure it catches still reaches
        // LeaveCriticalSection; with the lock left held, a balloon from another thread would wait
        // for ever.
        Guarded(L"", L"ShowBalloon", [&] {
            g_pBalloonLink->Close();
            UINT iconId = 0;
            CString title, text;
            GetBalloonContent(kind, iconId, title, text);
            HICON icon = iconId ? ::LoadIconW(::GetModuleHandleW(nullptr), MAKEINTRESOURCEW(iconId))
                                : ::LoadIconW(nullptr, MAKEINTRESOURCEW(32516));
            g_pBalloonLink->Show(icon, title, text, POINT{x, y}, 0x481, parent, timeout);
            if (iconId && icon)
                ::DestroyIcon(icon);
        });
        LeaveCriticalSection(&m_balloonLock);
    });
}

void CCoreVantor::GetBalloonContent(int kind, UINT& icon, CString& title, CString& text)
{
    // Cleared first, so a kind with no branch below gives icon 0 and empty texts.
    icon = 0;
    title.Empty();
    text.Empty();
    if (kind == BalloonDeskBarHidden) {
        icon = 2;
        title.Format(LangGetFormatEx(L"68", L"%s has hidden"), L"Quorvin Pro");
        text.Format(LangGetFormatEx(L"19", L"%s hides on the edge \n of the screen. Move the mouse cursor over that "
                                         L"\n location again to reshow it."),
                    L"Quorvin Pro");
        return;
    }
    if (kind != BalloonScreenDrawingKeys)
        return;
    title = LangGetText(L"70", L"Shortcut Keys of Screen Drawing");
    CString keyText;
    if (CHotKey* key = m_option.GetHotKey(HotKeyScreenDrawing))
        keyText = key->GetDisplayText();
    text.Format(LangGetFormatEx(L"93", L"%s\t\tScreen Drawing Toggle\n"), (LPCWSTR)keyText);
    // Shown in this order, not by key. The texts bring their own line breaks, a double one leaving
    // a blank line after a group, and the last has none at its end.
    const struct { LPCWSTR key, text; } lines[] = {
        {L"91", L"Escape\t\tSwitch to select mode\nEscape\t\tReturn to Windows while in select mode\n"},
        {L"92", L"Right Click\t\tExit drawing mode but drawings remained\n"},
        {L"89", L"Ctrl+Del\tDelete all\n\n"},
        {L"73", L"Space\t\tCycles through the available shapes\n"},
        {L"74", L"Tab\t\tCycles through the available line style or picture\n"},
        {L"72", L"Right/Left\tCycles through the available brush colors\n\n"},
        {L"71", L"Up/Down\t\tIncrease/decreases the size of the drawing brush\n"},
        {L"75", L"Ctrl+Wheel\tZoom in/Zoom out\nCtrl++/-\tZoom in/Zoom out\nH\t\tGrab Hand\n\n"},
        {L"76", L"L\t\tDraw straight lines\n"},
        {L"77", L"O\t\tDraw polylines\n"},
        {L"78", L"P\t\tDraw free-form lines\nG\t\tShape Recognition\n"},
        {L"79", L"B\t\tDraw using a brush\n"},
        {L"80", L"T\t\tInsert text\n"},
        {L"81", L"R\t\tDraw rectangles\n"},
        {L"82", L"E\t\tDraw ellipses\n"},
        {L"83", L"Shift+R\t\tDraw solid rectangles\n"},
        {L"84", L"Shift+E\t\tDraw solid ellipses\n\n"},
        {L"85", L"1-8\t\tChoose the brush color\n"},
        {L"86", L"Backspace\tRemoves the last drawn\n"},
        {L"87", L"Shift\t\tForces horizontal/vertical drawing\n"},
        {L"94", L"Ctrl+E\t\tErase the ink\n"},
        {L"88", L"F3\t\tRepeat the previous function\n"},
        {L"90", L"F1\t\tHelp"},
    };
    for (const auto& line : lines)
        text += LangGetTextEx(line.key, line.text);
}

void CCoreVantor::ShowAboutBox()
{
    Guarded(L"", L"ShowAboutBox", [&] {
        CAboutSkelvin dlg;
        dlg.DoModal();
    });
}

int IsWow64()
{
    typedef BOOL(WINAPI * IsWow64Fn)(HANDLE, PBOOL);
    HMODULE kernel = ::GetModuleHandleW(L"kernel32");
    // Looked up at run time so the program still starts on a Windows whose kernel32 lacks the
    // function; the answer is then 0.
    IsWow64Fn fn = kernel ? (IsWow64Fn)(void*)::GetProcAddress(kernel, "IsWow64Process") : nullptr;
    if (!fn)
        return 0;
    BOOL wow = FALSE;
    if (!fn(::GetCurrentProcess(), &wow))
        return 0;
    return wow ? 1 : 0;
}
