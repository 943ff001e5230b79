// A dialog translated when it opens and a menu translated when it is built,
// from a language file, on the display.
#include "LanguageTestSupport.h"

#include "foundation/UiLanguage.h"
#include "framework/Dialog.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace langtest;

namespace {

const UINT kDialog = 3100;
const UINT kMenu = 3200;

std::string GermanFile(const std::string& font)
{
    return "[Language]\r\nLanguage=1031\r\n" + font
           + "[3100]\r\n"
             "0=Deutscher Titel\r\n"
             "3101=Beschriftung\r\n"
             "3102=Druecken\r\n"
             "3103=Nicht fuer Eingabefelder\r\n"
             "3104=Nicht fuer Kombinationsfelder\r\n"
             "3105=Nicht fuer Listen\r\n"
             "3107=Ankreuzen\r\n"
             "3190=Kind\r\n"
             "[Named]\r\n"
             "0=Mit Namen\r\n"
             "[3200]\r\n"
             "|0=&Datei\r\n"
             "3201=&Oeffnen\r\n"
             "|0|1=&Zuletzt\r\n"
             "3202=Erste\r\n"
             "|0|2=E&xportieren\r\n"
             "3205=&Beenden\r\n"
             "|1=&Bearbeiten\r\n";
}

std::wstring Text(HWND window)
{
    wchar_t text[256] = {};
    GetWindowTextW(window, text, 256);
    return text;
}

std::wstring ItemText(HMENU menu, int position)
{
    wchar_t text[256] = {};
    GetMenuStringW(menu, position, text, 256, MF_BYPOSITION);
    return text;
}

// A dialog of the program: it translates itself as it opens, by its
// template identifier or by a section name.
class TranslatedDialog : public CDialog
{
public:
    explicit TranslatedDialog(LPCWSTR section = nullptr) : CDialog(kDialog), m_section(section) {}

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        // A window below a control is translated too.
        ::CreateWindowExW(0, L"Static", L"child", WS_CHILD, 0, 0, 10, 10, ::GetDlgItem(m_hWnd, 3101),
                          (HMENU)3190, nullptr, nullptr);
        if (m_section)
            LangLocalizeDialog(m_hWnd, m_section);
        else
            LangLocalizeDialog(m_hWnd, kDialog);
        return TRUE;
    }

private:
    LPCWSTR m_section;
};

// What a modal dialog showed while it was open.
struct Shown
{
    std::wstring caption, label, button, check, child, untranslated, edit, combo, list;
    std::vector<HFONT> fonts;
    HFONT dialogFont = nullptr;
};

Shown Capture(HWND d)
{
    Shown shown;
    shown.caption = Text(d);
    shown.label = Text(::GetDlgItem(d, 3101));
    shown.button = Text(::GetDlgItem(d, 3102));
    shown.check = Text(::GetDlgItem(d, 3107));
    shown.child = Text(::GetDlgItem(::GetDlgItem(d, 3101), 3190));
    shown.untranslated = Text(::GetDlgItem(d, 3106));
    shown.edit = Text(::GetDlgItem(d, 3103));
    shown.combo = Text(::GetDlgItem(d, 3104));
    shown.list = Text(::GetDlgItem(d, 3105));
    for (int id : {3101, 3102, 3103, 3104, 3105, 3106})
        shown.fonts.push_back((HFONT)::SendDlgItemMessageW(d, id, WM_GETFONT, 0, 0));
    shown.dialogFont = (HFONT)::SendMessageW(d, WM_GETFONT, 0, 0);
    return shown;
}

// Runs the dialog as the programs do and reads it while it is open.
Shown RunModal(TranslatedDialog& dialog)
{
    Shown shown;
    CDialog::SetModalTestHook([&shown](CDialog* open) {
        shown = Capture(open->m_hWnd);
        open->PostMessage(WM_COMMAND, IDOK);
    });
    EXPECT_EQ(IDOK, dialog.DoModal());
    CDialog::SetModalTestHook(nullptr);
    return shown;
}

// Opens the dialog modeless and never shown (it initialises all the same),
// which spares the wait Wine has when an activated window goes.
Shown OpenHidden(TranslatedDialog& dialog)
{
    EXPECT_TRUE(dialog.Create(kDialog));
    Shown shown = Capture(dialog.m_hWnd);
    dialog.DestroyWindow();
    return shown;
}

} // namespace

