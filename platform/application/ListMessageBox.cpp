/*
 * Builds a message box of a heading over a list whose text ListMessageText makes. The constructor
 * shortens the first ShownListLines lines, and puts the whole list in the details when more exist.
 * On show, resize or move, FitToScreen drops shown lines until the box, with its details still to
 * open, fits the screen height. It then shifts the box back onto that screen.
 */
#include "application/ListMessageBox.h"

#include "application/Application.h"

#include <QEvent>
#include <QFontMetrics>
#include <QGridLayout>
#include <QScreen>
#include <QTextEdit>

#include <algorithm>

QString ListMessageText(const QString& heading, const QStringList& shown, qsizetype total)
{
    QString text = heading;
    for (const QString& line : shown) {
        text += QLatin1Char('\n') + line;
    }
    if (total > shown.size()) {
        // Shown 20 of 25 lines gives "and 5 more".
        text += QStringLiteral("\nand %1 more").arg(total - shown.size());
    }
    return text;
}

ListMessageBox::ListMessageBox(const QString& heading, const QStringList& lines, QWidget* parent)
    : QMessageBox(QMessageBox::NoIcon, ApplicationTitle(), QString(), QMessageBox::Ok, parent),
      heading_(heading), total_(lines.size())
{
    // A file name is never markup.
    setTextFormat(Qt::PlainText);
    const QFontMetrics metrics(font());
    // Lines are shortened to half the width of the screen's usable area.
    const int widest = screen()->availableGeometry().width() / 2;
    for (qsizetype i = 0; i < std::min(lines.size(), ShownListLines); ++i) {
        firstLines_.append(metrics.elidedText(lines[i], Qt::ElideMiddle, widest));
    }
    // Details are set only when some lines were left out of the shown text.
    if (total_ > firstLines_.size()) {
        setDetailedText(lines.join(QLatin1Char('\n')));
    }
    ShowLines(firstLines_.size());
}

void ListMessageBox::ShowLines(qsizetype count)
{
    shown_ = count;
    setText(ListMessageText(heading_, firstLines_.first(count), total_));
}

bool ListMessageBox::event(QEvent* event)
{
    const bool handled = QMessageBox::event(event);
    // The box takes its size when shown and again when its details open or close; its frame,
    // which the window system adds, is known only once it is on the screen.
    const QEvent::Type type = event->type();
    // fitting_ keeps the resizes and moves that the fit itself causes from starting a nested fit.
    if ((type == QEvent::Show || type == QEvent::Resize || type == QEvent::Move) && !fitting_ &&
        isVisible()) {
        fitting_ = true;
        FitToScreen();
        fitting_ = false;
    }
    return handled;
}

int ListMessageBox::ClosedDetailsHeight() const
{
    const auto* details = findChild<QTextEdit*>();
    // A visible details container means they are already open and add nothing.
    if (details == nullptr || details->parentWidget()->isVisible()) {
        return 0;
    }
    const auto* grid = qobject_cast<const QGridLayout*>(layout());
    const int spacing = grid != nullptr ? grid->verticalSpacing() : layout()->spacing();
    // A negative layout spacing counts as none.
    return details->parentWidget()->sizeHint().height() + std::max(spacing, 0);
}

void ListMessageBox::FitToScreen()
{
    const QRect room = screen()->availableGeometry();
    // The height of the title bar and borders that the window system adds around the box.
    const int frame = frameGeometry().height() - height();
    // Each line less makes the box lower once the label has taken its new text.
    while (shown_ > 0 && height() + frame + ClosedDetailsHeight() > room.height()) {
        // The loop stops at zero lines, even if the heading alone is still too tall.
        ShowLines(shown_ - 1);
    }
    const QRect placed = frameGeometry();
    // Keeps the right edge on the screen, but the left edge wins for a box wider than the room; a
    // 600-wide box at 1500 on a 1920-wide screen moves to 1320.
    const int left =
        std::max(room.left(), std::min(placed.left(), room.right() + 1 - placed.width()));
    const int top =
        std::max(room.top(), std::min(placed.top(), room.bottom() + 1 - placed.height()));
    if (left != placed.left() || top != placed.top()) {
        move(left, top);
    }
}
