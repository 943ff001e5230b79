// The picture dialog with its preview panel and the picture-path edit that
// opens it, driven inside the system's open dialog: files selected in its
// list, a path typed into its name box, OK and Cancel pressed.
#include "DeskBarTestSupport.h"

#include "imaging/Image.h"
#include "whiteboard/res/TimerRes.h"
#include "whiteboard/tools/BmpDialog.h"
#include "whiteboard/tools/PictureFileEdit.h"

#include <commctrl.h>
#include <dlgs.h>

#include <functional>
#include <vector>

using namespace deskbartest;

namespace {

// Replaces an existing file of that name. A failed assert leaves just this helper; the calling
// code goes on.
void WriteBytes(const std::wstring& path, const void* data, size_t size)
{
    HANDLE f = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, FILE_ATTRIBUTE_NORMAL, nullptr);
    ASSERT_NE(INVALID_HANDLE_VALUE, f);
    DWORD written = 0;
    ::WriteFile(f, data, static_cast<DWORD>(size), &written, nullptr);
    ::CloseHandle(f);
}

// A 24-bit bottom-up bitmap file of one colour.
void WriteBmp(const std::wstring& path, int width, int height)
{
    // Bitmap rows are padded to a multiple of 4 bytes. A width of 40 needs 120 bytes and no
    // padding; a width of 41 needs 123 and gets 124.
    const int row = (width * 3 + 3) / 4 * 4;
    const int data = row * height;
    // 54 bytes are the 14-byte file header plus the 40-byte info header. The fill value gives each
    // pixel the same grey, and the header bytes are then overwritten below.
    std::vector<unsigned char> bytes(54 + data, 0x80);
    // Stores a value low byte first, as the format demands, whatever the alignment of the offset.
    auto put32 = [&](size_t at, unsigned v) {
        for (int i = 0; i < 4; ++i)
            bytes[at + i] = static_cast<unsigned char>(v >> (8 * i));
    };
    bytes[0] = 'B';
    bytes[1] = 'M';
    put32(2, static_cast<unsigned>(bytes.size()));
    put32(6, 0);
    // Where the pixel data begins, directly after both headers.
    put32(10, 54);
    put32(14, 40);
    put32(18, static_cast<unsigned>(width));
    // A positive height means that the rows are stored from the bottom up.
    put32(22, static_cast<unsigned>(height));
    bytes[26] = 1;
    bytes[27] = 0;
    bytes[28] = 24;
    bytes[29] = 0;
    // Clears the rest of the header, which still holds the fill value. It must come before the
    // data size is written at offset 34, or it would wipe that too.
    for (size_t i = 30; i < 54; ++i)
        bytes[i] = 0;
    put32(34, static_cast<unsigned>(data));
    WriteBytes(path, bytes.data(), bytes.size());
}

// Steps run one after the other from a thread timer while the system's
// dialog runs its modal loop; each returns true when it is done.
struct DialogDriver
{
    std::vector<std::function<bool()>> steps;
    // Index of the step to run. Setting it to steps.size() means nothing is left to do.
    size_t next = 0;
    HWND dialog = nullptr; // the system's dialog
    HWND panel = nullptr;  // the preview panel inside it
    DWORD started = 0;
};
// The timer callback receives no pointer of ours, so the running driver is reached through this.
// That allows one driven dialog at a time.
DialogDriver* s_driver = nullptr;

// Recognises the panel by the preview control in it and hands back that control's parent.
// Returning FALSE ends the enumeration at the first match.
BOOL CALLBACK FindPanel(HWND h, LPARAM lParam)
{
    if (::GetDlgCtrlID(h) == IDC_BMP_PREVIEW) {
        *reinterpret_cast<HWND*>(lParam) = ::GetParent(h);
        return FALSE;
    }
    return TRUE;
}

