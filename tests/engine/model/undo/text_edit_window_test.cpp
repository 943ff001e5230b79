// Editing a text shape in place, in a real window with real messages: the
// editor child 2234, Enter and Esc ending the edit, Shift+Enter breaking a
// line, the caption change as one undoable step, growing while typing, and
// the clipboard rules.
#include "UndoTestSupport.h"

#include "engine/shapes/FOStaticShape.h"
#include "engine/shapes/FOTextEdit.h"
#include "engine/view/FODrawView.h"
#include "tests/support/PreTranslatedPump.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace {
// Runs the messages as the program's loop does: each goes through the
// pre-translation of its window and its parents first.
void Pump(int nRounds = 5)
{
    PumpRounds(nRounds, 5, PreTranslatedByWindows);
}

// Holds the given keys down in this thread's key state, as the keyboard
// would while the messages arrive.
class HeldKeys
{
public:
    // Sets the high bit, 0x80, which marks a key as down in the state table. Code that asks
    // GetKeyState on this thread then sees the key held, although no key message was posted for
    // it.
    explicit HeldKeys(std::initializer_list<int> keys)
    {
        BYTE state[256] = {};
        ::GetKeyboardState(state);
        for (int key : keys)
            state[key] = 0x80;
        ::SetKeyboardState(state);
    }
    // Releases all keys instead of bringing back the state found at the start. Objects of this
    // class should not be nested, as the inner one would end the keys of the outer one too.
    ~HeldKeys()
    {
        BYTE state[256] = {};
        ::SetKeyboardState(state);
    }
};

// Builds the lParam of a key message: repeat count 1 in the low word, the scan code from bit 16
// up, and for a release bits 30 and 31, meaning the key was down and is now going up. With scan
// code 0x1C for Enter this gives 0x001C0001 for the press and 0xC01C0001 for the release.
LPARAM KeyLParam(UINT nVirtKey, bool bUp = false)
{
    const UINT nScan = ::MapVirtualKeyW(nVirtKey, MAPVK_VK_TO_VSC);
    LPARAM l = 1 | (static_cast<LPARAM>(nScan) << 16);
    if (bUp)
        l |= (static_cast<LPARAM>(3) << 30);
    return l;
}

class TextEditWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(m_frame.CreateEx(0, AfxRegisterWndClass(0), L"page", WS_POPUP | WS_CLIPCHILDREN, 50, 50, 500,
                                     300, nullptr, nullptr));
        ASSERT_TRUE(m_view.Create(&m_frame, CRect(0, 0, 500, 300), 1));
        // Shows the frame without activating it, so a test run does not take the activation from
        // another window.
        m_frame.SetWindowPos(nullptr, 0, 0, 0, 0,
                             SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
        m_view.SetModel(&m_page);
        m_pShape = new CFOStaticShape;
        m_pShape->AddRef();
        m_pShape->Create(CRect(40, 40, 200, 80), L"Before");
        m_page.AttachShape(m_pShape);
        m_page.InsertShape(m_pShape);
        m_page.ClearUndoRedo();
        Pump();
    }
    // The order matters. An edit left open is ended while the view, page and shape all still
    // exist. The view then lets go of the page, because m_page is declared after m_view and is
    // therefore destroyed before it.
    void TearDown() override
    {
        m_view.EndTextEdit();
        m_view.SetModel(nullptr);
        m_frame.DestroyWindow();
        m_pShape->Release();
    }

    // Looked up anew on each call and null when no editor is open, which is how the tests tell
    // that an edit has ended.
    HWND Editor() const { return ::GetDlgItem(m_view.m_hWnd, FO_TEXT_EDIT_ID); }

    // Posts the characters themselves, with no key presses around them, so keyboard layout and
    // held keys play no part in which characters arrive.
    void Type(const wchar_t* text)
    {
        for (const wchar_t* p = text; *p; ++p)
            ::PostMessageW(Editor(), WM_CHAR, *p, 1);
        Pump();
    }

    // Posted and not sent, because only messages taken from the queue pass through
    // pre-translation. The press may close the editor, as Enter does, so it is looked up again and
    // the release is posted only if it is still there.
    void Press(UINT nVirtKey)
    {
        ::PostMessageW(Editor(), WM_KEYDOWN, nVirtKey, KeyLParam(nVirtKey));
        Pump();
        if (HWND hEditor = Editor())
        {
            ::PostMessageW(hEditor, WM_KEYUP, nVirtKey, KeyLParam(nVirtKey, true));
            Pump();
        }
    }

    // Reads what the window shows, not the shape's caption, and at most 511 characters of it.
    CString EditorText() const
    {
        wchar_t buffer[512] = {};
        ::GetWindowTextW(Editor(), buffer, 512);
        return buffer;
    }

    CString Caption() const { return m_pShape->GetDefaultProperty()->GetCaption(); }

    CWnd m_frame;
    CFODrawView m_view;
    CFODataModel m_page;
    CFOStaticShape* m_pShape = nullptr;
};
}

