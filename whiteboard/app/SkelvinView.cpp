#include "whiteboard/app/SkelvinView.h"

IMPLEMENT_DYNCREATE(CSkelvinView, CFOMultiPageView)

CSkelvinView::CSkelvinView() = default;

CSkelvinView::~CSkelvinView() = default;
