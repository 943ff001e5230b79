// Dialog data exchange: DoDataExchange moves values between controls and
// member variables (DDX_), in the direction m_bSaveAndValidate says, and
// checks them on the way in (DDV_). A value that does not parse or is out of
// range is reported in a message box, its control gets the focus, and
// Fail() throws a CUserException that UpdateData turns into FALSE.
#pragma once

#include "framework/Types.h"
#include "framework/String.h"

#ifndef AFXAPI
#define AFXAPI __stdcall
#endif

class CWnd;

class CDataExchange
{
public:
    CDataExchange(CWnd* pDlgWnd, BOOL bSaveAndValidate);

    BOOL m_bSaveAndValidate; // TRUE: controls -> variables, with validation
    CWnd* m_pDlgWnd;
    UINT m_idLastControl;    // the control DDV_ functions apply to
    BOOL m_bEditLastControl;

    // The control's window; remembers it as the one a failure points at.
    // Throws CNotSupportedException when the dialog has no such control.
    HWND PrepareCtrl(int nIDC);
    HWND PrepareEditCtrl(int nIDC);
    // Focus (and selection) to the last control, then CUserException.
    [[noreturn]] void Fail();
};

// Text of a control, parsed or formatted. An unparsable value (or one the
// type cannot hold) fails with "Please enter an integer." / "Please enter a
// number." (for unsigned types "Please enter a positive integer.").
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, BYTE& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, short& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, int& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, UINT& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, long& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, DWORD& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, float& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, double& value);
void AFXAPI DDX_Text(CDataExchange* pDX, int nIDC, CString& value);
// Check box state: 0, 1, or 2 (indeterminate).
void AFXAPI DDX_Check(CDataExchange* pDX, int nIDC, int& value);
// nIDC is the first radio button of a group (WS_GROUP); value is the index
// of the checked one in the group, -1 for none.
void AFXAPI DDX_Radio(CDataExchange* pDX, int nIDC, int& value);
// Selected index, -1 for none.
void AFXAPI DDX_CBIndex(CDataExchange* pDX, int nIDC, int& index);
void AFXAPI DDX_LBIndex(CDataExchange* pDX, int nIDC, int& index);
// The selected (or typed) string; loading selects the first item that
// starts with value (a combo box with an edit field shows value itself).
void AFXAPI DDX_CBString(CDataExchange* pDX, int nIDC, CString& value);
void AFXAPI DDX_LBString(CDataExchange* pDX, int nIDC, CString& value);
// A trackbar's position.
void AFXAPI DDX_Slider(CDataExchange* pDX, int nIDC, int& value);
// Subclasses the dialog's control nIDC into rControl, once.
void AFXAPI DDX_Control(CDataExchange* pDX, int nIDC, CWnd& rControl);

// Range checks for the value just exchanged, when saving: "Please enter an
// integer between %d and %d." / "Please enter a number between %s and %s."
void AFXAPI DDV_MinMaxInt(CDataExchange* pDX, int value, int minVal, int maxVal);
void AFXAPI DDV_MinMaxUInt(CDataExchange* pDX, UINT value, UINT minVal, UINT maxVal);
void AFXAPI DDV_MinMaxLong(CDataExchange* pDX, long value, long minVal, long maxVal);
void AFXAPI DDV_MinMaxDWord(CDataExchange* pDX, DWORD value, DWORD minVal, DWORD maxVal);
void AFXAPI DDV_MinMaxByte(CDataExchange* pDX, BYTE value, BYTE minVal, BYTE maxVal);
void AFXAPI DDV_MinMaxFloat(CDataExchange* pDX, float const& value, float minVal, float maxVal);
void AFXAPI DDV_MinMaxDouble(CDataExchange* pDX, double const& value, double minVal, double maxVal);
// "Enter no more than %d characters."; when loading, limits an edit
// control to nChars.
void AFXAPI DDV_MaxChars(CDataExchange* pDX, CString const& value, int nChars);