// Checks the real window: its class, its style and its place. The shape starts at x 40, and the
// editor's left edge may lie up to 20 further in, which leaves room for a text margin.
TEST_F(TextEditWindow, TheEditorOpensAsChild2234OverTheShape)
{
    ASSERT_TRUE(m_view.StartTextEdit(m_pShape));
    Pump();
    HWND hEditor = Editor();
    ASSERT_NE(nullptr, hEditor);
    wchar_t className[32] = {};
    ::GetClassNameW(hEditor, className, 32);
    EXPECT_EQ(0, _wcsicmp(L"Edit", className));
    EXPECT_TRUE(::IsWindowVisible(hEditor));
    EXPECT_TRUE(::GetWindowLongPtrW(hEditor, GWL_STYLE) & ES_MULTILINE);
    EXPECT_EQ(CString(L"Before"), EditorText());
    // Laid over the shape's text area.
    CRect rc;
    ::GetWindowRect(hEditor, &rc);
    // GetWindowRect answers in screen coordinates, while the shape's rectangle is in those of the
    // view.
    m_view.ScreenToClient(&rc);
    EXPECT_GE(rc.left, 40);
    EXPECT_LE(rc.left, 60);
    EXPECT_GE(rc.top, 40);
}

// The editor's font is the shape's at the view's zoom.
TEST_F(TextEditWindow, TheEditorsFontFollowsTheViewsZoom)
{
    // Returns 0 if the editor has no font of its own or is missing. A font height may be negative,
    // which means character height, so only its size counts. The 0L gives both returns the type
    // long, which the lambda needs to have a single return type.
    auto EditorFontHeight = [&] {
        HFONT hFont = reinterpret_cast<HFONT>(::SendMessageW(Editor(), WM_GETFONT, 0, 0));
        LOGFONTW lf = {};
        if (!hFont || !::GetObjectW(hFont, sizeof(lf), &lf))
            return 0L;
        return std::labs(lf.lfHeight);
    };
    ASSERT_TRUE(m_view.StartTextEdit(m_pShape));
    const long nAtOne = EditorFontHeight();
    ASSERT_GT(nAtOne, 0);
    // The edit is ended before the zoom changes, so the second height comes from an editor opened
    // at the new scale.
    m_view.EndTextEdit();

    m_view.SetZoomScale(2.0);
    ASSERT_TRUE(m_view.StartTextEdit(m_pShape));
    const long nAtTwo = EditorFontHeight();
    // Allows 2 units for rounding: a height of 13 at scale 1 may become 24 to 28 at scale 2.
    EXPECT_NEAR(2 * nAtOne, nAtTwo, 2);
}

// The view is never stored, but a program may create it by its class name.
TEST(DrawViewClass, IsCreatableByName)
{
    // Finds the class by its name in the run-time class list, which works only for a class
    // declared and implemented as dynamically creatable.
    CObject* pObject = CRuntimeClass::CreateObject("CFODrawView");
    ASSERT_NE(nullptr, pObject);
    EXPECT_EQ(RUNTIME_CLASS(CFODrawView), pObject->GetRuntimeClass());
    delete pObject;
}

