// The pointer page: the picture of the highlight-visibility pointer, the
// shapes of the mouse highlight and the spotlight, their three hot keys
// and Activate buttons; and the dialog of sizes, opacities, colours and
// the size-change hot keys.
#pragma once

#include "pointer/settings/PointerPicturePicker.h"
#include "pointer/settings/SettingsPage.h"

class CDlgPointer : public CSettingsPage
{
public:
    CDlgPointer();
    ~CDlgPointer() override;
    void LoadOptions() override;
    void UpdateActivateButtons() override;
    void EnableAutoOffControls() override;

    // The picker of the pictures offered, from the program's
    // "model\pointer" folder; its window exists once the page does.
    CPopupPointerPictureWnd& GetPicker() { return m_picker; }
    // A picture chosen: stored and shown when the file exists.
    void ChoosePicture(const CString& path);

protected:
    void InitPage() override;
    void AfterInit() override { EnableAutoOffControls(); }
    void ApplyEffectOptions() override;
    BOOL OnPageCommand(UINT id, UINT code) override;
    BOOL OnWndMsg(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

private:
    void LoadPictures();
    void OpenPicker();
    void DrawPreview(const DRAWITEMSTRUCT& item);

    CPopupPointerPictureWnd m_picker;
};

class CDlgPointerEffectAdv : public CSettingsPage
{
public:
    CDlgPointerEffectAdv();
    void LoadOptions() override { LoadSharedControls(); }

protected:
    void InitPage() override;
    void AfterInit() override {}
    void OnHotKeyCaptured(int editId, int hotKeyId, const CHotKey& key) override;
    void OnOK() override;
    void OnCancel() override { EndDialog(IDCANCEL); }
    BOOL PreTranslateMessage(MSG* pMsg) override;

private:
    // The dialog's own values until OK.
    int m_nSpotWidth, m_nSpotHeight, m_nSpotOpacity, m_crSpot;
    int m_nHighlightWidth, m_nHighlightHeight, m_nHighlightOpacity, m_crHighlight;
    int m_nPointerOpacity;
    CHotKey m_keys[2];
    BOOL m_bKeyChanged[2];
};
