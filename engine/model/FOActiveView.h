// The view and document the user is working in, found from the
// application's main window; for commands that act outside any view.
#pragma once

class CDocument;
class CView;

// The main window's active view, else that of its active frame (the active
// child window of a multi-document frame). NULL when there is none or the
// main window is not a frame.
CView* FOGetActiveView();
// The document of the main window's active view; in a multi-document frame,
// that of its active child frame (NULL when no child is active).
CDocument* FOGetActiveDocument();
