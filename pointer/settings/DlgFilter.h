// The keystroke filter dialog: which keystrokes the display shows, and the
// custom key combinations it never shows. Stores on OK only.
#pragma once

#include "foundation/HotKey.h"
#include "foundation/SkinDialog.h"

#include <vector>

class CDlgFilter : public CSkinDialog
{
public:
    CDlgFilter();

    // The combinations listed now, in list order.
    const std::vector<CHotKey>& GetListed() const { return m_listed; }

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void EnableCustom(BOOL on);
    void OnAdd();
    void OnRemove();

    std::vector<CHotKey> m_listed;
    CHotKey m_held;
};