// Picks the visible top-level window that contains the preview panel, so other windows of the
// thread are passed over. The dialog and the panel are set together, so steps may use both.
BOOL CALLBACK FindDialog(HWND h, LPARAM)
{
    HWND panel = nullptr;
    if (::IsWindowVisible(h))
        ::EnumChildWindows(h, &FindPanel, reinterpret_cast<LPARAM>(&panel));
    if (!panel)
        return TRUE;
    s_driver->dialog = h;
    s_driver->panel = panel;
    return FALSE;
}

BOOL CALLBACK FindList(HWND h, LPARAM lParam)
{
    wchar_t cls[64] = {};
    ::GetClassNameW(h, cls, 64);
    if (wcscmp(cls, L"SysListView32") != 0)
        return TRUE;
    *reinterpret_cast<HWND*>(lParam) = h;
    return FALSE;
}

// One timer tick does one thing: look for the dialog, give up, or try the current step. Steps
// therefore must not wait themselves; they return false and are tried again at a later tick.
void CALLBACK DriveDialog(HWND, UINT, UINT_PTR, DWORD)
{
    DialogDriver& d = *s_driver;
    if (!d.dialog) {
        ::EnumThreadWindows(::GetCurrentThreadId(), &FindDialog, 0);
        return;
    }
    // The limit covers the whole run, not a single step. The unsigned difference stays right when
    // the tick count wraps. On giving up the dialog is cancelled, so that the blocked open() call
    // returns.
    if (::GetTickCount() - d.started > 20000) {
        ADD_FAILURE() << "dialog step " << d.next << " did not finish";
        ::PostMessageW(d.dialog, WM_COMMAND, IDCANCEL, 0);
        d.next = d.steps.size();
        return;
    }
    if (d.next < d.steps.size() && d.steps[d.next]())
        ++d.next;
}

// Runs `open` (which shows the dialog) with the steps driving the dialog.
void RunDriven(DialogDriver& driver, const std::function<void()>& open)
{
    // Set before the timer exists, because the callback dereferences it without a check.
    s_driver = &driver;
    driver.started = ::GetTickCount();
    // With no window given, the callback is called from whichever message loop runs on this
    // thread, here the loop of the modal dialog.
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 50, &DriveDialog);
    // Blocks until the dialog has closed; the steps run inside this call.
    open();
    ::KillTimer(nullptr, timer);
    s_driver = nullptr;
}

// Selects the file of that name in the dialog's list; false until listed.
bool SelectFile(HWND dialog, const wchar_t* name)
{
    HWND list = nullptr;
    ::EnumChildWindows(dialog, &FindList, reinterpret_cast<LPARAM>(&list));
    // The list may not be there yet when the dialog has just opened, so the step is simply tried
    // again.
    if (!list)
        return false;
    LVFINDINFOW find = {};
    // A partial match finds "pic" whether the list shows "pic" or "pic.bmp", which depends on the
    // system's setting for hiding extensions.
    find.flags = LVFI_PARTIAL | LVFI_STRING;
    find.psz = name;
    // Starting from -1 searches from the first item.
    const int index = static_cast<int>(::SendMessageW(list, LVM_FINDITEMW, static_cast<WPARAM>(-1),
                                                      reinterpret_cast<LPARAM>(&find)));
    if (index < 0)
        return false;
    // Item index -1 addresses the whole list. The old selection has to go first, or two files
    // would be selected and the dialog would have no single current one.
    LVITEMW none = {};
    none.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&none));
    LVITEMW item = {};
    item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
    item.state = LVIS_SELECTED | LVIS_FOCUSED;
    ::SendMessageW(list, LVM_SETITEMSTATE, static_cast<WPARAM>(index), reinterpret_cast<LPARAM>(&item));
    return true;
}

CString PanelText(HWND panel, int id)
{
    return Text(::GetDlgItem(panel, id));
}

