#pragma once

#include <QImage>
#include <QWidget>

#include <vector>

// The thumbnail store: a list of pictures, each fitted into a 100 x 100 box. It has no
// visible control of its own; the window description may place it, but it never shows.
class TImageEnMView : public QWidget {
    Q_OBJECT

  public:
    explicit TImageEnMView(QWidget* parent = nullptr);
    ~TImageEnMView() override;

    // Removes every entry.
    void ClearThumbnails();
    int ThumbnailCount() const;

    void setVisible(bool visible) override;

  private:
    std::vector<QImage> entries_;
};
