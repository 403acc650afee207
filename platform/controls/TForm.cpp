#include "controls/TForm.h"

#include "controls/FontSubstitutes.h"

#include <QApplication>
#include <QCloseEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPalette>
#include <QScreen>
#include <QShowEvent>
#include <QTimer>

namespace {

// The modal result of a form that is closed without one.
constexpr int CancelResult = 2;

// Qt's disabled text is nearly as light as the grey grounds of the windows. This grey keeps a
// contrast of 4.6:1 and more on every ground from grey 173 up, the darkest the windows have.
const QColor DisabledText(64, 64, 64);

QPoint PointerPosition(const QMouseEvent* event)
{
    return event->position().toPoint();
}

} // namespace

TForm::TForm(QWidget* parent) : QDialog(parent)
{
    RegisterFontSubstitutes();
    setWindowFlags(windowFlags() | Qt::FramelessWindowHint);
    QPalette colours = palette();
    for (const QPalette::ColorRole role :
         {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
        colours.setColor(QPalette::Disabled, role, DisabledText);
    }
    setPalette(colours);
}

void TForm::setColor(const QColor& color)
{
    color_ = color;
    update();
}

void TForm::setStayOnTop(bool on)
{
    stayOnTop_ = on;
    setWindowFlag(Qt::WindowStaysOnTopHint, on);
}

void TForm::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    const QRect outer = rect();
    const QRect inner = outer.adjusted(BorderWidth, BorderWidth, -BorderWidth, -BorderWidth);
    painter.setClipRegion(QRegion(outer).subtracted(QRegion(inner)));
    painter.fillRect(outer, color_);
}

void TForm::showEvent(QShowEvent* event)
{
    if ((screenCenter_ || mainFormCenter_) && !placed_) {
        placed_ = true;
        const QWidget* owner = mainFormCenter_ ? QApplication::activeWindow() : nullptr;
        const QScreen* screen = QGuiApplication::primaryScreen();
        QRect area = geometry();
        if (owner != nullptr && owner != this) {
            area.moveCenter(owner->geometry().center());
        } else if (screen != nullptr) {
            area.moveCenter(screen->availableGeometry().center());
        }
        move(area.topLeft());
    }
    QDialog::showEvent(event);
    if (!event->spontaneous()) {
        showing_ = true;
        emit Show();
        showing_ = false;
    }
}

void TForm::closeEvent(QCloseEvent* event)
{
    bool CanClose = true;
    emit CloseQuery(CanClose);
    if (!CanClose) {
        event->ignore();
        return;
    }
    emit Close();
    event->accept();
    if (testAttribute(Qt::WA_ShowModal)) {
        closing_ = true;
        done(CancelResult);
        closing_ = false;
    }
}

void TForm::done(int result)
{
    if (showing_) {
        // A result given while the form is being shown (a pending event handled by the Show
        // handler) ends the showing once its modal loop runs; ended now, the loop that is
        // about to start would never end.
        QTimer::singleShot(0, this, [this, result] { done(result); });
        return;
    }
    if (isVisible() && !closing_) {
        bool CanClose = true;
        emit CloseQuery(CanClose);
        if (!CanClose) {
            return;
        }
        emit Close();
    }
    QDialog::done(result);
}

void TForm::keyPressEvent(QKeyEvent* event)
{
    // Bypass the dialog's Escape (reject) and Enter (default button) keys.
    QWidget::keyPressEvent(event);
}

void TForm::mousePressEvent(QMouseEvent* event)
{
    emit MouseDown(PointerPosition(event).x(), PointerPosition(event).y());
}

void TForm::mouseMoveEvent(QMouseEvent* event)
{
    emit MouseMove(PointerPosition(event).x(), PointerPosition(event).y());
}

void TForm::mouseReleaseEvent(QMouseEvent* event)
{
    emit MouseUp(PointerPosition(event).x(), PointerPosition(event).y());
}
