#pragma once

#include <QPixmap>
#include <QString>
#include <QWidget>

#include <vector>

struct TCanvas;

// A list of equally sized pictures cut, left to right, from one strip picture. A
// component without a picture of its own on the window, so it stays hidden.
class TImageList : public QWidget {
    Q_OBJECT
    Q_PROPERTY(QString Strip READ Strip WRITE setStrip)
    Q_PROPERTY(int Width READ Width WRITE setWidth)
    Q_PROPERTY(int Height READ Height WRITE setHeight)

  public:
    explicit TImageList(QWidget* parent = nullptr);

    // The resource or file holding the strip; the pictures are cut when it is set.
    QString Strip() const { return strip_; }
    void setStrip(const QString& strip);
    int Width() const { return width_; }
    void setWidth(int width);
    int Height() const { return height_; }
    void setHeight(int height);

    int Count() const { return static_cast<int>(images_.size()); }
    QPixmap Image(int index) const;

  private:
    void Cut();

    QString strip_;
    int width_ = 16;
    int height_ = 16;
    std::vector<QPixmap> images_;
};

// Draws picture `index` of the list, enabled, with its top-left corner at (x, y);
// an index outside the list draws nothing.
void DrawListImage(const TImageList& images, TCanvas& canvas, int x, int y, int index);
