// The Page Setting dialogs: a colour picked on the page's button makes the
// page a single colour, and the form keeps its font in screen pixels.
#include "ModalDialogRunner.h"
#include "engine/res/PropDialogsRes.h"
#include "engine/ui/FOPagePropDlg.h"
#include "engine/ui/FOPickerDrawing.h"

using namespace dlgtest;

namespace {
// Opens the page and form dialogs modally and drives them from a lambda that runs while the window
// exists. The lambda copies control states into locals, because the controls are gone once
// RunModal returns, and ends by pressing OK. The checks afterwards compare those locals, the
// returned code and the members the dialog wrote back.
class PageSettingDialogs : public MessageBoxes
{
};
} // namespace

TEST_F(PageSettingDialogs, APickedPageColourMakesASingleColourPage)
{
    CFOPagePropDlg dlg;
    // Current and initial values start equal, so a set m_bChanged at the end must come from the
    // colour choice.
    dlg.m_nFillType = dlg.m_nInitFillType = 45;
    dlg.m_crFill = dlg.m_crInitFill = RGB(255, 255, 255);
    bool bColorEnabled = true;
    int nSampleType = -1;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        // Read before any input, so it shows the state that fill type 45 alone produces.
        bColorEnabled = ::IsWindowEnabled(::GetDlgItem(h, IDC_FO_PAGE_COLOR)) != FALSE;
        // The colour button reports a red choice.
        CFODropPickerButton* pButton =
            dynamic_cast<CFODropPickerButton*>(CWnd::FromHandlePermanent(::GetDlgItem(h, IDC_FO_PAGE_COLOR)));
        // A failed ASSERT leaves only this lambda, so the OK press further down would be skipped.
        ASSERT_NE(nullptr, pButton);
        pButton->SetValue(static_cast<int>(RGB(255, 0, 0)));
        ::SendMessageW(h, FO_MSG_COLOR_BASE, RGB(255, 0, 0), IDC_FO_PAGE_COLOR);
        CFOFillSampleButton* pSample =
            dynamic_cast<CFOFillSampleButton*>(CWnd::FromHandlePermanent(::GetDlgItem(h, IDC_FO_FILL_SAMPLE)));
        ASSERT_NE(nullptr, pSample);
        nSampleType = pSample->GetFillType();
        Press(h, IDOK);
    });
    EXPECT_FALSE(bColorEnabled); // a gradient page starts on "Fill Effects"
    EXPECT_EQ(1, nSampleType);
    EXPECT_EQ(IDOK, result);
    EXPECT_EQ(1, dlg.m_nFillType);
    EXPECT_EQ(RGB(255, 0, 0), dlg.m_crFill);
    EXPECT_TRUE(dlg.m_bChanged);
}

TEST_F(PageSettingDialogs, AFormFontOfTwelvePointsShowsTwelve)
{
    FO_FONT font;
    font.m_strFaceName = L"Tahoma";
    font.m_nPointSize = 12;
    font.m_nWeight = 400;
    CFOFormPropDlg dlg;
    dlg.SetFontInfo(font);
    dlg.m_nFillType = dlg.m_nInitFillType = 1;
    CString strSize, strFace;
    const INT_PTR result = RunModal(dlg, [&](HWND h) {
        wchar_t sz[64] = {};
        ::GetDlgItemTextW(h, IDC_FO_FORM_SIZE, sz, 64);
        strSize = sz;
        ::GetDlgItemTextW(h, IDC_FO_FORM_FACE, sz, 64);
        strFace = sz;
        Press(h, IDOK);
    });
    EXPECT_EQ(IDOK, result);
    // A negative lfHeight asks for a character height in pixels: at 96 dots per inch, 12 points
    // give -(12 * 96 / 72) = -16.
    EXPECT_EQ(-::MulDiv(12, CFOFormPropDlg::ScreenResolution(), 72), dlg.m_logFont.lfHeight);
    EXPECT_EQ(CString(L"12"), strSize);
    EXPECT_EQ(CString(L"Tahoma"), strFace);
}