class PictureDialogTest : public DeskBarTest
{
protected:
    void SetUp() override
    {
        DeskBarTest::SetUp();
        wchar_t temp[MAX_PATH] = {};
        ::GetTempPathW(MAX_PATH, temp);
        // The tick count keeps the folder apart from one that an earlier run left behind.
        m_folder = std::wstring(temp) + L"qvpictures" + std::to_wstring(::GetTickCount());
        ::CreateDirectoryW(m_folder.c_str(), nullptr);
        WriteBmp(m_folder + L"\\pic.bmp", 40, 30);     // 3654 bytes
        WriteBmp(m_folder + L"\\tall.bmp", 200, 300);  // 180054 bytes
        // Begins like a bitmap but has no usable header after that. The write leaves out the
        // terminating null.
        const char broken[] = "BM not a picture at all";
        WriteBytes(m_folder + L"\\broken.bmp", broken, sizeof(broken) - 1);
        // The setting is global and outlives a dialog, so it is put back both before and after
        // each test.
        g_bShowPreview = TRUE;
    }
    void TearDown() override
    {
        // The files go first, because RemoveDirectory fails on a folder that is not empty.
        for (const wchar_t* name : {L"\\pic.bmp", L"\\tall.bmp", L"\\broken.bmp"})
            ::DeleteFileW((m_folder + name).c_str());
        ::RemoveDirectoryW(m_folder.c_str());
        g_bShowPreview = TRUE;
        DeskBarTest::TearDown();
    }
    std::wstring m_folder;
};

const wchar_t kFilter[] = L"Image Files|*.bmp;*.jpg;*.png|Any File(*.*)|*.*||";

} // namespace

TEST_F(PictureDialogTest, PreviewShowsWidthHeightAndSizeAndEmptiesForWhatItCannotRead)
{
    DialogDriver d;
    struct Seen
    {
        // The order matters: record() and the expected table fill these by position.
        CString width, height, extra, size;
    };
    std::vector<Seen> seen;
    // Reads d.panel when it is called, not when it is defined, as the panel is unknown until the
    // driver has found the dialog.
    auto record = [&] {
        seen.push_back({PanelText(d.panel, IDC_BMP_WIDTH), PanelText(d.panel, IDC_BMP_HEIGHT),
                        PanelText(d.panel, IDC_BMP_EXTRA), PanelText(d.panel, IDC_BMP_SIZE)});
    };
    // Makes a step that waits for a width text and then records one row. The row is taken once, in
    // the tick where the text has arrived.
    auto waitWidth = [&](const wchar_t* text) {
        return [&d, &record, text] {
            if (PanelText(d.panel, IDC_BMP_WIDTH) != text)
                return false;
            record();
            return true;
        };
    };
    // Selecting a file and seeing its preview are separate steps, because the preview follows some
    // time later. Neighbouring widths differ, so a wait cannot be satisfied by the preceding file.
    // Four waits and two clicks on the check box give six rows.
    d.steps = {
        [&] { return ::IsDlgButtonChecked(d.panel, IDC_BMP_SHOW_PREVIEW) == BST_CHECKED; },
        [&] { return SelectFile(d.dialog, L"pic"); },
        waitWidth(L"Width: 40 pixels"),
        [&] { return SelectFile(d.dialog, L"tall"); },
        waitWidth(L"Width: 200 pixels"),
        [&] { return SelectFile(d.dialog, L"broken"); },
        waitWidth(L""),
        [&] { return SelectFile(d.dialog, L"pic"); },
        waitWidth(L"Width: 40 pixels"),
        // "Show Preview" off empties the lines and the picture; on again
        // shows the current selection at once.
        [&] {
            ::SendDlgItemMessageW(d.panel, IDC_BMP_SHOW_PREVIEW, BM_CLICK, 0, 0);
            record();
            // The extra line is borrowed to carry whether the global picture is still loaded. The
            // fifth expected row has it empty, so the picture must be gone as well as the texts.
            seen.back().extra = g_imgPreview.IsValid() ? L"valid" : L"";
            return true;
        },
        [&] {
            ::SendDlgItemMessageW(d.panel, IDC_BMP_SHOW_PREVIEW, BM_CLICK, 0, 0);
            record();
            return true;
        },
        [&] {
            ::PostMessageW(d.dialog, WM_COMMAND, IDCANCEL, 0);
            return true;
        },
    };
    INT_PTR result = 0;
    RunDriven(d, [&] {
        CBmpDialog dialog(TRUE, nullptr, nullptr, 0, kFilter, nullptr);
        // Opens the dialog in the test folder, so that its list holds the three files.
        dialog.m_ofn.lpstrInitialDir = m_folder.c_str();
        result = dialog.DoModal();
    });
    EXPECT_EQ(IDCANCEL, result);
    // Guards the indexing below when a step gave up early.
    ASSERT_EQ(6u, seen.size());
    // Sizes are whole kilobytes, rounded down: 54 + 120 * 30 = 3654 bytes show as 3 Kb, and 54 +
    // 600 * 300 = 180054 bytes as 175 Kb.
    const Seen expected[] = {
        {L"Width: 40 pixels", L"Height: 30 pixels", L"", L"Size: 3 Kb"},
        {L"Width: 200 pixels", L"Height: 300 pixels", L"", L"Size: 175 Kb"},
        {L"", L"", L"", L""},
        {L"Width: 40 pixels", L"Height: 30 pixels", L"", L"Size: 3 Kb"},
        {L"", L"", L"", L""},
        {L"Width: 40 pixels", L"Height: 30 pixels", L"", L"Size: 3 Kb"},
    };
    for (size_t i = 0; i < 6; ++i) {
        EXPECT_EQ(expected[i].width, seen[i].width) << i;
        EXPECT_EQ(expected[i].height, seen[i].height) << i;
        EXPECT_EQ(expected[i].extra, seen[i].extra) << i;
        EXPECT_EQ(expected[i].size, seen[i].size) << i;
    }
    // Switched off and on again, so the setting ends as it began.
    EXPECT_TRUE(g_bShowPreview);
}

