// One page of a tab shape: the caption its tab shows, a page name kept from
// when the page was made, an icon key (a non-empty key shows the page icon
// before the caption) and a number the shape stores but does not use.
#pragma once

#include "framework/Object.h"
#include "framework/String.h"

#include <memory>
#include <vector>

class CFOTabSubObj : public CObject
{
    DECLARE_SERIAL(CFOTabSubObj)
public:
    CFOTabSubObj();
    CFOTabSubObj(const CFOTabSubObj& source);
    ~CFOTabSubObj() override;
    CFOTabSubObj& operator=(const CFOTabSubObj& source);

    virtual CFOTabSubObj* Clone() const;
    // Caption, page name, icon key, data.
    void Serialize(CArchive& ar) override;

    CString m_strCaption;
    CString m_strPageName;
    CString m_strIconKey;
    int m_nData;
};

// A tab shape's pages in tab order; the list owns them.
typedef std::vector<std::unique_ptr<CFOTabSubObj>> CFOTabPageList;

// A copy of every page, in the same order.
CFOTabPageList FOClonePages(const CFOTabPageList& pages);
