/*
 * Looks up user-interface texts in one INI language file and puts them into dialogs, menus and
 * messages. LangInitialize finds the file and has LangSelect record the language and build the
 * font; the later lookups share that state, so it runs before them. With no file selected a lookup
 * comes back empty, and the caller's default text or the program's string resource takes over.
 * Texts meant as formats are also compared with the built-in format before use.
 */
#include "foundation/UiLanguage.h"

#include <cwchar>
#include <cwctype>
#include <set>
#include <string>
#include <vector>

namespace {

// Values longer than this are cut, as the INI reader is given no more room.
const DWORD kMaxValue = 1024;
// Section names given as text are cut to this length.
const size_t kMaxSectionName = 31;

struct LanguageState
{
    CString folderName = L"Language";
    CString extension = L".lng";
    CString configPath;
    // Full path of the chosen file. Empty means the built-in language.
    CString selectedFile;
    // Owned by this state. LangSelect deletes it before it builds the next one.
    HFONT font = nullptr;
    // Kept for a language menu that nothing builds yet.
    UINT firstMenuId = 0;
    UINT lastMenuId = 0;
    // Keys whose text did not fit its format, each logged once.
    std::set<std::wstring> unfitKeys;
};

LanguageState& State()
{
    // Built on the first call, so code that runs during static initialization can already use it.
    static LanguageState state;
    return state;
}

// The program's folder without a trailing backslash.
CString ProgramFolder()
{
    wchar_t path[MAX_PATH] = {};
    GetModuleFileNameW(nullptr, path, MAX_PATH);
    CString folder(path);
    int slash = folder.ReverseFind(L'\\');
    return slash >= 0 ? folder.Left(slash) : CString();
}

CString ReadIni(LPCWSTR file, LPCWSTR section, LPCWSTR key)
{
    // Without this test a name that is no full path would send the INI reader looking in the
    // Windows folder.
    if (!file || !*file)
        return CString();
    CString value;
    // A missing key and an empty value look the same here, so an empty translation counts as none.
    GetPrivateProfileStringW(section, key, L"", value.GetBuffer(kMaxValue), kMaxValue, file);
    value.ReleaseBuffer();
    return value;
}

CString ReadSelected(LPCWSTR section, LPCWSTR key)
{
    return ReadIni(State().selectedFile, section, key);
}

CString Decimal(UINT value)
{
    CString text;
    text.Format(L"%u", value);
    return text;
}

// A section argument up to 0xFFFF is a resource identifier; anything else
// points to a section name.
CString SectionName(LPCWSTR section)
{
    if (IS_INTRESOURCE(section))
        return Decimal((UINT)(ULONG_PTR)section);
    CString name(section);
    return name.Left((int)kMaxSectionName);
}

// Compares whole class names without regard to case; a control with a longer name, such as a rich
// edit, is not matched and does get a text.
BOOL IsTextKeptClass(HWND window)
{
    wchar_t className[64] = {};
    GetClassNameW(window, className, 64);
    return _wcsicmp(className, L"Edit") == 0 || _wcsicmp(className, L"ComboBox") == 0
        || _wcsicmp(className, L"ListBox") == 0;
}

void LocalizeWindow(HWND window, UINT id, const CString& section)
{
    if (!IsTextKeptClass(window)) {
        CString text = ReadSelected(section, Decimal(id));
        if (!text.IsEmpty())
            SetWindowTextW(window, text);
    }
    // Sent to the classes that keep their text as well. FALSE leaves the redraw to the caller.
    if (State().font)
        SendMessageW(window, WM_SETFONT, (WPARAM)State().font, FALSE);
}

// EnumChildWindows already visits children of children, so there is no recursion here. It finishes
// before it returns, which keeps the pointer to the caller's section valid.
BOOL CALLBACK LocalizeChild(HWND child, LPARAM section)
{
    // An identifier of -1 is looked up as "4294967295", so all controls that have it share one
    // text.
    LocalizeWindow(child, (UINT)GetDlgCtrlID(child), *(const CString*)section);
    return TRUE;
}

void LocalizeMenuLevel(HMENU menu, const CString& section, const CString& parentKey)
{
    const int count = GetMenuItemCount(menu);
    for (int position = 0; position < count; ++position) {
        MENUITEMINFOW info = {sizeof(info)};
        info.fMask = MIIM_ID | MIIM_FTYPE | MIIM_SUBMENU;
        if (!GetMenuItemInfoW(menu, position, TRUE, &info))
            continue;
        // Plain separators are skipped but still count as positions, so adding one moves the keys
        // of the pop-ups after it.
        if (info.wID == 0 && !info.hSubMenu)
            continue;
        CString key;
        // A pop-up is known by its path: the first item of the third top-level pop-up, itself a
        // pop-up, is "|2|0".
        if (info.hSubMenu)
            key.Format(L"%s|%u", parentKey.GetString(), (UINT)position);
        else
            key = Decimal(info.wID);
        if (!(info.fType & MFT_SEPARATOR)) {
            CString text = ReadSelected(section, key);
            if (!text.IsEmpty()) {
                MENUITEMINFOW change = {sizeof(change)};
                change.fMask = MIIM_FTYPE | MIIM_STRING;
                // Bitmap and owner-draw flags are dropped so that the item shows its text; the
                // other type flags stay.
                change.fType = (info.fType & ~(MFT_BITMAP | MFT_OWNERDRAW)) | MFT_STRING;
                change.dwTypeData = const_cast<LPWSTR>(text.GetString());
                SetMenuItemInfoW(menu, position, TRUE, &change);
            }
        }
        // Done even when the pop-up has no text of its own, so its items can still be translated.
        if (info.hSubMenu)
            LocalizeMenuLevel(info.hSubMenu, section, key);
    }
}

} // namespace

