/*
 * Wraps menu handles and keeps a per-thread map from handle to object. Attach registers an object
 * as the owner, and Detach removes that entry; the create, load and destroy methods all go through
 * these two. FromHandle also serves menus that have no owner, through temporary objects that last
 * until DeleteTempMap.
 */
#include "framework/Menu.h"

#include "framework/GdiObjects.h"
#include "framework/HandleMap.h"
#include "framework/ResourceHandle.h"
#include "framework/Wnd.h"

namespace {
// The map nulls m_hMenu in a temporary before deleting it, so the destructor's DestroyMenu finds
// nothing to destroy and the real menu survives.
typedef CHandleMap<CMenu, HMENU, &CMenu::m_hMenu> MenuMap;
}

IMPLEMENT_DYNCREATE(CMenu, CObject)

CMenu::~CMenu()
{
    DestroyMenu();
}

HMENU CMenu::GetSafeHmenu() const
{
    const CMenu* self = qvfw::Launder(this);
    return self != nullptr ? self->m_hMenu : nullptr;
}

CMenu* PASCAL CMenu::FromHandle(HMENU hMenu)
{
    return MenuMap::ForThread().FromHandle(hMenu);
}

CMenu* PASCAL CMenu::FromHandlePermanent(HMENU hMenu)
{
    return hMenu != nullptr ? MenuMap::ForThread().LookupPermanent(hMenu) : nullptr;
}

void PASCAL CMenu::DeleteTempMap()
{
    MenuMap::ForThread().DeleteTemporary();
}

// An object that already holds a menu is refused, so call DestroyMenu or Detach before reusing it.
BOOL CMenu::Attach(HMENU hMenu)
{
    if (hMenu == nullptr || m_hMenu != nullptr)
        return FALSE;
    MenuMap& map = MenuMap::ForThread();
    if (map.LookupPermanent(hMenu) != nullptr)
        return FALSE; // owned already: two owners would both destroy it
    m_hMenu = hMenu;
    map.SetPermanent(hMenu, this);
    return TRUE;
}

// Call this on the thread that attached the menu: the map is per thread, and another thread's map
// has no entry to remove.
HMENU CMenu::Detach()
{
    HMENU hMenu = m_hMenu;
    if (hMenu != nullptr)
        MenuMap::ForThread().RemovePermanent(hMenu, this);
    m_hMenu = nullptr;
    return hMenu;
}

BOOL CMenu::CreateMenu()
{
    return Attach(::CreateMenu());
}

BOOL CMenu::CreatePopupMenu()
{
    return Attach(::CreatePopupMenu());
}

BOOL CMenu::LoadMenu(LPCTSTR lpszResourceName)
{
    return Attach(::LoadMenuW(AfxGetResourceHandle(), lpszResourceName));
}

BOOL CMenu::LoadMenu(UINT nIDResource)
{
    return LoadMenu(MAKEINTRESOURCEW(nIDResource));
}

BOOL CMenu::DestroyMenu()
{
    if (m_hMenu == nullptr)
        return FALSE;
    // Detach unregisters the handle before it dies; a stale entry could match a later menu given
    // the same handle value.
    return ::DestroyMenu(Detach());
}

// The result may be a temporary object, so don't keep the pointer past idle time. It is null when
// the item opens no submenu.
CMenu* CMenu::GetSubMenu(int nPos) const
{
    return FromHandle(::GetSubMenu(m_hMenu, nPos));
}

int CMenu::GetMenuString(UINT nIDItem, CString& rString, UINT nFlags) const
{
    rString.Empty();
    // The first call only measures, without the terminator: for "Open" it gives 4, so the second
    // call passes 5 and returns 4.
    int nLen = ::GetMenuStringW(m_hMenu, nIDItem, nullptr, 0, nFlags);
    if (nLen <= 0)
        return 0;
    int nGot = ::GetMenuStringW(m_hMenu, nIDItem, rString.GetBuffer(nLen), nLen + 1, nFlags);
    rString.ReleaseBuffer(nGot);
    return nGot;
}

// A bitmap item's "new item" is the bitmap handle.
BOOL CMenu::AppendMenu(UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    // The item refers to the bitmap without owning it, so pBmp's handle must outlive its use in
    // the menu.
    return ::AppendMenuW(m_hMenu, nFlags | MF_BITMAP, nIDNewItem,
                         reinterpret_cast<LPCWSTR>(pBmp->GetSafeHandle()));
}

BOOL CMenu::InsertMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    return ::InsertMenuW(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem,
                         reinterpret_cast<LPCWSTR>(pBmp->GetSafeHandle()));
}

// If the item being replaced opens a submenu, the system destroys that submenu.
BOOL CMenu::ModifyMenu(UINT nPosition, UINT nFlags, UINT_PTR nIDNewItem, const CBitmap* pBmp)
{
    return ::ModifyMenuW(m_hMenu, nPosition, nFlags | MF_BITMAP, nIDNewItem,
                         reinterpret_cast<LPCWSTR>(pBmp->GetSafeHandle()));
}

BOOL CMenu::TrackPopupMenu(UINT nFlags, int x, int y, CWnd* pWnd, LPCRECT lpRect)
{
    // With TPM_RETURNCMD in nFlags the result is the chosen command id, or 0 for none, rather than
    // a success flag.
    return ::TrackPopupMenu(m_hMenu, nFlags, x, y, 0, pWnd->GetSafeHwnd(), lpRect);
}
