/*
 * Lets the user choose the side the tabs sit on and add, rename or remove pages. The list box
 * shows the captions, and each row carries a bare pointer to its page, while the vector behind
 * m_pPages owns the pages. Handlers go from the selected row to its page through PageOfItem, and
 * changes reach the vector at once, without waiting for OK. With no vector set, the list stays
 * empty and adding does nothing.
 */
#include "engine/controls/FOPropTabDlg.h"

#include "engine/controls/FORenameDlg.h"
#include "engine/res/EngineRes.h"
#include "engine/res/TabCalendarRes.h"
#include "foundation/UiLanguage.h"

#include <algorithm>

IMPLEMENT_DYNAMIC(CFOPropTabDlg, CDialog)

BEGIN_MESSAGE_MAP(CFOPropTabDlg, CDialog)
    ON_BN_CLICKED(IDC_FO_TAB_LEFT, &CFOPropTabDlg::OnLeft)
    ON_BN_CLICKED(IDC_FO_TAB_TOP, &CFOPropTabDlg::OnTop)
    ON_BN_CLICKED(IDC_FO_TAB_RIGHT, &CFOPropTabDlg::OnRight)
    ON_BN_CLICKED(IDC_FO_TAB_BOTTOM, &CFOPropTabDlg::OnBottom)
    ON_BN_CLICKED(IDC_FO_TAB_ADD, &CFOPropTabDlg::OnAdd)
    ON_BN_CLICKED(IDC_FO_TAB_EDIT, &CFOPropTabDlg::OnEdit)
    ON_BN_CLICKED(IDC_FO_TAB_REMOVE, &CFOPropTabDlg::OnRemove)
    ON_LBN_DBLCLK(IDC_FO_TAB_PAGES, &CFOPropTabDlg::OnDblClkList)
END_MESSAGE_MAP()

CFOPropTabDlg::CFOPropTabDlg(CWnd* pParent) : CDialog(IDD_FO_TAB, pParent), m_nOrientation(100), m_pPages(nullptr)
{
}

BOOL CFOPropTabDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    LangLocalizeDialog(m_hWnd, IDD_FO_TAB);
    int nButton = 0;
    // These codes must match the ones the four click handlers store. Any other value leaves the
    // buttons as they are and is kept until one is clicked.
    switch (m_nOrientation)
    {
    case 100: nButton = IDC_FO_TAB_TOP; break;
    case 101: nButton = IDC_FO_TAB_LEFT; break;
    case 102: nButton = IDC_FO_TAB_BOTTOM; break;
    case 103: nButton = IDC_FO_TAB_RIGHT; break;
    }
    if (nButton)
        CheckRadioButton(IDC_FO_TAB_LEFT, IDC_FO_TAB_BOTTOM, nButton);
    FillPageList();
    return TRUE;
}

int CFOPropTabDlg::AddItem(CFOTabSubObj* pPage)
{
    // The returned index is where the row landed, which in a sorted list need not be the end. It
    // is negative on failure, and then no pointer is attached.
    const int nItem = static_cast<int>(
        SendDlgItemMessage(IDC_FO_TAB_PAGES, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pPage->m_strCaption.GetString())));
    if (nItem >= 0)
        SendDlgItemMessage(IDC_FO_TAB_PAGES, LB_SETITEMDATA, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(pPage));
    return nItem;
}

void CFOPropTabDlg::FillPageList()
{
    SendDlgItemMessage(IDC_FO_TAB_PAGES, LB_RESETCONTENT);
    if (!m_pPages)
        return;
    for (const std::unique_ptr<CFOTabSubObj>& pPage : *m_pPages)
        AddItem(pPage.get());
}

CFOTabSubObj* CFOPropTabDlg::PageOfItem(int nItem) const
{
    // LB_GETCURSEL gives a negative index when nothing is selected, so callers can pass its result
    // straight in.
    if (nItem < 0)
        return nullptr;
    const LRESULT data = SendDlgItemMessage(IDC_FO_TAB_PAGES, LB_GETITEMDATA, static_cast<WPARAM>(nItem));
    if (data == LB_ERR)
        return nullptr;
    return reinterpret_cast<CFOTabSubObj*>(data);
}

void CFOPropTabDlg::OnLeft()
{
    m_nOrientation = 101;
}

void CFOPropTabDlg::OnTop()
{
    m_nOrientation = 100;
}

void CFOPropTabDlg::OnRight()
{
    m_nOrientation = 103;
}

void CFOPropTabDlg::OnBottom()
{
    m_nOrientation = 102;
}

void CFOPropTabDlg::OnAdd()
{
    if (!m_pPages)
        return;
    std::unique_ptr<CFOTabSubObj> pPage(new CFOTabSubObj);
    pPage->m_strCaption = LangLoadString(IDS_FO_PAGE);
    pPage->m_strPageName = pPage->m_strCaption;
    // Taken before the move, which leaves pPage null. The page itself stays at the same address
    // when the vector grows, so the pointers held by the rows remain valid.
    CFOTabSubObj* pAdded = pPage.get();
    m_pPages->push_back(std::move(pPage));
    AddItem(pAdded);
}

void CFOPropTabDlg::OnEdit()
{
    const int nItem = static_cast<int>(SendDlgItemMessage(IDC_FO_TAB_PAGES, LB_GETCURSEL));
    CFOTabSubObj* pPage = PageOfItem(nItem);
    if (!pPage)
        return;
    CFORenameDlg dlg(this);
    dlg.m_strName = pPage->m_strCaption;
    if (dlg.DoModal() != IDOK)
        return;
    // The page name stays what the page was made with.
    pPage->m_strCaption = dlg.m_strName;
    // A list box can't change a row's text in place, so the row is deleted and added again. Only
    // the row goes; the page stays in the vector. The new row may have another index, so the
    // selection is set from what AddItem returns.
    SendDlgItemMessage(IDC_FO_TAB_PAGES, LB_DELETESTRING, static_cast<WPARAM>(nItem));
    const int nNew = AddItem(pPage);
    SendDlgItemMessage(IDC_FO_TAB_PAGES, LB_SETCURSEL, static_cast<WPARAM>(nNew));
}

void CFOPropTabDlg::OnRemove()
{
    const int nItem = static_cast<int>(SendDlgItemMessage(IDC_FO_TAB_PAGES, LB_GETCURSEL));
    CFOTabSubObj* pPage = PageOfItem(nItem);
    if (!pPage || !m_pPages)
        return;
    // The row goes first, so that none is left pointing to the page when the erase below destroys
    // it.
    SendDlgItemMessage(IDC_FO_TAB_PAGES, LB_DELETESTRING, static_cast<WPARAM>(nItem));
    // The page is found by address, not by row index, so the list and the vector need not be in
    // the same order, and pages with equal captions aren't confused.
    m_pPages->erase(std::remove_if(m_pPages->begin(), m_pPages->end(),
                                   [pPage](const std::unique_ptr<CFOTabSubObj>& p) { return p.get() == pPage; }),
                    m_pPages->end());
}

void CFOPropTabDlg::OnDblClkList()
{
    OnEdit();
}