UINT LangInitialize(UINT firstMenuId, UINT lastMenuId, LPCWSTR folderName, LPCWSTR extension,
                    LPCWSTR configFolder)
{
    LanguageState& state = State();
    state.firstMenuId = firstMenuId;
    state.lastMenuId = lastMenuId;
    if (folderName)
        state.folderName = folderName;
    if (extension)
        state.extension = extension;
    // Cleared first, so a call that finds no file does not go on with an earlier one.
    state.selectedFile.Empty();

    const CString languageFolder = ProgramFolder() + L"\\" + state.folderName;
    state.configPath = (configFolder ? CString(configFolder) : languageFolder) + L"\\Config.ini";

    // Only the low 16 bits are compared, as a language identifier is a 16-bit number. A stored 0
    // selects the built-in language.
    const UINT languageId =
        GetPrivateProfileIntW(L"Main", L"Language", GetUserDefaultLangID(), state.configPath) & 0xFFFF;
    if (languageId == 0)
        return 0;

    WIN32_FIND_DATAW found;
    HANDLE find = FindFirstFileW(languageFolder + L"\\*" + state.extension, &found);
    if (find == INVALID_HANDLE_VALUE)
        return 0;
    UINT selected = 0;
    do {
        // In a do loop, continue goes on to the FindNextFileW condition, so the search still
        // advances.
        if (found.dwFileAttributes & FILE_ATTRIBUTE_DIRECTORY)
            continue;
        CString file = languageFolder + L"\\" + found.cFileName;
        // A file without the number reads as 0, which cannot match because languageId is not 0
        // here.
        if ((GetPrivateProfileIntW(L"Language", L"Language", 0, file) & 0xFFFF) == languageId) {
            state.selectedFile = file;
            selected = languageId;
            break;
        }
    } while (FindNextFileW(find, &found));
    FindClose(find);

    // Needs selectedFile set, as the font is read from it. It also writes down a language that
    // came from the user's default.
    if (selected)
        LangSelect(selected);
    return selected;
}

// Does not change selectedFile: the font comes from the file LangInitialize chose, whatever
// identifier is passed.
void LangSelect(UINT languageId)
{
    LanguageState& state = State();
    CString value;
    value.Format(L"%d", (int)(languageId & 0xFFFF));
    WritePrivateProfileStringW(L"Main", L"Language", value, state.configPath);

    if (state.font) {
        DeleteObject(state.font);
        state.font = nullptr;
    }
    // Without a font name the font stays null, and localized windows keep the font they have.
    CString face = ReadSelected(L"Language", L"FontName");
    if (face.IsEmpty())
        return;
    LOGFONTW lf = {};
    // Copies at most 31 characters; the zeroed structure supplies the ending null.
    wcsncpy(lf.lfFaceName, face, LF_FACESIZE - 1);
    lf.lfCharSet = DEFAULT_CHARSET;
    const int size = (int)GetPrivateProfileIntW(L"Language", L"FontSize", 0, state.selectedFile);
    if (size) {
        HDC screen = GetDC(nullptr);
        // Turns points into pixels: size 9 at 96 dots per inch gives -12. The minus sign asks for
        // character height rather than cell height. A size of 0 skips this and leaves the default
        // height.
        lf.lfHeight = -MulDiv(size, GetDeviceCaps(screen, LOGPIXELSY), 72);
        ReleaseDC(nullptr, screen);
    }
    state.font = CreateFontIndirectW(&lf);
}

CString LangLoadString(UINT id)
{
    CString text = ReadSelected(L"String", Decimal(id));
    if (text.IsEmpty()) {
        LPWSTR buffer = text.GetBuffer(kMaxValue);
        int n = LoadStringW(GetModuleHandleW(nullptr), id, buffer, kMaxValue);
        // LoadStringW returns 0 for an unknown id, which leaves the text empty.
        text.ReleaseBuffer(n > 0 ? n : 0);
    }
    text.Replace(L"\\n", L"\n");
    return text;
}

CString LangGetText(LPCWSTR key, LPCWSTR defaultText)
{
    CString text = ReadSelected(L"Text", key);
    return text.IsEmpty() ? CString(defaultText) : text;
}

// The default text is returned as it stands; the replacements apply only to a text from the file.
CString LangGetTextEx(LPCWSTR key, LPCWSTR defaultText)
{
    CString text = ReadSelected(L"Text", key);
    if (text.IsEmpty())
        return CString(defaultText);
    text.Replace(L'~', L'\n');
    int cut = text.Find(L'`');
    if (cut >= 0)
        text = text.Left(cut);
    text.Replace(L"\\n", L"\n");
    text.Replace(L"\\t", L"\t");
    return text;
}

