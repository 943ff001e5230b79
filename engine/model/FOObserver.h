// What views and panes implement to hear about a page (or page manager):
// hint 0 with each executed, undone or redone action, 1000 after the page's
// content was reset, 3086 when the page is destroyed.
#pragma once

class CObject;

enum
{
    FO_HINT_ACTION = 0,
    FO_HINT_RESET_CONTENT = 1000,
    FO_HINT_PAGE_MANAGER_DESTROYED = 3084,
    FO_HINT_PAGE_DESTROYED = 3086,
};

class CFOObserver
{
public:
    virtual ~CFOObserver() {}
    virtual void OnUpdate(CObject* pSender, int nHint, CObject* pParam) = 0;
};
