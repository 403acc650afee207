#pragma once

#include <QDateEdit>

// A date in the user's short date format with a drop-down calendar; its Date is set by the
// window description and read by the program.
class TDateTimePicker : public QDateEdit {
    Q_OBJECT
    Q_PROPERTY(QDate Date READ date WRITE setDate)

  public:
    explicit TDateTimePicker(QWidget* parent = nullptr);

    QDate Date() const { return date(); }
};
