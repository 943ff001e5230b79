// The page view's property dialogs and their commands. Each shape dialog is
// a CFOPropertyFields table of its fields, loaded from one shape; after OK
// with a change the table's changes become one undoable step for every
// target shape. The grid, page setup and header-and-footer dialogs change
// the page directly. Which command is enabled when, and what the line and
// shadow dialogs add to their changes, needs no window.
#pragma once

#include "engine/view/FOPropertyFields.h"
#include "framework/CmdTarget.h"

#include <functional>

class CFOCompList;
class CFOCompProperties;
class CFODrawShape;
class CFODrawView;

class CFOPropertyDialogs
{
public:
    explicit CFOPropertyDialogs(CFODrawView& view);
    CFOPropertyDialogs(const CFOPropertyDialogs&) = delete;
    CFOPropertyDialogs& operator=(const CFOPropertyDialogs&) = delete;

    // Whether the id is one of the property commands.
    static BOOL IsCommand(UINT nId);
    // Whether a property command is enabled for the view's state.
    static BOOL IsEnabled(UINT nId, BOOL bModel, BOOL bDesign, BOOL bSelected);
    // The line dialog's width and line type decide together what is
    // written: a solid line of width 0 is no line at all.
    static void AddLineChanges(int nWidth, int nInitWidth, int nType, int nInitType,
                               CFOPropertyFields::Changes& changes);
    // The shadow dialog's fill type 0 is no shadow; any other type shows one.
    static void AddShadowChanges(int nType, int nInitType, CFOPropertyFields::Changes& changes);

    // The property commands and their states; FALSE for other commands.
    BOOL OnPropertyCmdMsg(UINT nID, int nCode, void* pExtra, AFX_CMDHANDLERINFO* pHandlerInfo);
    void EditPageSettings();
    void EditBullets(CFODrawShape* pShape);
    void EditLineProperties(CFODrawShape* pShape);
    void EditTextProperties(CFODrawShape* pShape);
    void EditFillProperties(CFODrawShape* pShape);
    void EditEvent(CFODrawShape* pShape);
    void EditProtection(CFODrawShape* pShape);
    void EditShadow(CFODrawShape* pShape);
    void ShowCustomProperty();
    // The grid dialog: written straight back, no undo step.
    void OnGridProperties();
    void OnPageSetup();
    void OnHeaderFooter();
    void OnShapesDialog();
    // The page's size or printer changed: canvas, scroll sizes and zoom
    // again, and every observer hears a reset.
    void OnPageGeometryChanged();
    // The first selected shape, or the first child of a selected group or
    // composite.
    CFODrawShape* GetSelectedInnerShape() const;
    // Every selected shape is a link, line, dimension, free, paint or Bezier line.
    BOOL IsSelectionAllLines() const;
    BOOL IsLineLike(CFODrawShape* pShape) const;

private:
    using RunDialog = void (CFOPropertyDialogs::*)(CFODrawShape* pSource, const CFOCompList& targets);
    void RunOnOne(CFODrawShape* pShape, RunDialog run);
    const CFOCompProperties* SourceRecord(CFODrawShape* pSource) const;
    // The dialogs filled from pSource and applied to every shape of targets.
    void RunTextDialog(CFODrawShape* pSource, const CFOCompList& targets);
    void RunBulletsDialog(CFODrawShape* pSource, const CFOCompList& targets);
    void RunLineDialog(CFODrawShape* pSource, const CFOCompList& targets, BOOL bArrows);
    void RunFillDialog(CFODrawShape* pSource, const CFOCompList& targets);
    void RunEventDialog(CFODrawShape* pSource, const CFOCompList& targets);
    void RunProtectionDialog(CFODrawShape* pSource, const CFOCompList& targets);
    void RunShadowDialog(CFODrawShape* pSource, const CFOCompList& targets);
    // The routine every property dialog runs through: the table loads the
    // dialog's fields, show runs the dialog and tells whether OK came with a
    // change, and the table's changes, with what more adds after them,
    // become one undoable step for the targets or, with none, for the page.
    // FALSE when nothing was written.
    BOOL RunPropertyFields(const CFOPropertyFields& fields, const std::function<BOOL()>& show,
                           const CFOCompList* pTargets,
                           const std::function<void(CFOPropertyFields::Changes&)>& more = nullptr);

    CFODrawView& m_view;
};
