/*
 * Checks that TDateTimePicker keeps the date it is given, shows it in the current locale's short
 * date format and offers a calendar popup.
 */
#include "controls/TDateTimePicker.h"

#include <QLocale>
#include <gtest/gtest.h>

TEST(DateTimePicker, ShowsItsDateInTheUsersShortDateFormatWithACalendar)
{
    TDateTimePicker picker;
    picker.setDate(QDate(2011, 11, 1));
    EXPECT_EQ(picker.Date(), QDate(2011, 11, 1));
    EXPECT_EQ(picker.text(), QLocale().toString(QDate(2011, 11, 1), QLocale::ShortFormat));
    EXPECT_TRUE(picker.calendarPopup());
}