TEST_F(PictureDialogTest, ShowPreviewStaysAsLeftForTheNextDialog)
{
    DialogDriver d;
    // The fixture starts with the preview on, so this one click turns it off. Cancel must not undo
    // that.
    d.steps = {[&] {
                   ::SendDlgItemMessageW(d.panel, IDC_BMP_SHOW_PREVIEW, BM_CLICK, 0, 0);
                   ::PostMessageW(d.dialog, WM_COMMAND, IDCANCEL, 0);
                   return true;
               }};
    RunDriven(d, [&] { CBmpDialog(TRUE, nullptr, nullptr, 0, kFilter, nullptr).DoModal(); });
    EXPECT_FALSE(g_bShowPreview);

    DialogDriver again;
    // Neither of the two button states compared, so a step that did not run is noticed.
    int state = -1;
    CString width;
    again.steps = {[&] { return SelectFile(again.dialog, L"pic"); },
                   [&] {
                       // Give the selection its time; nothing is previewed. (A
                       // wrong preview shows only by chance within this pause;
                       // none cannot fail the check.)
                       if (::GetTickCount() - again.started < 1500)
                           return false;
                       // Read inside the step, because the panel is gone once the dialog has
                       // closed.
                       state = ::IsDlgButtonChecked(again.panel, IDC_BMP_SHOW_PREVIEW);
                       width = PanelText(again.panel, IDC_BMP_WIDTH);
                       ::PostMessageW(again.dialog, WM_COMMAND, IDCANCEL, 0);
                       return true;
                   }};
    RunDriven(again, [&] {
        CBmpDialog dialog(TRUE, nullptr, nullptr, 0, kFilter, nullptr);
        dialog.m_ofn.lpstrInitialDir = m_folder.c_str();
        dialog.DoModal();
    });
    EXPECT_EQ(BST_UNCHECKED, state);
    EXPECT_EQ(CString(), width);
    EXPECT_FALSE(g_imgPreview.IsValid());
}

