/*
 * Implements the single-picture view. The view holds a TIEBitmap picture and a separately made
 * QImage shown copy, which paintEvent draws fitted over a chessboard or plain backdrop. Every
 * change of the picture ends in Redisplay, which lets go of any load the file side has under way,
 * swaps in the shown copy, counts the redisplay and schedules a repaint. The file side and the
 * processor are made on first use, and DropLoading does nothing until the file side exists.
 */
#include "imaging/TImageEnView.h"

#include "ImageEnProc.h"
#include "imaging/TImageEnIO.h"

#include <QPainter>

#include <cstring>

namespace {

constexpr int ChessboardSquare = 8;

void paintChessboard(QPainter& painter, const QRect& area)
{
    painter.fillRect(area, Qt::white);
    // The squares are counted from the area's coordinates. For example, x=8, y=0 gives 1+0, odd,
    // so that square is gray, while x=0, y=0 stays white.
    for (int y = area.top(); y <= area.bottom(); y += ChessboardSquare) {
        for (int x = area.left(); x <= area.right(); x += ChessboardSquare) {
            if (((x / ChessboardSquare) + (y / ChessboardSquare)) % 2 != 0) {
                // Squares at the right and bottom edges are cut to the area, so no paint spills
                // past it.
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
    // For example, a 200 x 100 picture in a 100 x 100 area scales to 100 x 50 and is placed
    // (100-50)/2 = 25 pixels down.
    return QRect(area.left() + (area.width() - size.width()) / 2,
                 area.top() + (area.height() - size.height()) / 2, size.width(), size.height());
}

// The first row pixel by pixel, every other as a copy of it: a big picture is blanked at the
// start of every search.
void fill(TIEBitmap& bitmap, int width, int height, const QColor& colour)
{
    bitmap.ReallocateBitmap(width, height, ie24RGB);
    // A picture with no rows has no first row to copy from.
    if (height == 0) {
        return;
    }
    // The pixels are stored blue byte first, then green, then red.
    std::uint8_t* first = bitmap.RowPointer(0);
    for (int x = 0; x < width; ++x) {
        first[3 * x] = static_cast<std::uint8_t>(colour.blue());
        first[3 * x + 1] = static_cast<std::uint8_t>(colour.green());
        first[3 * x + 2] = static_cast<std::uint8_t>(colour.red());
    }
    for (int y = 1; y < height; ++y) {
        // Each copy takes the bitmap's full row length.
        std::memcpy(bitmap.RowPointer(y), first, static_cast<std::size_t>(bitmap.RowLength()));
    }
}

} // namespace

TImageEnView::TImageEnView(QWidget* parent)
    : QWidget(parent), background_(palette().color(QPalette::Window))
{
    // The view starts on the empty 1 x 1 picture with a shown copy already made. At this point no
    // file side exists, so no load is dropped.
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
    // Every pixel is the background, so its shown copy needs no look at them.
    QImage shown;
    // An empty picture keeps the shown copy null, so only the backdrop is painted.
    if (!HasNoImage()) {
        shown = QImage(ShownSizeOf(QSize(picture_.BitmapWidth(), picture_.BitmapHeight())),
                       QImage::Format_RGB32);
        shown.fill(background_);
    }
    Redisplay(std::move(shown));
}

void TImageEnView::ResetImage()
{
    // A load still under way would otherwise replace the picture just cleared.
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
    // Redisplays compares this count, so every path that changes what is shown must pass through
    // here.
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
        // The private base is converted here, inside a member where it is accessible, and the
        // processor works on this view's own picture.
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
    // With a null shown copy, only the backdrop is painted.
    if (shown_.isNull()) {
        return;
    }
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.drawImage(fittedRect(shown_.size(), rect()), shown_);
}
