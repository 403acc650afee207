#include "imaging/PictureLoading.h"

#include "imaging/BmpStructure.h"
#include "imaging/PictureConversion.h"
#include "rtl/PathText.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <climits>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The densest common encoding (deflate) expands about a thousandfold; a picture needing more
// memory than that, plus a small allowance, is not what the file holds.
constexpr qint64 MostBytesPerFileByte = 1032;
constexpr qint64 SmallPictureAllowance = qint64{1} << 20;

int allocationLimitInMegabytes(qint64 fileSize)
{
    const qint64 bytes = fileSize * MostBytesPerFileByte + SmallPictureAllowance;
    return static_cast<int>(std::min<qint64>(bytes >> 20, INT_MAX));
}

QByteArray formatOf(QBuffer& buffer, const QString& extension)
{
    const QByteArray byContent = QImageReader::imageFormat(&buffer);
    if (!byContent.isEmpty()) {
        return byContent;
    }
    const QByteArray byExtension = extension.toLower().toLatin1();
    return QImageReader::supportedImageFormats().contains(byExtension) ? byExtension : QByteArray();
}

// An indexed picture whose pixels name colours its palette does not hold.
bool hasIndexOutsidePalette(const QImage& image)
{
    if (image.format() != QImage::Format_Indexed8 && image.format() != QImage::Format_Mono &&
        image.format() != QImage::Format_MonoLSB) {
        return false;
    }
    const int colours = image.colorCount();
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelIndex(x, y) >= colours) {
                return true;
            }
        }
    }
    return false;
}

} // namespace

std::optional<QImage> DecodePicture(QByteArray bytes, const QString& extension)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = formatOf(buffer, extension);
    if (format.isEmpty() || (format == "bmp" && !BmpStructureIsSound(bytes))) {
        return std::nullopt;
    }
    QImageReader reader(&buffer, format);
    reader.setAllocationLimit(allocationLimitInMegabytes(bytes.size()));
    QImage image;
    if (!reader.read(&image) || image.isNull() || hasIndexOutsidePalette(image)) {
        return std::nullopt;
    }
    return image;
}

std::optional<QImage> ReadPictureFile(const std::string& path)
{
    // Opened by its own bytes, so that a name that is not valid UTF-8 opens as well; without
    // waiting on a named pipe that bears a picture's name, since only a regular file is read.
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    QFile file;
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return std::nullopt;
    }
    return DecodePicture(file.readAll(), PathToText(ExtensionOfPath(path)).mid(1));
}

std::optional<TIEBitmap> LoadPictureFile(const std::string& path)
{
    const std::optional<QImage> picture = ReadPictureFile(path);
    if (!picture) {
        return std::nullopt;
    }
    return BitmapFromImage(*picture);
}