TEST_F(PictureDialogTest, BrowseButtonPutsTheChosenPathIntoTheEditOnlyWhenItDiffers)
{
    // A bare folder, or a name of blanks before the extension, opens the dialog with no name. A
    // real name is passed on unchanged, with its folder if it has one.
    EXPECT_EQ(CString(), CPictureFileEdit::InitialFileName(L"C:\\pictures\\"));
    EXPECT_EQ(CString(), CPictureFileEdit::InitialFileName(L"C:\\pictures\\   .png"));
    EXPECT_EQ(CString(L"C:\\pictures\\sea.png"), CPictureFileEdit::InitialFileName(L"C:\\pictures\\sea.png"));
    EXPECT_EQ(CString(L"sea"), CPictureFileEdit::InitialFileName(L"sea"));

    toolstest::ColourWindow host;
    ASSERT_TRUE(host.Make(RGB(220, 220, 220), 100, 100, 320, 80));
    CPictureFileEdit edit;
    ASSERT_TRUE(edit.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | ES_AUTOHSCROLL, CRect(10, 10, 260, 32), &host, 4242));
    edit.EnableFileBrowseButton(nullptr, kFilter);
    // In screen coordinates, as it is used unchanged for the non-client messages below.
    const RECT button = edit.GetBrowseButtonRect();
    ASSERT_FALSE(::IsRectEmpty(&button));
    const std::wstring chosen = m_folder + L"\\pic.bmp";

    // From the bare folder the chosen path is new, so the edit counts as modified. When it already
    // holds the chosen path, nothing is written and the flag stays clear.
    const struct
    {
        std::wstring before;
        const wchar_t* expectedName; // in the dialog's name box as it opens
        bool modified;
    } cases[] = {
        {m_folder + L"\\", L"", true},
        {chosen, L"pic.bmp", false},
    };
    for (const auto& c : cases) {
        edit.SetWindowText(c.before.c_str());
        // Cleared after the text is set, so that the flag tells of the dialog's doing alone.
        edit.SetModify(FALSE);
        DialogDriver d;
        // Matches neither expected name, so an unread name box is not mistaken for an empty one.
        CString nameAtOpen = L"?";
        d.steps = {[&] {
                       wchar_t typedName[MAX_PATH] = {};
                       ::SendMessageW(d.dialog, CDM_GETSPEC, MAX_PATH, reinterpret_cast<LPARAM>(typedName));
                       nameAtOpen = typedName;
                       // The name box: cmb13 or, in older dialogs, edt1.
                       for (int box : {cmb13, edt1})
                           ::SendMessageW(d.dialog, CDM_SETCONTROLTEXT, box, reinterpret_cast<LPARAM>(chosen.c_str()));
                       ::PostMessageW(d.dialog, WM_COMMAND, IDOK, 0);
                       return true;
                   }};
        // The button is pressed as the system reports a press in the frame.
        const LPARAM at = MAKELPARAM((button.left + button.right) / 2, (button.top + button.bottom) / 2);
        RunDriven(d, [&] {
            // The hit code found here goes along with the button press, as the system would pass
            // it. The press opens the modal dialog, so the second call returns only after the
            // steps have closed it.
            const LRESULT hit = ::SendMessageW(edit.GetSafeHwnd(), WM_NCHITTEST, 0, at);
            ::SendMessageW(edit.GetSafeHwnd(), WM_NCLBUTTONDOWN, hit, at);
        });
        EXPECT_EQ(CString(c.expectedName), nameAtOpen);
        CString text;
        edit.GetWindowText(text);
        EXPECT_EQ(CString(chosen.c_str()), text);
        EXPECT_EQ(c.modified, edit.GetModify() != FALSE);
        // The focus has to come back to the edit after the dialog.
        EXPECT_EQ(edit.GetSafeHwnd(), ::GetFocus());
    }
    edit.DestroyWindow();
}
