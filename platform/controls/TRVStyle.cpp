/*
 * Both widgets hide on creation; TextStyles lists only direct TFontInfo children.
 */
#include "controls/TRVStyle.h"

TFontInfo::TFontInfo(QWidget* parent) : QWidget(parent)
{
    hide();
}

TRVStyle::TRVStyle(QWidget* parent) : QWidget(parent)
{
    hide();
}

std::vector<const TFontInfo*> TRVStyle::TextStyles() const
{
    const QList<TFontInfo*> children = findChildren<TFontInfo*>(Qt::FindDirectChildrenOnly);
    return {children.cbegin(), children.cend()};
}
