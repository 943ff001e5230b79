// Small fixtures shared by the page-model tests: a recording action, shapes
// placed on a page, the port bookkeeping of a test connector, and a main
// window that records the status line.
#pragma once

#include "engine/model/FOActionMacro.h"
#include "engine/model/FOBaseAction.h"
#include "engine/base/FOCompList.h"
#include "engine/model/FODataModel.h"
#include "engine/model/FOObserver.h"
#include "engine/shapes/FOCompProperties.h"
#include "engine/shapes/FOLinkEnds.h"
#include "engine/shapes/FORectShape.h"
#include "tests/engine/support/TestLinkEnds.h"
#include "framework/Wnd.h"

#include <string>
#include <vector>

// An action that logs its runs (and its inverse's and repeat's) and counts
// its deletion.
class CRecordingAction : public CFOBaseAction
{
public:
    struct Log
    {
        std::vector<std::wstring> runs;
        int deleted = 0;
    };

    CRecordingAction(Log* pLog, std::wstring name, BOOL bSucceeds = TRUE)
        : m_pLog(pLog), m_name(std::move(name)), m_bSucceeds(bSucceeds)
    {
    }
    ~CRecordingAction() override { ++m_pLog->deleted; }

    int GetType() const override { return 1000; }
    BOOL Execute() override
    {
        m_pLog->runs.push_back(m_name);
        return m_bSucceeds;
    }
    CFOBaseAction* GetUndoAction() const override { return new CRecordingAction(m_pLog, L"undo " + m_name); }
    CFOBaseAction* GetRedoAction() const override { return new CRecordingAction(m_pLog, m_name); }
    void GetDescription(CString& strDesc) const override { strDesc = m_name.c_str(); }

private:
    Log* m_pLog;
    std::wstring m_name;
    BOOL m_bSucceeds;
};

// Remembers every notification.
class CObserverLog : public CFOObserver
{
public:
    struct Entry
    {
        CObject* pSender;
        int nHint;
        CObject* pParam;
        int nType; // the action's type code for hint 0, else 0
    };
    void OnUpdate(CObject* pSender, int nHint, CObject* pParam) override
    {
        const CFOBaseAction* pAction = dynamic_cast<const CFOBaseAction*>(pParam);
        entries.push_back({pSender, nHint, pParam, pAction ? pAction->GetType() : 0});
    }
    int CountHint(int nHint) const
    {
        int n = 0;
        for (const Entry& e : entries)
            n += e.nHint == nHint;
        return n;
    }
    std::vector<Entry> entries;
};

// A rectangle at (x, y) of the given size, with one reference held by the
// caller.
inline CFORectShape* NewRect(int x, int y, int cx = 40, int cy = 30)
{
    CFORectShape* p = new CFORectShape;
    p->AddRef();
    p->Create(CRect(x, y, x + cx, y + cy), CString());
    return p;
}

// n rectangles 10 apart inserted on the page in order; the page holds their
// only reference.
inline std::vector<CFODrawShape*> InsertRow(CFODataModel& page, int n)
{
    std::vector<CFODrawShape*> v;
    for (int i = 0; i < n; ++i)
    {
        v.push_back(NewRect(10 * i, 0));
        page.InsertShape(v.back());
        v.back()->Release();
    }
    return v;
}

inline int TabOrderOf(const CFODrawShape* p)
{
    return p->GetTabOrder();
}

inline std::vector<CFODrawShape*> ShapesOf(const CFODataModel& page)
{
    std::vector<CFODrawShape*> v;
    for (POSITION pos = page.GetShapes().GetHeadPosition(); pos;)
        v.push_back(page.GetShapes().GetNext(pos));
    return v;
}

inline CString DescriptionOf(const CFOBaseAction* p)
{
    CString s;
    if (p)
        p->GetDescription(s);
    return s;
}
