#pragma once

#include <QMessageBox>
#include <QString>
#include <QStringList>

// Enough lines of a list to say what went wrong where; the rest are in the details.
constexpr qsizetype ShownListLines = 20;

// The heading, then the lines shown one a line, then "and N more" for the rest of the total.
QString ListMessageText(const QString& heading, const QStringList& shown, qsizetype total);

// A message box of a heading over a list, one line per item, that stays within the screen it
// is shown on however long the list and however small the screen: it shows up to
// ShownListLines of the first lines, as many as leave room for its details to open (they hold
// the whole list and scroll), and when it grows or moves it goes back onto that screen. A line
// too wide for the box is shortened in its middle.
class ListMessageBox : public QMessageBox {
  public:
    ListMessageBox(const QString& heading, const QStringList& lines, QWidget* parent);

  protected:
    bool event(QEvent* event) override;

  private:
    void ShowLines(qsizetype count);
    void FitToScreen();
    // What opening the details adds to the box's height; nothing while they are open.
    int ClosedDetailsHeight() const;

    QString heading_;
    qsizetype total_;
    // The first lines, shortened to the box's width.
    QStringList firstLines_;
    qsizetype shown_ = 0;
    bool fitting_ = false;
};