TEST(LanguageWindows, ADialogIsTranslatedByItsIdentifierWhenItOpens)
{
    LanguageFolder folder;
    folder.Write(L"Config.ini", "[Main]\r\nLanguage=1031\r\n");
    folder.Write(L"German.lng", GermanFile("FontName=Tahoma\r\nFontSize=10\r\n"));
    ASSERT_EQ(1031u, LangInitialize(50000, 50000, folder.Name().c_str(), L".lng", nullptr));

    TranslatedDialog dialog;
    Shown shown = RunModal(dialog);
    EXPECT_EQ(L"Deutscher Titel", shown.caption);
    EXPECT_EQ(L"Beschriftung", shown.label);
    EXPECT_EQ(L"Druecken", shown.button);
    EXPECT_EQ(L"Ankreuzen", shown.check);
    EXPECT_EQ(L"Kind", shown.child);
    // Not in the file: the program's text stays.
    EXPECT_EQ(L"Not in the file", shown.untranslated);
    // Edit, combo and list boxes keep their texts but take the font.
    EXPECT_EQ(L"", shown.edit);
    EXPECT_EQ(L"", shown.combo);
    EXPECT_EQ(L"", shown.list);
    HFONT font = LangGetFont();
    ASSERT_NE(nullptr, font);
    for (HFONT f : shown.fonts)
        EXPECT_EQ(font, f);

    // A section given by name.
    TranslatedDialog named(L"Named");
    shown = OpenHidden(named);
    EXPECT_EQ(L"Mit Namen", shown.caption);
    EXPECT_EQ(L"Label", shown.label);
}

TEST(LanguageWindows, WithoutALanguageFileNothingChanges)
{
    LanguageFolder folder;
    folder.Write(L"Config.ini", "[Main]\r\nLanguage=0\r\n");
    folder.Write(L"German.lng", GermanFile("FontName=Tahoma\r\n"));
    ASSERT_EQ(0u, LangInitialize(50000, 50000, folder.Name().c_str(), L".lng", nullptr));

    TranslatedDialog dialog;
    Shown shown = OpenHidden(dialog);
    EXPECT_EQ(L"Original caption", shown.caption);
    EXPECT_EQ(L"Label", shown.label);
    EXPECT_EQ(shown.dialogFont, shown.fonts[0]);

    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kMenu));
    LangLocalizeMenu(menu, kMenu);
    EXPECT_EQ(L"&File", ItemText(menu, 0));
    DestroyMenu(menu);
}

TEST(LanguageWindows, AMenuIsTranslatedByCommandAndByPopUpPosition)
{
    LanguageFolder folder;
    folder.Write(L"Config.ini", "[Main]\r\nLanguage=1031\r\n");
    folder.Write(L"German.lng", GermanFile(""));
    ASSERT_EQ(1031u, LangInitialize(50000, 50000, folder.Name().c_str(), L".lng", nullptr));

    HMENU menu = LoadMenuW(GetModuleHandleW(nullptr), MAKEINTRESOURCEW(kMenu));
    ASSERT_NE(nullptr, menu);
    LangLocalizeMenu(menu, kMenu);

    HMENU file = GetSubMenu(menu, 0);
    EXPECT_EQ(L"&Datei", ItemText(menu, 0));
    EXPECT_EQ(L"&Bearbeiten", ItemText(menu, 1));
    EXPECT_EQ(L"&Oeffnen", ItemText(file, 0));
    EXPECT_EQ(L"&Zuletzt", ItemText(file, 1));
    EXPECT_EQ(L"E&xportieren", ItemText(file, 2));
    EXPECT_EQ(L"&Beenden", ItemText(file, 4));
    EXPECT_EQ(L"Erste", ItemText(GetSubMenu(file, 1), 0));
    // Not in the file.
    EXPECT_EQ(L"PNG", ItemText(GetSubMenu(file, 2), 0));
    EXPECT_EQ(L"&Undo", ItemText(GetSubMenu(menu, 1), 0));

    // The separator stays one, pop-ups keep their pop-ups and items their state.
    MENUITEMINFOW info = {sizeof(info)};
    info.fMask = MIIM_FTYPE;
    GetMenuItemInfoW(file, 3, TRUE, &info);
    EXPECT_TRUE(info.fType & MFT_SEPARATOR);
    EXPECT_NE(nullptr, GetSubMenu(file, 1));
    EXPECT_TRUE(GetMenuState(file, 3205, MF_BYCOMMAND) & MF_GRAYED);
    EXPECT_TRUE(GetMenuState(GetSubMenu(menu, 1), 3204, MF_BYCOMMAND) & MF_CHECKED);
    EXPECT_EQ(3201u, GetMenuItemID(file, 0));
    DestroyMenu(menu);
}
