/*
 * Gives the date edit a calendar drop-down and the locale's short date format.
 */
#include "controls/TDateTimePicker.h"

#include <QLocale>

TDateTimePicker::TDateTimePicker(QWidget* parent) : QDateEdit(parent)
{
    setCalendarPopup(true);
    setDisplayFormat(QLocale().dateFormat(QLocale::ShortFormat));
}
