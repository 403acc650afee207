#include "imaging/TImageEnView.h"

#include <QPainter>

namespace {

constexpr int ChessboardSquare = 8;

void paintChessboard(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, Qt::white);
    for (int y = area.top(); y <= area.bottom(); y += ChessboardSquare) {
        for (int x = area.left(); x <= area.right(); x += ChessboardSquare) {
            if (((x / ChessboardSquare) + (y / ChessboardSquare)) % 2 != 0) {
                painter.fillRect(QRect(x, y, ChessboardSquare, ChessboardSquare).intersected(area),
                                 QColor(204, 204, 204));
            }
        }
    }
}

// The largest rectangle with the picture's aspect ratio that fits the area, centred in it.
QRect fittedRect(const QSize& picture, const QRect& area)
{
    const QSize size = picture.scaled(area.size(), Qt::KeepAspectRatio);
    return QRect(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

} // namespace

TImageEnView::TImageEnView(QWidget* parent)
    : QWidget(parent), background_(palette().color(QPalette::Window))
{
    ResetImage();
}

TImageEnView::~TImageEnView() = default;

void TImageEnView::setBackground(const QColor& colour)
{
    background_ = colour;
    update();
}

void TImageEnView::setChessboardBackdrop(bool on)
{
    chessboard_ = on;
    update();
}

void TImageEnView::FillWithBackground()
{
    picture_.fill(background_);
    RefreshView();
}

void TImageEnView::ResetImage()
{
    picture_ = QImage(1, 1, QImage::Format_RGB888);
    picture_.fill(background_);
}

void TImageEnView::RefreshView()
{
    update();
}

bool TImageEnView::HasNoImage() const
{
    return picture_.width() <= 1 && picture_.height() <= 1;
}

void TImageEnView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (chessboard_) {
        paintChessboard(painter, rect());
    } else {
        painter.fillRect(rect(), background_);
    }
    if (HasNoImage()) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fittedRect(picture_.size(), rect()), picture_);
}
