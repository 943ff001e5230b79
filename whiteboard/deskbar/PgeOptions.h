// The two preference pages of the program's own: General (dialog 21283) and
// Drawing (dialog 369). Each takes its values from the options when it is
// made, shows them in its check boxes, and writes them back on Apply.
#pragma once

#include "framework/Dialog.h"
#include "framework/String.h"

class CSkelvinOption;

// A page of the preferences sheet: a child dialog with a title that is
// applied when the sheet's OK is pressed.
class CPreferencePage : public CDialog
{
    DECLARE_DYNAMIC(CPreferencePage)
public:
    explicit CPreferencePage(UINT nIDTemplate);

    UINT GetTemplateId() const { return m_nTemplateId; }
    // The language file's caption of the dialog; empty: the template's.
    const CString& GetTitle() const { return m_strTitle; }
    BOOL OnInitDialog() override;
    // Reads the check boxes and writes the options; TRUE when done.
    virtual BOOL OnApply();

protected:
    virtual void WriteOptions(CSkelvinOption& option) = 0;

    UINT m_nTemplateId;
    CString m_strTitle;
};

class CPgeOptGenral : public CPreferencePage
{
    DECLARE_DYNAMIC(CPgeOptGenral)
public:
    CPgeOptGenral();
    int m_nTopmost;
    int m_nNoUpdateCheck;
    int m_nReshowOnClick;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void WriteOptions(CSkelvinOption& option) override;
};

class CPgeOptDrawing : public CPreferencePage
{
    DECLARE_DYNAMIC(CPgeOptDrawing)
public:
    CPgeOptDrawing();
    int m_nContinuous;
    int m_nDrawOver;
    int m_nNoInk;
    int m_nHideCursor;

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void WriteOptions(CSkelvinOption& option) override;
};
