#pragma once

#include "IEBitmap.h"
#include "imaging/TBitmap.h"
#include "imaging/Thumbnail.h"

#include <QWidget>

#include <optional>
#include <string>
#include <vector>

// The thumbnail store: a list of pictures, each fitted into a 100 x 100 box. It has no
// visible control of its own; the window description may place it, but it never shows.
class TImageEnMView : public QWidget {
    Q_OBJECT

  public:
    explicit TImageEnMView(QWidget* parent = nullptr);
    ~TImageEnMView() override;

    // How the next loads scale their pictures.
    TResampleFilter ThumbnailFilter = rfFastLinear;

    // Removes every entry.
    void ClearThumbnails();
    int ThumbnailCount() const;
    // Appends an empty entry and returns its index.
    int AppendThumbnailSlot();
    // Loads a file (the path in the file system's own bytes) into entry k as a thumbnail; a
    // file that cannot be read gets the placeholder picture. True when the file was read.
    bool LoadThumbnailFromFile(int k, const std::string& path);
    // Entry k becomes a thumbnail made beforehand (ThumbnailOfFile), or the placeholder
    // picture when there is none.
    void StoreThumbnail(int k, std::optional<TIEBitmap> thumbnail);
    // The picture of entry k; it stays valid until the entry is loaded again or removed.
    TBitmap ThumbnailBitmap(int k) const;

    void setVisible(bool visible) override;

  private:
    std::vector<TIEBitmap> entries_;
};
