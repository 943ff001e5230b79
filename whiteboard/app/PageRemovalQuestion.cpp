#include "whiteboard/app/PageRemovalQuestion.h"

#include "framework/MessageBox.h"

BOOL AskRemovePage(HWND hOwner, const CString& caption)
{
    // The caption goes in as text, never as a format: it comes from a document.
    const CString question = CString(L"Remove the page \"") + caption + L"\" and everything drawn on it?";
    return qvwnd::ShowMessageBox(hOwner, question, L"Quorvin Pro", MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) ==
           IDYES;
}
