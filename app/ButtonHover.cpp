/*
 * Gives command buttons hover feedback: SetHover switches the button's panel between opaque and
 * transparent and sets the caption weight through SetCaptionBold.
 */
#include "ButtonHover.h"

#include "controls/TLMDPanelFill.h"
#include "controls/TLMDSpeedButton.h"

#include <QFont>

void SetCaptionBold(TLMDSpeedButton* button, bool bold)
{
    // Changing a copy alone would not reach the button; setFont applies it.
    QFont font = button->font();
    font.setBold(bold);
    button->setFont(font);
}

void SetHover(TLMDSpeedButton* button, TLMDPanelFill* panel, bool over)
{
    panel->setTransparent(!over);
    SetCaptionBold(button, over);
}
