/*
 * A label whose Color is its palette's Window role, painted behind the text because auto-fill is
 * on.
 */
#include "controls/TLMDStaticText.h"

TLMDStaticText::TLMDStaticText(QWidget* parent) : TLMDLabel(parent)
{
    setAutoFillBackground(true);
}

QColor TLMDStaticText::Color() const
{
    return palette().color(QPalette::Window);
}

void TLMDStaticText::setColor(const QColor& color)
{
    QPalette colors = palette();
    colors.setColor(QPalette::Window, color);
    setPalette(colors);
}
