#pragma once

#include "IEAttachedView.h"
#include "IEBitmap.h"
#include "imaging/ShownPicture.h"
#include "imaging/TBitmap.h"

#include <QColor>
#include <QImage>
#include <QWidget>

#include <cstdint>
#include <memory>

class TImageEnIO;
class TImageEnProc;

// A single-picture view. It always holds a picture; a 1 x 1 picture counts as no picture.
// The picture is drawn fitted into the view with its aspect ratio kept, over the backdrop,
// as it stood at the last redisplay.
class TImageEnView : public QWidget, private TIEAttachedView {
    Q_OBJECT
    Q_PROPERTY(QColor Background READ Background WRITE setBackground)
    Q_PROPERTY(bool ChessboardBackdrop READ ChessboardBackdrop WRITE setChessboardBackdrop)

  public:
    explicit TImageEnView(QWidget* parent = nullptr);
    ~TImageEnView() override;

    // Setters named as the form compiler calls them.
    QColor Background() const { return background_; }
    void setBackground(const QColor& colour);
    // The area around the picture shows a chessboard instead of the background colour.
    bool ChessboardBackdrop() const { return chessboard_; }
    void setChessboardBackdrop(bool on);

    // Blanks the picture: every pixel in the background colour, size kept; redisplays.
    void FillWithBackground();
    // Clears the picture: an empty 1 x 1 picture in the background colour. Like RefreshView,
    // it lets go of a load that the file side has under way: the view is to show something
    // else now.
    void ResetImage();
    // Redisplays the picture; no pixel changes.
    void RefreshView();
    // The picture becomes the prepared one and is redisplayed from its shown copy, as putting
    // it in and RefreshView would, without making the copy now.
    void ShowPrepared(ShownPicture prepared);
    bool HasNoImage() const;
    // How often the picture has been redisplayed. Every change of the picture ends in a
    // redisplay, so a view showing the same count as at some moment shows what it showed then.
    std::uint64_t Redisplays() const { return redisplays_; }

    // The picture, one set of pixels seen two ways.
    TIEBitmap& ViewIEBitmap() { return picture_; }
    TBitmap ViewTBitmap() const { return TBitmap(picture_); }
    // The file side and the processor, each made on first use.
    TImageEnIO& ViewIO();
    TImageEnProc& ViewProc();

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    void Redisplay(QImage shown);
    void DropLoading();
    void RedisplayPicture() override;
    const TIEMask* SelectionMask() const override;

    QColor background_;
    bool chessboard_ = false;
    TIEBitmap picture_;
    QImage shown_;
    std::uint64_t redisplays_ = 0;
    std::unique_ptr<TImageEnIO> io_;
    std::unique_ptr<TImageEnProc> processor_;
};
