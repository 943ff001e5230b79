// Helpers of the navigator, quick-launch and music pane tests: a main frame
// that counts the page-list refreshes, a fresh document, a drop of files as
// the shell makes it, short generated sound files and a list's rows read back.
#pragma once

#include "DeskBarTestSupport.h"
#include "ScratchFolder.h"
#include "WaveFile.h"
#include "framework/MessageBox.h"
#include "whiteboard/app/ItemData.h"
#include "whiteboard/app/SkelvinDoc.h"
#include "whiteboard/deskbar/UpDownListCtrl.h"

#include <shlobj.h>

#include <memory>
#include <vector>

namespace panestest {

class FakeFrame : public IMainFrameLink
{
public:
    int pageListRefreshes = 0;
    void UpdatePageCombo(BOOL) override { ++pageListRefreshes; }
};

// A document as New makes it: the screen page 1000 and the boards 1001
// and 1002.
inline std::unique_ptr<CSkelvinDoc> NewDocument()
{
    auto doc = std::make_unique<CSkelvinDoc>();
    if (!doc->OnNewDocument())
        return nullptr;
    return doc;
}

// A drop of the paths, as the shell hands it to a window; the receiver
// finishes (frees) it.
inline HDROP MakeDrop(const std::vector<CString>& paths)
{
    size_t chars = 1;
    for (const CString& p : paths)
        chars += p.GetLength() + 1;
    HGLOBAL h = GlobalAlloc(GHND, sizeof(DROPFILES) + chars * sizeof(wchar_t));
    DROPFILES* drop = static_cast<DROPFILES*>(GlobalLock(h));
    drop->pFiles = sizeof(DROPFILES);
    drop->fWide = TRUE;
    wchar_t* out = reinterpret_cast<wchar_t*>(reinterpret_cast<BYTE*>(drop) + sizeof(DROPFILES));
    for (const CString& p : paths) {
        memcpy(out, static_cast<LPCWSTR>(p), p.GetLength() * sizeof(wchar_t));
        out += p.GetLength() + 1;
    }
    GlobalUnlock(h);
    return static_cast<HDROP>(h);
}

// Column texts of every row, and the selected rows.
inline std::vector<std::wstring> Column(OUpDownListCtrl& list, int column)
{
    std::vector<std::wstring> texts;
    for (int row = 0; row < list.GetItemCount(); ++row)
        texts.push_back(static_cast<LPCWSTR>(list.GetItemText(row, column)));
    return texts;
}

inline std::vector<int> Selected(OUpDownListCtrl& list)
{
    std::vector<int> rows;
    for (int row = list.GetNextItem(-1, LVNI_SELECTED); row >= 0; row = list.GetNextItem(row, LVNI_SELECTED))
        rows.push_back(row);
    return rows;
}

inline void SelectOnly(OUpDownListCtrl& list, std::initializer_list<int> rows)
{
    for (int row = 0; row < list.GetItemCount(); ++row)
        list.SetItemState(row, 0, LVIS_SELECTED | LVIS_FOCUSED);
    for (int row : rows)
        list.SetItemState(row, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
}

// Whether the tool bar's button for the command is enabled after the bar
// asked its owner.
inline bool ButtonEnabled(CBCGPToolBar& bar, UINT nID)
{
    bar.UpdateButtons(FALSE);
    const int index = bar.CommandToIndex(nID);
    return index >= 0 && bar.GetButton(index)->m_bEnabled;
}

// The desk bar with one pane shown and loaded from a fresh document; the
// framework's message boxes are recorded and answered with `answer`.
class PaneTest : public deskbartest::DeskBarTest
{
protected:
    void SetUp() override
    {
        DeskBarTest::SetUp();
        g_pMainFrameLink = &frame;
        doc = NewDocument();
        ASSERT_TRUE(doc);
        AfxSetMessageBoxHook([this](LPCTSTR text, LPCTSTR, UINT) {
            boxes.push_back(text);
            return answer;
        });
    }
    void TearDown() override
    {
        AfxSetMessageBoxHook(nullptr);
        CDialog::SetModalTestHook(nullptr);
        DeskBarTest::TearDown();
        g_pMainFrameLink = nullptr;
    }
    // The bar with the pane's tab chosen and the document loaded; null
    // when the bar cannot be made.
    CDlgControl* ShowPane(int nPane)
    {
        CDlgControl* bar = MakeBar();
        if (bar == nullptr)
            return nullptr;
        bar->GetTabStrip().SelectTab(nPane);
        g_pDeskBarLink->LoadPanes(doc.get());
        deskbartest::PumpTranslated(30);
        return bar;
    }

    FakeFrame frame;
    std::unique_ptr<CSkelvinDoc> doc;
    ScratchFolder folder;
    std::vector<CString> boxes;
    int answer = IDYES;
};

} // namespace panestest
