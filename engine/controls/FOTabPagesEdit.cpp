/*
 * Swaps a tab shape's pages and side for an edited set in a way that can be undone. Apply has to
 * run before Inverse, because Apply is what fills the remembered pages; the inverse is another
 * edit of this same class, loaded with them.
 */
#include "engine/controls/FOTabPagesEdit.h"

#include "engine/controls/FOTabShape.h"

CFOTabPagesEdit::CFOTabPagesEdit(CFOTabPageList pages, int nOrientation)
    : m_pages(std::move(pages)), m_nOrientation(nOrientation), m_nBeforeOrientation(nOrientation)
{
}

CFOTabPagesEdit::~CFOTabPagesEdit() = default;

BOOL CFOTabPagesEdit::Apply(CFODrawShape* pShape)
{
    CFOTabShape* pTab = dynamic_cast<CFOTabShape*>(pShape);
    if (!pTab)
        return FALSE;
    m_before = FOClonePages(pTab->GetPages());
    m_nBeforeOrientation = pTab->GetOrientation();
    // A clone goes in, so m_pages stays whole for Repeat.
    pTab->SetPages(FOClonePages(m_pages));
    pTab->SetOrientation(m_nOrientation);
    return TRUE;
}

std::unique_ptr<CFOShapeEdit> CFOTabPagesEdit::Inverse() const
{
    return std::make_unique<CFOTabPagesEdit>(FOClonePages(m_before), m_nBeforeOrientation);
}

std::unique_ptr<CFOShapeEdit> CFOTabPagesEdit::Repeat() const
{
    return std::make_unique<CFOTabPagesEdit>(FOClonePages(m_pages), m_nOrientation);
}