// While the user types, only the editor's text changes and the caption stays as it was. Enter then
// writes the caption once, so five typed characters make one undo step and not five.
TEST_F(TextEditWindow, EnterEndsTheEditAndTheCaptionChangeIsOneUndoableStep)
{
    ASSERT_TRUE(m_view.StartTextEdit(m_pShape));
    Pump();
    Type(L"After");
    EXPECT_EQ(CString(L"After"), EditorText()); // everything was selected, so it is replaced
    EXPECT_EQ(CString(L"Before"), Caption());

    Press(VK_RETURN);
    // Three places must agree that the edit is over: the child window is gone, the shape no longer
    // counts as editing, and the view has no edit shape.
    EXPECT_EQ(nullptr, Editor());
    EXPECT_FALSE(m_pShape->IsEditing());
    EXPECT_EQ(nullptr, m_view.GetEditShape());
    EXPECT_EQ(CString(L"After"), Caption());
    EXPECT_EQ(1, m_page.GetUndoCount());
    EXPECT_EQ(CString(L"Change Shape Property"), DescriptionOf(m_page.PeekUndo()));

    m_page.Undo();
    EXPECT_EQ(CString(L"Before"), Caption());
    m_page.Redo();
    EXPECT_EQ(CString(L"After"), Caption());
}

// Nothing is typed here, so the text still equals the caption and ending the edit makes no step.
// What Esc does with text already changed is not covered.
TEST_F(TextEditWindow, EscEndsTheEditAndAnUnchangedTextRecordsNothing)
{
    ASSERT_TRUE(m_view.StartTextEdit(m_pShape));
    Pump();
    Press(VK_ESCAPE);
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(0, m_page.GetUndoCount());
}

TEST_F(TextEditWindow, ShiftEnterBreaksTheLineInMultiLineText)
{
    ASSERT_TRUE(m_view.StartTextEdit(m_pShape));
    Pump();
    Type(L"one");
    {
        // Held only within this block, since the later Enter has to arrive without Shift to end
        // the edit.
        HeldKeys shift({VK_SHIFT});
        Press(VK_RETURN);
    }
    ASSERT_NE(nullptr, Editor());
    Type(L"two");
    EXPECT_EQ(CString(L"one\r\ntwo"), EditorText());
    Press(VK_RETURN);
    EXPECT_EQ(nullptr, Editor());
    EXPECT_EQ(CString(L"one\r\ntwo"), Caption());
    EXPECT_EQ(1, m_page.GetUndoCount());
}

TEST_F(TextEditWindow, ShiftEnterEndsTheEditOfSingleLineText)
{
    // Set before the edit starts, so that the editor is opened for single-line text. Shift then
    // makes no difference and Enter ends the edit.
    m_pShape->GetDefaultProperty()->SetMultiLine(FALSE);
    ASSERT_TRUE(m_view.StartTextEdit(m_pShape));
    Pump();
    HeldKeys shift({VK_SHIFT});
    Press(VK_RETURN);
    EXPECT_EQ(nullptr, Editor());
}

// The five lines need more height than the shape has. It may grow only downwards: the top left
// corner must stay where it was, or the text would move under the user's hands.
TEST_F(TextEditWindow, TheShapeGrowsWhileTheUserTypes)
{
    ASSERT_TRUE(m_view.StartTextEdit(m_pShape));
    Pump();
    const CRect before = m_pShape->GetRect();
    Type(L"a line of text\r\nand another\r\nand a third\r\nand a fourth\r\nand a fifth");
    EXPECT_GT(m_pShape->GetRect().Height(), before.Height());
    EXPECT_EQ(before.TopLeft(), m_pShape->GetRect().TopLeft());
}

