// The Header and Footer dialog: the ">" buttons' codes go to the field of
// the last button clicked, and the page size shows in millimetres.
#include "ModalDialogRunner.h"
#include "engine/model/FODataModel.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/ui/FOPrintHeaderFooterDlg.h"
#include "tests/engine/controls/ScratchLanguage.h"

using namespace dlgtest;

namespace {
class HeaderFooterDialog : public MessageBoxes
{
};

CString Text(HWND h, int id)
{
    wchar_t sz[128] = {};
    ::GetDlgItemTextW(h, id, sz, 128);
    return sz;
}
} // namespace

TEST_F(HeaderFooterDialog, CodesGoToTheCaretOfTheLastClickedButtonsField)
{
    CFOPrintHeaderFooterDlg dlg;
    dlg.m_strFooter[1] = L"Printed ";
    dlg.m_strHeader[0] = L"Head";
    CString strHeaderBefore, strFooter;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        // No button used yet: the code goes nowhere.
        ::SendMessageW(h, WM_COMMAND, ID_FO_HF_PAGE_NUMBER, 0);
        strHeaderBefore = Text(h, IDC_FO_HF_HEADER_LEFT);
        // The caret after "Printed ", then a release on the footer centre's
        // button (outside it, so that no menu drops) and the menu's command.
        HWND hEdit = ::GetDlgItem(h, IDC_FO_HF_FOOTER_CENTER);
        ::SendMessageW(hEdit, EM_SETSEL, 8, 8);
        ::SendMessageW(::GetDlgItem(h, IDC_FO_HF_DROP_FOOTER_CENTER), WM_LBUTTONUP, 0, MAKELPARAM(-4, -4));
        ::SendMessageW(h, WM_COMMAND, ID_FO_HF_LONG_DATE, 0);
        strFooter = Text(h, IDC_FO_HF_FOOTER_CENTER);
        Press(h, IDOK);
    });
    EXPECT_EQ(CString(L"Head"), strHeaderBefore);
    EXPECT_EQ(CString(L"Printed &D"), strFooter);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(CString(L"Printed &D"), dlg.m_strFooter[1]);
}

TEST_F(HeaderFooterDialog, ThePageSizeShowsInMillimetres)
{
    EXPECT_EQ(CString(L"210 x 297 mm"), CFOPrintHeaderFooterDlg::PageSizeText(CSize(2100, 2970)));
    CFODataModel page;
    PAGESETUPDLGW psd = {};
    page.GetPrintSettings(psd);
    psd.Flags = (psd.Flags & ~PSD_INTHOUSANDTHSOFINCHES) | PSD_INHUNDREDTHSOFMILLIMETERS;
    psd.ptPaperSize = {21000, 29700};
    page.SetPrintSettings(psd);
    if (psd.hDevNames)
        ::GlobalFree(psd.hDevNames);
    if (psd.hDevMode)
        ::GlobalFree(psd.hDevMode);
    CFOPrintHeaderFooterDlg dlg;
    dlg.m_pModel = &page;
    CString strSize, strFont;
    FO_FONT font;
    font.m_strFaceName = L"Tahoma";
    font.m_nPointSize = 10;
    dlg.SetFontInfo(font);
    RunModal(dlg, [&](HWND h) {
        strSize = Text(h, IDC_FO_HF_PAGE_SIZE);
        strFont = Text(h, IDC_FO_HF_FONT);
        Press(h, IDCANCEL);
    });
    EXPECT_EQ(CString(L"210 x 297 mm"), strSize);
    EXPECT_EQ(CString(L"10,Tahoma"), strFont);
}

// The size's format may come from a language file; one with other
// conversions than the two numbers is not used as a format.
TEST_F(HeaderFooterDialog, ThePageSizeKeepsTheBuiltInFormatForATranslationThatDoesNotFit)
{
    struct Case
    {
        const char* translated;
        LPCWSTR shown;
    };
    const Case cases[] = {
        {"%u x %u Millimeter", L"210 x 297 Millimeter"},
        {"%u x %u x %u mm", L"210 x 297 mm"},
        {"%s x %s mm", L"210 x 297 mm"},
        {"%u mm", L"210 x 297 mm"},
        {"%u x %u mm %n", L"210 x 297 mm"},
        {"%u x %u 100% mm", L"210 x 297 mm"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.translated);
        ScratchLanguage language(std::to_string(IDS_FO_PAGE_SIZE_FORMAT) + "=" + c.translated + "\r\n");
        ASSERT_NE(0u, language.Language());
        EXPECT_EQ(CString(c.shown), CFOPrintHeaderFooterDlg::PageSizeText(CSize(2100, 2970)));
    }
}
