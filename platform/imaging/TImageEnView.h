#pragma once

#include <QColor>
#include <QImage>
#include <QWidget>

// A single-picture view. It always holds a picture; a 1 x 1 picture counts as no picture.
// The picture is drawn fitted into the view with its aspect ratio kept, over the backdrop.
class TImageEnView : public QWidget {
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
    // Clears the picture: an empty 1 x 1 picture in the background colour.
    void ResetImage();
    // Redisplays the picture; no pixel changes.
    void RefreshView();
    bool HasNoImage() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    QColor background_;
    bool chessboard_ = false;
    QImage picture_;
};
