// Prints what each read of every picture file named on the command line gives: the decoded
// picture, the preview's bitmap and the thumbnail, each as "refused" or as its size and a
// digest of its pixels. A test runs it twice with fresh memory filled two ways and compares
// what it prints, so a read that leaves any pixel as memory held it is seen.
//   picture_reads FILE...
#include "imaging/PictureConversion.h"
#include "imaging/PictureLoading.h"
#include "imaging/Thumbnail.h"

#include <QCoreApplication>
#include <QImage>

#include <cinttypes>
#include <cstdint>
#include <cstdio>
#include <optional>
#include <string>

namespace {

// FNV-1a over the picture's pixels as 32-bit ARGB, row by row, padding left out.
std::uint64_t digest(const QImage& picture)
{
    const QImage argb = picture.convertToFormat(QImage::Format_ARGB32);
    std::uint64_t hash = 14695981039346656037ULL;
    for (int y = 0; y < argb.height(); ++y) {
        const uchar* row = argb.constScanLine(y);
        for (qsizetype i = 0; i < qsizetype{argb.width()} * 4; ++i) {
            hash = (hash ^ row[i]) * 1099511628211ULL;
        }
    }
    return hash;
}

void print(const char* file, const char* way, const std::optional<QImage>& picture)
{
    if (!picture) {
        std::printf("%s %s refused\n", file, way);
        return;
    }
    std::printf("%s %s %dx%d %016" PRIx64 "\n", file, way, picture->width(), picture->height(),
                digest(*picture));
}

std::optional<QImage> imageOf(const std::optional<TIEBitmap>& bitmap)
{
    return bitmap ? std::optional(ImageFromBitmap(*bitmap)) : std::nullopt;
}

} // namespace

int main(int argc, char** argv)
{
    const QCoreApplication application(argc, argv);
    for (int i = 1; i < argc; ++i) {
        const std::string path = argv[i];
        print(argv[i], "picture", ReadPictureFile(path));
        print(argv[i], "preview", imageOf(LoadPictureFile(path)));
        print(argv[i], "thumbnail", imageOf(ThumbnailOfFile(path, rfNone)));
    }
    return 0;
}
