/*
 * Blanks a view: fill it, reset it, then refresh so the empty state shows.
 */
#include "BlankView.h"

#include "imaging/TImageEnView.h"

void BlankView(TImageEnView& view)
{
    view.FillWithBackground();
    view.ResetImage();
    view.RefreshView();
}
