/*
 * Runs the system's open or save dialog with an added panel that previews the selected picture.
 * The constructor fills the OPENFILENAME structure, DoModal hands it to the system, and
 * BmpPreviewHookProc receives the panel's messages while the dialog is up. A new selection is
 * loaded into g_imgPreview, and a later WM_DRAWITEM paints from there. That image and the check
 * box state are globals, shared by all CBmpDialog objects.
 */
#include "whiteboard/tools/BmpDialog.h"

#include "framework/ResourceHandle.h"
#include "framework/Wnd.h"
#include "imaging/Image.h"
#include "whiteboard/app/PictureFiles.h"
#include "whiteboard/res/TimerRes.h"

#include <cstdio>

CxImage g_imgPreview;
BOOL g_bShowPreview = TRUE;

namespace {

const int kPathChars = 1024;

void ClearInfoLines(HWND hDlg)
{
    for (int id : {IDC_BMP_WIDTH, IDC_BMP_HEIGHT, IDC_BMP_EXTRA, IDC_BMP_SIZE})
        ::SetDlgItemTextW(hDlg, id, L"");
}

void InvalidatePreview(HWND hDlg)
{
    // InvalidateRect with a null window would repaint all windows on the screen, hence the test.
    if (HWND hArea = ::GetDlgItem(hDlg, IDC_BMP_PREVIEW))
        ::InvalidateRect(hArea, nullptr, TRUE);
}

// The selected file's picture and its facts, or empty lines when it is no
// picture the imaging kit reads.
void PreviewSelection(HWND hDlg)
{
    wchar_t path[kPathChars] = {};
    // hDlg is the panel made from the template; the file dialog that answers this message is its
    // parent.
    const LRESULT got = ::SendMessageW(::GetParent(hDlg), CDM_GETFILEPATH, kPathChars, reinterpret_cast<LPARAM>(path));
    path[kPathChars - 1] = L'\0';
    // A failure at any step drops the previous picture, so it does not linger beside a new
    // selection.
    if (got <= 0 || !IsExistingFile(path) || !LoadImageFile(path, g_imgPreview))
        g_imgPreview.Destroy();
    InvalidatePreview(hDlg);
    if (!g_imgPreview.IsValid()) {
        ClearInfoLines(hDlg);
        return;
    }
    wchar_t line[64];
    swprintf(line, 64, L"Width: %d pixels", static_cast<int>(g_imgPreview.GetWidth()));
    ::SetDlgItemTextW(hDlg, IDC_BMP_WIDTH, line);
    swprintf(line, 64, L"Height: %d pixels", static_cast<int>(g_imgPreview.GetHeight()));
    ::SetDlgItemTextW(hDlg, IDC_BMP_HEIGHT, line);
    HANDLE file = ::CreateFileW(path, GENERIC_READ, FILE_SHARE_READ | FILE_SHARE_WRITE, nullptr, OPEN_EXISTING,
                                FILE_ATTRIBUTE_NORMAL, nullptr);
    // Stays zero when the file cannot be opened, which shows as 0 Kb. The division cuts to whole
    // units: 2047 bytes show as 1.
    LARGE_INTEGER size = {};
    if (file != INVALID_HANDLE_VALUE) {
        ::GetFileSizeEx(file, &size);
        ::CloseHandle(file);
    }
    swprintf(line, 64, L"Size: %ld Kb", static_cast<long>(size.QuadPart / 1024));
    ::SetDlgItemTextW(hDlg, IDC_BMP_SIZE, line);
}

// The picture kept in proportion inside the item, centred across.
void DrawPreview(const DRAWITEMSTRUCT& item)
{
    const RECT& rc = item.rcItem;
    ::FillRect(item.hDC, &rc, ::GetSysColorBrush(COLOR_BTNFACE));
    if (!g_imgPreview.IsValid())
        return;
    const double w = g_imgPreview.GetWidth();
    const double h = g_imgPreview.GetHeight();
    const int itemW = rc.right - rc.left;
    const int itemH = rc.bottom - rc.top;
    RECT out = rc;
    // The picture's longer side fills the item. In an item of 200 x 150, a 400 x 800 picture
    // becomes 75 x 150, set in by 62; an 800 x 400 one becomes 200 x 100, moved down by 25.
    if (h >= w) {
        const int width = static_cast<int>(itemH * w / h);
        out.left = rc.left + (itemW - width) / 2;
        out.right = out.left + width;
    } else {
        const int height = static_cast<int>(itemW * h / w);
        out.top = rc.top + (itemH - height) / 2;
        out.bottom = out.top + height;
    }
    g_imgPreview.Draw(item.hDC, out, &rc, true);
}

} // namespace

