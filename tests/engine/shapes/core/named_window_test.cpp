// A shape's click action that shows a named document window: an open
// document of that exact title comes to the front with its view focused;
// otherwise the file is opened through the template and named.
#include "HeldShape.h"
#include "framework/DocTemplate.h"
#include "framework/Document.h"
#include "framework/View.h"
#include "framework/Wnd.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// OnDraw has an empty body because the tests only ask which view holds the focus, not what it
// paints.
class PlainView : public CView
{
public:
    void OnDraw(CDC*) override {}
};

// Documents the test makes; opening "missing.qvd" fails.
class ListTemplate : public CDocTemplate
{
public:
    // The class arguments can be null because OpenDocumentFile below makes the documents itself.
    ListTemplate() : CDocTemplate(0, nullptr, nullptr, nullptr) {}
    CDocument* OpenDocumentFile(LPCTSTR lpszPathName, BOOL bMakeVisible) override
    {
        // The path is noted before the failure check, so a refused file is listed too; a null path
        // is noted as an empty string.
        opened.push_back(lpszPathName ? lpszPathName : L"");
        bVisible = bMakeVisible;
        if (opened.back() == L"missing.qvd")
            return nullptr;
        docs.push_back(std::make_unique<CDocument>());
        // A fixed title lets a test see whether the caller's title replaced it or was filled from
        // it.
        docs.back()->SetTitle(L"Opened");
        return docs.back().get();
    }
    CDocument* GetFirstDocument() const override { return docs.empty() ? nullptr : docs.front().get(); }
    void GetOpenDocuments(std::vector<CDocument*>& documents) const override
    {
        // Documents are handed out in creation order, which decides which of two equal titles
        // counts as the last.
        for (const auto& p : docs)
            documents.push_back(p.get());
    }
    std::vector<std::unique_ptr<CDocument>> docs;
    std::vector<std::wstring> opened;
    BOOL bVisible = FALSE;
};

class NamedWindow : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (int i = 0; i < 3; ++i)
        {
            ASSERT_TRUE(m_frames[i].CreateEx(0, AfxRegisterWndClass(0), L"frame", WS_POPUP | WS_VISIBLE, 20 * i, 0,
                                             200, 150, nullptr, nullptr));
            // Each view is a child of its own frame, so the focused handle tells which document
            // was chosen.
            ASSERT_TRUE(m_views[i].CreateEx(0, AfxRegisterWndClass(0), L"", WS_CHILD | WS_VISIBLE, 0, 0, 100, 100,
                                            m_frames[i].m_hWnd, nullptr));
            m_template.docs.push_back(std::make_unique<CDocument>());
            m_template.docs.back()->AddView(&m_views[i]);
        }
        // The first and third titles are equal and the second differs only in case.
        m_template.docs[0]->SetTitle(L"Lesson");
        m_template.docs[1]->SetTitle(L"lesson");
        m_template.docs[2]->SetTitle(L"Lesson");
    }
    void TearDown() override
    {
        // Members are destroyed in reverse order, views before the template, so without this the
        // documents would outlive the views they list.
        m_template.docs.clear();
        for (int i = 0; i < 3; ++i)
        {
            m_views[i].DestroyWindow();
            m_frames[i].DestroyWindow();
        }
    }

    Held m_held{NewRect(0, 0, 10, 10)};
    // Initialised from m_held, so it must stay declared after it.
    CFODrawShape* m_shape = m_held.shape;
    ListTemplate m_template;
    CWnd m_frames[3];
    PlainView m_views[3];
};

} // namespace

TEST_F(NamedWindow, TheLastDocumentOfThatExactTitleComesToTheFront)
{
    CString title(L"Lesson");
    EXPECT_TRUE(m_shape->ActivateNamedWindow(&m_template, L"other.qvd", title));
    EXPECT_EQ(::GetFocus(), m_views[2].m_hWnd);
    EXPECT_TRUE(m_template.opened.empty());
    EXPECT_EQ(title, CString(L"Lesson"));
}

TEST_F(NamedWindow, OtherwiseTheFileOpensAndTakesOrGivesTheTitle)
{
    // Differs from the three open titles only in case, so no document matches and the file is
    // opened.
    CString title(L"LESSON");
    EXPECT_TRUE(m_shape->ActivateNamedWindow(&m_template, L"talk.qvd", title));
    ASSERT_EQ(m_template.opened.size(), 1u);
    EXPECT_EQ(m_template.opened[0], L"talk.qvd");
    EXPECT_TRUE(m_template.bVisible);
    EXPECT_EQ(m_template.docs.back()->GetTitle(), CString(L"LESSON"));

    // An empty title works the other way round: the opened document keeps its own title and the
    // caller's string receives it.
    CString empty;
    EXPECT_TRUE(m_shape->ActivateNamedWindow(&m_template, L"talk2.qvd", empty));
    EXPECT_EQ(empty, CString(L"Opened"));
}

TEST_F(NamedWindow, FailsWithoutTemplateViewOrFile)
{
    CString title(L"Lesson");
    // Fails although a document titled "Lesson" is open, since the template is what lists the
    // documents.
    EXPECT_FALSE(m_shape->ActivateNamedWindow(nullptr, L"talk.qvd", title));
    CString missing(L"Nothing open");
    EXPECT_FALSE(m_shape->ActivateNamedWindow(&m_template, L"missing.qvd", missing));
    // A failed open leaves the caller's title as it was.
    EXPECT_EQ(missing, CString(L"Nothing open"));
    // A document of that title without a view.
    m_template.docs.push_back(std::make_unique<CDocument>());
    m_template.docs.back()->SetTitle(L"Viewless");
    CString viewless(L"Viewless");
    // Opening talk.qvd would succeed even without a view, as the test above shows, so FALSE means
    // the title was matched and the missing view ended the call.
    EXPECT_FALSE(m_shape->ActivateNamedWindow(&m_template, L"talk.qvd", viewless));
}
