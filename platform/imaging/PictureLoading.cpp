#include "imaging/PictureLoading.h"

#include "imaging/BmpHeader.h"
#include "imaging/BmpStructure.h"
#include "imaging/PictureConversion.h"
#include "imaging/RunLengthBmp.h"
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

qint64 mostPictureBytes(qint64 fileSize)
{
    return fileSize * MostBytesPerFileByte + SmallPictureAllowance;
}

int allocationLimitInMegabytes(qint64 fileSize)
{
    return static_cast<int>(std::min<qint64>(mostPictureBytes(fileSize) >> 20, INT_MAX));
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

std::optional<QImage> readWithQt(QIODevice& device, const QByteArray& format, qint64 fileSize)
{
    QImageReader reader(&device, format);
    reader.setAllocationLimit(allocationLimitInMegabytes(fileSize));
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return std::nullopt;
    }
    return image;
}

// Run-length pictures are decoded here, so that pixels their stream skips are defined; the
// others by Qt once their rows are known to be present.
std::optional<QImage> readBmp(QBuffer& buffer)
{
    const QByteArray& bytes = buffer.data();
    const std::optional<BmpHeader> header = ReadBmpHeader(bytes);
    if (!header) {
        return std::nullopt;
    }
    if (header->isRunLength()) {
        // One byte per pixel; sides below 2^31 keep the product far from overflow.
        if (header->width * header->rows() > mostPictureBytes(bytes.size())) {
            return std::nullopt;
        }
        return DecodeRunLengthBmp(bytes, *header);
    }
    if (!BmpRowsArePresent(*header, bytes.size())) {
        return std::nullopt;
    }
    return readWithQt(buffer, "bmp", bytes.size());
}

} // namespace

std::optional<QImage> DecodePicture(QByteArray bytes, const QString& extension)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const QByteArray format = formatOf(buffer, extension);
    if (format.isEmpty()) {
        return std::nullopt;
    }
    std::optional<QImage> image =
        format == "bmp" ? readBmp(buffer) : readWithQt(buffer, format, bytes.size());
    if (!image || hasIndexOutsidePalette(*image)) {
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
