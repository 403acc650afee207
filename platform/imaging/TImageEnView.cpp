#include "imaging/TImageEnView.h"

#include "ImageEnProc.h"
#include "imaging/TImageEnIO.h"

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

void fill(TIEBitmap& bitmap, int width, int height, const QColor& colour)
{
    bitmap.ReallocateBitmap(width, height, ie24RGB);
    for (int y = 0; y < height; ++y) {
        std::uint8_t* pixel = bitmap.RowPointer(y);
        for (int x = 0; x < width; ++x, pixel += 3) {
            pixel[0] = static_cast<std::uint8_t>(colour.blue());
            pixel[1] = static_cast<std::uint8_t>(colour.green());
            pixel[2] = static_cast<std::uint8_t>(colour.red());
        }
    }
}

} // namespace

TImageEnView::TImageEnView(QWidget* parent)
    : QWidget(parent), background_(palette().color(QPalette::Window))
{
    ResetImage();
    RefreshView();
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
    fill(picture_, picture_.BitmapWidth(), picture_.BitmapHeight(), background_);
    RefreshView();
}

void TImageEnView::ResetImage()
{
    DropLoading();
    fill(picture_, 1, 1, background_);
}

void TImageEnView::RefreshView()
{
    Redisplay(ShownCopyOf(picture_));
}

void TImageEnView::ShowPrepared(ShownPicture prepared)
{
    picture_ = std::move(prepared.picture);
    Redisplay(std::move(prepared.shown));
}

void TImageEnView::Redisplay(QImage shown)
{
    DropLoading();
    shown_ = std::move(shown);
    ++redisplays_;
    update();
}

bool TImageEnView::HasNoImage() const
{
    return HoldsNoPicture(picture_);
}

TImageEnIO& TImageEnView::ViewIO()
{
    if (!io_) {
        io_ = std::make_unique<TImageEnIO>(*this);
    }
    return *io_;
}

TImageEnProc& TImageEnView::ViewProc()
{
    if (!processor_) {
        TIEAttachedView* attached = this;
        processor_ = std::make_unique<TImageEnProc>(&picture_, attached);
    }
    return *processor_;
}

void TImageEnView::DropLoading()
{
    if (io_) {
        io_->DropLoading();
    }
}

void TImageEnView::RedisplayPicture()
{
    RefreshView();
}

const TIEMask* TImageEnView::SelectionMask() const
{
    return nullptr;
}

void TImageEnView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    if (chessboard_) {
        paintChessboard(painter, rect());
    } else {
        painter.fillRect(rect(), background_);
    }
    if (shown_.isNull()) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fittedRect(shown_.size(), rect()), shown_);
}