CBmpDialog::CBmpDialog(BOOL bOpenFileDialog, LPCWSTR lpszDefExt, LPCWSTR lpszFileName, DWORD dwFlags,
                       LPCWSTR lpszFilter, CWnd* pParentWnd)
    : m_ofn{}, m_bOpenFileDialog(bOpenFileDialog), m_strDefExt(lpszDefExt ? lpszDefExt : L""),
      m_fileName(32768, L'\0')
{
    // The global may still hold the picture of an earlier dialog, which would be drawn before
    // anything is selected.
    g_imgPreview.Destroy();
    // The buffer is zero-filled and its last character is left alone, so a name cut at 32767
    // characters still ends with a null.
    if (lpszFileName)
        wcsncpy(m_fileName.data(), lpszFileName, m_fileName.size() - 1);
    if (lpszFilter) {
        // "text|pattern|...||" as the system wants it: parts ended by nulls.
        for (const wchar_t* p = lpszFilter; *p; ++p)
            m_filter.push_back(*p == L'|' ? L'\0' : *p);
        // These two nulls end the list even when the filter comes without its closing bars.
        m_filter.push_back(L'\0');
        m_filter.push_back(L'\0');
    }
    m_ofn.lStructSize = sizeof(m_ofn);
    m_ofn.hwndOwner = pParentWnd ? pParentWnd->GetSafeHwnd() : nullptr;
    m_ofn.hInstance = AfxGetResourceHandle();
    // The structure points into the members: the filter must be complete by now, as growing could
    // move it, and the object must stay in place while the dialog runs.
    m_ofn.lpstrFilter = m_filter.empty() ? nullptr : m_filter.data();
    m_ofn.nFilterIndex = 1;
    m_ofn.lpstrFile = m_fileName.data();
    m_ofn.nMaxFile = static_cast<DWORD>(m_fileName.size());
    m_ofn.lpstrDefExt = m_strDefExt.IsEmpty() ? nullptr : static_cast<LPCWSTR>(m_strDefExt);
    // The template and hook fields count only with their enable flags, and the CDN_ notifications
    // need OFN_EXPLORER.
    m_ofn.Flags = dwFlags | OFN_EXPLORER | OFN_ENABLETEMPLATE | OFN_ENABLEHOOK | OFN_HIDEREADONLY;
    if (bOpenFileDialog)
        m_ofn.Flags |= OFN_FILEMUSTEXIST | OFN_PATHMUSTEXIST;
    m_ofn.lpTemplateName = MAKEINTRESOURCEW(IDD_BMP_PREVIEW);
    m_ofn.lpfnHook = &BmpPreviewHookProc;
}

INT_PTR CBmpDialog::DoModal()
{
    const BOOL ok = m_bOpenFileDialog ? ::GetOpenFileNameW(&m_ofn) : ::GetSaveFileNameW(&m_ofn);
    // Cancelling and failing look alike to the caller: an empty name and IDCANCEL.
    if (!ok)
        m_fileName[0] = L'\0';
    return ok ? IDOK : IDCANCEL;
}

UINT_PTR CALLBACK BmpPreviewHookProc(HWND hDlg, UINT uMsg, WPARAM wParam, LPARAM lParam)
{
    switch (uMsg) {
    case WM_DRAWITEM: {
        const auto* item = reinterpret_cast<const DRAWITEMSTRUCT*>(lParam);
        if (item && item->CtlID == IDC_BMP_PREVIEW)
            DrawPreview(*item);
        break;
    }
    case WM_NOTIFY: {
        const auto* hdr = reinterpret_cast<const NMHDR*>(lParam);
        if (!hdr)
            break;
        if (hdr->code == CDN_INITDONE)
            ::CheckDlgButton(hDlg, IDC_BMP_SHOW_PREVIEW, g_bShowPreview ? BST_CHECKED : BST_UNCHECKED);
        else if (hdr->code == CDN_SELCHANGE && ::IsDlgButtonChecked(hDlg, IDC_BMP_SHOW_PREVIEW) == BST_CHECKED)
            PreviewSelection(hDlg);
        break;
    }
    case WM_COMMAND:
        if (LOWORD(wParam) == IDC_BMP_SHOW_PREVIEW && HIWORD(wParam) == BN_CLICKED) {
            g_bShowPreview = ::IsDlgButtonChecked(hDlg, IDC_BMP_SHOW_PREVIEW) == BST_CHECKED;
            if (g_bShowPreview) {
                PreviewSelection(hDlg);
            } else {
                // This only marks the area; when it is painted the picture is already gone, and
                // DrawPreview leaves the plain background.
                InvalidatePreview(hDlg);
                g_imgPreview.Destroy();
                ClearInfoLines(hDlg);
            }
        }
        break;
    default: break;
    }
    // Zero lets the dialog carry on with its own handling of the message.
    return 0;
}