// The private format marks text that must not be pasted here, even though ordinary text lies
// beside it. The refusal is tried through CanPaste, through Paste and through the typed Ctrl+V
// character, which reaches the editor by another path.
TEST_F(TextEditWindow, PasteIsRefusedWhileThePrivateFormatIsOnTheClipboard)
{
    ASSERT_TRUE(m_view.StartTextEdit(m_pShape));
    Pump();
    CFOTextEdit* pEdit = m_pShape->GetEditWnd();
    ASSERT_NE(nullptr, pEdit);
    auto putOnClipboard = [&](BOOL bPrivate) {
        // The lambda returns nothing because ASSERT_TRUE can only be used in a function without a
        // result.
        ASSERT_TRUE(::OpenClipboard(m_frame.m_hWnd));
        ::EmptyClipboard();
        const wchar_t text[] = L"pasted";
        // The size includes the closing zero that CF_UNICODETEXT requires. Once SetClipboardData
        // succeeds the system owns the memory, so it is not freed here.
        HGLOBAL h = ::GlobalAlloc(GMEM_MOVEABLE, sizeof(text));
        memcpy(::GlobalLock(h), text, sizeof(text));
        ::GlobalUnlock(h);
        ::SetClipboardData(CF_UNICODETEXT, h);
        if (bPrivate)
        {
            // The contents are left unset, as only the presence of the format matters.
            HGLOBAL hPrivate = ::GlobalAlloc(GMEM_MOVEABLE, 4);
            ::SetClipboardData(pEdit->GetPrivateFormat(), hPrivate);
        }
        ::CloseClipboard();
    };

    putOnClipboard(TRUE);
    EXPECT_FALSE(pEdit->CanPaste());
    EXPECT_FALSE(pEdit->Paste());
    {
        HeldKeys ctrl({VK_CONTROL});
        ::PostMessageW(Editor(), WM_CHAR, 22, 1); // Ctrl+V
        Pump();
    }
    EXPECT_EQ(CString(L"Before"), EditorText());

    putOnClipboard(FALSE);
    EXPECT_TRUE(pEdit->CanPaste());
    EXPECT_TRUE(pEdit->Paste());
    // The whole text was still selected from the start of the edit, so the paste replaces "Before"
    // instead of adding to it.
    EXPECT_EQ(CString(L"pasted"), EditorText());
}

// Copy reports false for an empty editor. With text present it succeeds even though the test
// selects nothing.
TEST_F(TextEditWindow, CopyOfAnEmptyEditorPutsNothingOnTheClipboard)
{
    ASSERT_TRUE(m_view.StartTextEdit(m_pShape));
    Pump();
    CFOTextEdit* pEdit = m_pShape->GetEditWnd();
    ::SetWindowTextW(Editor(), L"");
    EXPECT_FALSE(pEdit->Copy());
    ::SetWindowTextW(Editor(), L"copied");
    // Emptied just before the copy, so that the text found afterwards can only come from Copy.
    ASSERT_TRUE(::OpenClipboard(m_frame.m_hWnd));
    ::EmptyClipboard();
    ::CloseClipboard();
    EXPECT_TRUE(pEdit->Copy());
    EXPECT_TRUE(::IsClipboardFormatAvailable(CF_UNICODETEXT));
}

TEST_F(TextEditWindow, ACharacterBeyondTheTextLimitIsDropped)
{
    ASSERT_TRUE(m_view.StartTextEdit(m_pShape));
    Pump();
    ::SendMessageW(Editor(), EM_SETSEL, 0, -1);
    // Replaces the whole selected text, which leaves exactly as many characters as the limit set
    // next allows.
    Type(L"abc");
    ::SendMessageW(Editor(), EM_SETLIMITTEXT, 3, 0);
    ::SendMessageW(Editor(), EM_SETSEL, 3, 3);
    // The caret stands at the end with nothing selected, so a fourth character would exceed the
    // limit of 3 and the text stays "abc".
    Type(L"d");
    EXPECT_EQ(CString(L"abc"), EditorText());
}