namespace {

// The conversions of a printf-style format in order, each as its length
// modifier and letter ("d", "ls", "I64u"). False for a conversion that is
// never taken from outside: "%n" writes through its argument, "*" reads an
// extra one, a position ("%1$s") reorders them, and an unknown letter or a
// lone "%" leaves the reading to the runtime's whim.
bool FormatConversions(LPCWSTR format, std::vector<std::wstring>& conversions)
{
    // Longer modifiers stand before their own beginnings: were "h" tried before "hh", "%hhd" would
    // stop at the second "h" and be refused.
    static const LPCWSTR kLengths[] = {L"I64", L"I32", L"hh", L"ll", L"h", L"l", L"L", L"I", L"j", L"z", L"t", L"w"};
    for (const wchar_t* p = format; *p; ++p) {
        if (*p != L'%')
            continue;
        ++p;
        if (*p == L'%')
            continue;
        while (*p && wcschr(L"-+ #0", *p))
            ++p;
        while (iswdigit(*p))
            ++p;
        if (*p == L'.') {
            ++p;
            while (iswdigit(*p))
                ++p;
        }
        // Starts after flags, width and precision, so "%-5d" and "%03d" both yield "d".
        const wchar_t* start = p;
        for (LPCWSTR length : kLengths) {
            const size_t n = wcslen(length);
            if (wcsncmp(p, length, n) == 0) {
                p += n;
                break;
            }
        }
        // The end of the text needs its own test because wcschr also finds the terminating null. A
        // "*" or "$" stops the scan here and is refused.
        if (!*p || !wcschr(L"diouxXeEfFgGaAcCsSp", *p))
            return false;
        conversions.emplace_back(start, p + 1);
    }
    return true;
}

CString FittingFormat(const CString& text, LPCWSTR builtIn, const CString& key)
{
    if (text.IsEmpty() || text == builtIn)
        return CString(builtIn);
    if (LangFormatFits(text, builtIn))
        return text;
    // insert reports true only for a key not yet in the set, which limits the message to one per
    // key.
    if (State().unfitKeys.insert(std::wstring(key.GetString())).second) {
        CString message;
        message.Format(L"Language file: %s does not fit its built-in format; the built-in text is used.\n",
                       key.GetString());
        OutputDebugStringW(message);
    }
    return CString(builtIn);
}

} // namespace

bool LangFormatFits(LPCWSTR text, LPCWSTR builtIn)
{
    if (!text || !builtIn)
        return false;
    std::vector<std::wstring> wanted, given;
    // The order counts: "%s of %d" does not fit "%d of %s", while "%5d" fits "%d".
    return FormatConversions(builtIn, wanted) && FormatConversions(text, given) && given == wanted;
}

CString LangGetFormat(LPCWSTR key, LPCWSTR builtIn)
{
    // The section prefix keeps a [Text] key apart from an equal [String] key in the log set.
    return FittingFormat(LangGetText(key, builtIn), builtIn, CString(L"[Text] ") + key);
}

CString LangGetFormatEx(LPCWSTR key, LPCWSTR builtIn)
{
    return FittingFormat(LangGetTextEx(key, builtIn), builtIn, CString(L"[Text] ") + key);
}

CString LangLoadFormat(UINT id, LPCWSTR builtIn)
{
    // LangLoadString may answer with the program's own resource, so that text has to fit builtIn
    // too.
    return FittingFormat(LangLoadString(id), builtIn, L"[String] " + Decimal(id));
}

CString LangReadValue(UINT section, UINT key)
{
    return ReadSelected(Decimal(section), Decimal(key));
}

namespace {

void LocalizeDialog(HWND dialog, const CString& section)
{
    if (State().selectedFile.IsEmpty() || !dialog)
        return;
    // The dialog's own caption is key 0 whatever identifier the window has.
    LocalizeWindow(dialog, 0, section);
    EnumChildWindows(dialog, LocalizeChild, (LPARAM)&section);
}

void LocalizeMenu(HMENU menu, const CString& section)
{
    if (State().selectedFile.IsEmpty() || !menu)
        return;
    // The empty parent key makes top-level pop-up keys start with "|".
    LocalizeMenuLevel(menu, section, CString());
}

} // namespace

void LangLocalizeDialog(HWND dialog, LPCWSTR section)
{
    LocalizeDialog(dialog, SectionName(section));
}

void LangLocalizeDialog(HWND dialog, UINT sectionId)
{
    LocalizeDialog(dialog, Decimal(sectionId));
}

void LangLocalizeMenu(HMENU menu, LPCWSTR section)
{
    LocalizeMenu(menu, SectionName(section));
}

void LangLocalizeMenu(HMENU menu, UINT sectionId)
{
    LocalizeMenu(menu, Decimal(sectionId));
}

// The handle stays owned by this module: callers must not delete it, and it is no longer valid
// after the next LangSelect.
HFONT LangGetFont()
{
    return State().font;
}
