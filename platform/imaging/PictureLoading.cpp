#include "imaging/PictureLoading.h"

#include "application/BackgroundWork.h"
#include "imaging/BmpBands.h"
#include "imaging/BmpHeader.h"
#include "imaging/BmpStructure.h"
#include "imaging/DecodedPictureSize.h"
#include "imaging/DeviceWindow.h"
#include "imaging/NearestNeighbour.h"
#include "imaging/PictureConversion.h"
#include "imaging/PictureMemoryBudget.h"
#include "imaging/RunLengthBmp.h"
#include "imaging/XpmNeededBytes.h"
#include "rtl/PathText.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>

#include <algorithm>
#include <cstring>
#include <memory>
#include <new>
#include <stop_token>
#include <utility>

#include <fcntl.h>
#include <malloc.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The densest common encoding (deflate) expands about a thousandfold; a picture needing more
// memory than that, plus a small allowance, is not what the file holds.
constexpr qint64 MostBytesPerFileByte = 1032;
constexpr qint64 SmallPictureAllowance = qint64{1} << 20;
// Qt decodes most pictures into four bytes per pixel.
constexpr qint64 DecodedBytesPerPixel = 4;

bool sizeIsAllowed(std::int64_t width, std::int64_t height, qint64 fileSize)
{
    // Each side is below 2^31, so the product cannot overflow.
    const std::int64_t pixels = width * height;
    return pixels <= LargestPicturePixels &&
           pixels * DecodedBytesPerPixel <= fileSize * MostBytesPerFileByte + SmallPictureAllowance;
}

// Qt's own limit on the memory a decoder may take for one picture, behind the checks of the
// decoded size made here: a 16-bit PNG, for one, takes eight bytes per pixel. It is one
// setting for the whole process, made before the program starts, so that no reader on any
// thread ever sees it change.
const bool DecoderMemoryLimited = [] {
    QImageReader::setAllocationLimit(
        static_cast<int>(LargestPicturePixels * DecodedBytesPerPixel >> 20));
    return true;
}();

// Blocks of a MiB and more that a decoder frees go back to the system at once. Left to
// itself, the C library raises the size from which it does so, up to 32 MiB, each time such
// a block is freed, and then keeps what a finished decode took in its thread's own pool,
// where a load on another thread cannot use it: forty links of a progressive photo held
// twice what the budget let in. Fixing that size stops the library from raising the free
// space it keeps at the top of a pool too, so it is kept at twice that size, as the library
// itself would, lest every band of a picture read in bands be given back and taken again.
// One setting for the whole process, made before it starts.
constexpr int BlockGivenBackBytes = 1 << 20;
const bool FreedBlocksGoBack = [] {
    return mallopt(M_MMAP_THRESHOLD, BlockGivenBackBytes) == 1 &&
           mallopt(M_TRIM_THRESHOLD, 2 * BlockGivenBackBytes) == 1;
}();

QByteArray formatOf(QIODevice& device, const QString& extension)
{
    const QByteArray byContent = QImageReader::imageFormat(&device);
    if (!byContent.isEmpty()) {
        return byContent;
    }
    const QByteArray byExtension = extension.toLower().toLatin1();
    return QImageReader::supportedImageFormats().contains(byExtension) ? byExtension : QByteArray();
}

// A picture's decoding as its file's headers plan it, before any pixel is read: the format,
// the BMP headers where it is one, the bytes the decoding takes at its peak, and the stretch
// of the file that holds the picture when it is not the whole file (an icon's PNG).
struct Decoding {
    QByteArray format;
    std::optional<BmpHeader> bmp;
    QSize size;
    std::int64_t bytes = 0;
    std::optional<FileRange> window;
};

// The device that Qt's decoder reads a file's picture from: the stretch of the file that
// holds it, only the strings of an XPM that its picture needs, or else the whole file. So no
// decoder reads far past what its picture takes, or holds it.
class DecoderInput {
  public:
    DecoderInput(QIODevice& file, const QByteArray& format, const std::optional<FileRange>& window)
    {
        if (window) {
            own_ = std::make_unique<DeviceWindow>(file, *window);
        } else if (format == "xpm") {
            own_ = std::make_unique<XpmNeededBytes>(file);
        }
        device_ = own_ ? own_.get() : &file;
    }

    QIODevice& device() { return *device_; }

  private:
    std::unique_ptr<QIODevice> own_;
    QIODevice* device_;
};

// The bytes of a decoded picture: four a pixel, or what the reader says its format takes when
// that is more (eight for a 16-bit PNG, also one that an icon holds).
std::int64_t decodedBytes(QSize size, QImage::Format format)
{
    const std::int64_t bitsPerPixel =
        format == QImage::Format_Invalid ? 0 : QImage::toPixelFormat(format).bitsPerPixel();
    return std::int64_t{size.width()} * size.height() *
           std::max<std::int64_t>(DecodedBytesPerPixel, bitsPerPixel / 8);
}

// Run-length pictures are decoded here, so that pixels their stream skips are defined, holding
// the bytes they read beside the picture; the others by Qt, once their rows are known to be in
// the file. Only the header is read before the picture's size is known to be allowed.
std::optional<Decoding> planBmp(QIODevice& device, qint64 fileSize)
{
    const std::optional<BmpHeader> header = ReadBmpHeader(device.peek(BmpHeaderBytes), fileSize);
    if (!header || !sizeIsAllowed(header->width, header->rows(), fileSize) ||
        (!header->isRunLength() && !BmpRowsArePresent(*header, fileSize))) {
        return std::nullopt;
    }
    const QSize size(static_cast<int>(header->width), static_cast<int>(header->rows()));
    const std::int64_t bytesRead =
        header->isRunLength() ? RunLengthBytesRead(*header, fileSize) : 0;
    return Decoding{"bmp", header, size, decodedBytes(size, QImage::Format_Invalid) + bytesRead,
                    std::nullopt};
}

// Only a picture whose decoded size is known before decoding, and allowed, is decoded. Its
// bytes are those of the decoded picture and those its decoder holds beside it.
std::optional<Decoding> planWithQt(QIODevice& device, const QByteArray& format, qint64 fileSize,
                                   const std::optional<FileRange>& window = std::nullopt)
{
    DecoderInput input(device, format, window);
    QImageReader reader(&input.device(), format);
    const std::optional<QSize> size = DecodedPictureSize(reader, format);
    if (!size || !sizeIsAllowed(size->width(), size->height(), fileSize)) {
        return std::nullopt;
    }
    const std::int64_t bytes = decodedBytes(*size, reader.imageFormat()) +
                               DecoderBytesBeside(device, format, *size);
    return Decoding{format, std::nullopt, *size, bytes, window};
}

// An icon whose first image is a PNG is decoded as that PNG, read from where it lies.
std::optional<Decoding> planDecoding(QIODevice& device, qint64 fileSize, const QString& extension)
{
    const QByteArray format = formatOf(device, extension);
    if (format.isEmpty()) {
        return std::nullopt;
    }
    if (format == "bmp") {
        return planBmp(device, fileSize);
    }
    if (format == "ico" || format == "cur") {
        if (const std::optional<FileRange> png = PngHeldByIcon(device, fileSize)) {
            return planWithQt(device, "png", fileSize, png);
        }
    }
    return planWithQt(device, format, fileSize);
}

std::optional<QImage> readWithQt(QIODevice& file, const Decoding& decoding)
{
    DecoderInput input(file, decoding.format, decoding.window);
    QImageReader reader(&input.device(), decoding.format);
    QImage image;
    if (!reader.read(&image) || image.isNull()) {
        return std::nullopt;
    }
    return image;
}

// Decodes as planned: a run-length picture from its palette and pixel data, every other from
// the start of the file.
std::optional<QImage> decode(QIODevice& device, const Decoding& decoding, qint64 fileSize)
{
    std::optional<QImage> image;
    if (decoding.bmp && decoding.bmp->isRunLength()) {
        image = ReadRunLengthBmp(device, *decoding.bmp, fileSize);
    } else if (device.seek(0)) {
        image = readWithQt(device, decoding);
    }
    if (!image || HasIndexOutsidePalette(*image)) {
        return std::nullopt;
    }
    return image;
}

// The header of a plain 24-bit BMP whose picture is allowed and whose rows are all in the
// file. Such a file stores its rows as a bitmap's ie24RGB rows (blue, green, red, padded to
// four bytes), so they can be read straight into a bitmap, whole or sampled, with no decoded
// copy beside it; Qt's reading, through ReadPictureFile, gives the same pixels.
std::optional<BmpHeader> plain24BitBmp(QIODevice& device, qint64 fileSize, const QString& extension)
{
    if (formatOf(device, extension) != "bmp") {
        return std::nullopt;
    }
    std::optional<BmpHeader> header = ReadBmpHeader(device.peek(BmpHeaderBytes), fileSize);
    if (!header || header->bitsPerPixel != 24 || header->compression != BmpPlain ||
        !sizeIsAllowed(header->width, header->rows(), fileSize) ||
        !BmpRowsArePresent(*header, fileSize)) {
        return std::nullopt;
    }
    return header;
}

// Stored row y of the picture, counted from the top, into row; false when it cannot be read.
bool readRow(QIODevice& device, const BmpHeader& header, qint64 y, char* row, qint64 length)
{
    const qint64 stored = header.height < 0 ? y : header.rows() - 1 - y;
    return device.seek(BmpRowsStart(header) + stored * header.rowBytes()) &&
           device.read(row, length) == length;
}

// A bitmap's ie24RGB rows lie one after the other, each as long as a stored row, so the stored
// rows are read in order straight into the bitmap, a band of them at a time; a band of rows
// stored from the bottom is then turned over in place.
std::optional<TIEBitmap> readPlain24BitBmp(QIODevice& device, const BmpHeader& header)
{
    const int rows = static_cast<int>(header.rows());
    TIEBitmap bitmap(static_cast<int>(header.width), rows, ie24RGB);
    const std::int64_t rowBytes = header.rowBytes();
    const auto bandRows = static_cast<int>(BmpRowsInBand(header));
    const bool fromTheTop = header.height < 0;
    if (!device.seek(BmpRowsStart(header))) {
        return std::nullopt;
    }
    for (int first = 0; first < rows; first += bandRows) {
        const int count = std::min(bandRows, rows - first);
        auto* const band =
            reinterpret_cast<char*>(bitmap.RowPointer(fromTheTop ? first : rows - first - count));
        if (device.read(band, count * rowBytes) != count * rowBytes) {
            return std::nullopt;
        }
        if (!fromTheTop) {
            for (int low = 0, high = count - 1; low < high; ++low, --high) {
                std::swap_ranges(band + low * rowBytes, band + (low + 1) * rowBytes,
                                 band + high * rowBytes);
            }
        }
    }
    return bitmap;
}

// Only the sampled rows are read, each once.
std::optional<TIEBitmap> samplePlain24BitBmp(QIODevice& device, const BmpHeader& header, QSize size)
{
    const std::vector<int> columns =
        NearestSourcePositions(static_cast<int>(header.width), size.width());
    const std::vector<int> rows =
        NearestSourcePositions(static_cast<int>(header.rows()), size.height());
    TIEBitmap sampled(size.width(), size.height(), ie24RGB);
    std::vector<char> row(static_cast<std::size_t>(header.width) * 3);
    int rowRead = -1;
    for (int y = 0; y < size.height(); ++y) {
        const int sourceRow = rows[static_cast<std::size_t>(y)];
        if (sourceRow != rowRead &&
            !readRow(device, header, sourceRow, row.data(), static_cast<qint64>(row.size()))) {
            return std::nullopt;
        }
        rowRead = sourceRow;
        std::uint8_t* target = sampled.RowPointer(y);
        for (const int column : columns) {
            std::memcpy(target, row.data() + 3 * static_cast<std::size_t>(column), 3);
            target += 3;
        }
    }
    return sampled;
}

// A load of a file's picture as its headers plan it: the bytes it holds at its peak and the
// load itself.
template <typename Picture> struct PlannedLoad {
    std::int64_t bytes;
    std::function<std::optional<Picture>()> load;
};

using TConvert = std::function<TIEBitmap(QImage)>;

std::int64_t pixelsOf(const Decoding& decoding)
{
    return std::int64_t{decoding.size.width()} * decoding.size.height();
}

// The decoded picture made into a bitmap by convert, which holds up to bytesPerPixel more
// bytes for each pixel beside the decoded picture; or a BMP made by bands, when given, from
// its rows a band at a time.
std::optional<PlannedLoad<TIEBitmap>> planConversion(QIODevice& file, qint64 fileSize,
                                                     const std::optional<Decoding>& decoding,
                                                     const TConvert& convert, int bytesPerPixel,
                                                     const BmpBandsConversion* bands)
{
    if (!decoding) {
        return std::nullopt;
    }
    if (bands && decoding->bmp && IsReadInBands(*decoding->bmp)) {
        return PlannedLoad<TIEBitmap>{
            bands->heldBytes(decoding->size) + BmpBandHeldBytes(*decoding->bmp),
            [&file, bands, header = *decoding->bmp]() -> std::optional<TIEBitmap> {
                std::optional<BmpBandReader> reader = BmpBandReader::Open(file, header);
                return reader ? bands->convert(*reader) : std::nullopt;
            }};
    }
    return PlannedLoad<TIEBitmap>{
        decoding->bytes + pixelsOf(*decoding) * bytesPerPixel,
        [&file, fileSize, &convert, decoding = *decoding]() -> std::optional<TIEBitmap> {
            std::optional<QImage> picture = decode(file, decoding, fileSize);
            if (!picture) {
                return std::nullopt;
            }
            return convert(std::move(*picture));
        }};
}

// Opens a regular file by its path's own bytes, so that a name that is not valid UTF-8 opens
// as well, and without waiting on a named pipe that bears a picture's name; its size, or
// nothing when it is no regular file that can be read.
std::optional<qint64> openPictureFile(const std::string& path, QFile& file)
{
    const int descriptor = ::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NONBLOCK);
    if (descriptor < 0) {
        return std::nullopt;
    }
    struct stat status {};
    if (::fstat(descriptor, &status) != 0 || !S_ISREG(status.st_mode) ||
        !file.open(descriptor, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle)) {
        ::close(descriptor);
        return std::nullopt;
    }
    return status.st_size;
}

// A picture file whose reads fail once the work that reads it has been given up, so that a load
// no longer wanted ends at its next read, whichever decoder reads it.
class PictureFile : public QFile {
  public:
    explicit PictureFile(std::stop_token stop) : stop_(std::move(stop)) {}

  protected:
    qint64 readData(char* data, qint64 length) override
    {
        return stop_.stop_requested() ? -1 : QFile::readData(data, length);
    }

  private:
    std::stop_token stop_;
};

std::function<bool(bool)>& loadHook()
{
    static std::function<bool(bool)> hook;
    return hook;
}

// Plans the load of a file with plan(file, size, extension) and loads it holding the bytes
// planned in the picture loading budget. A load that fails once its headers have passed may
// have lacked memory that other loads held meanwhile (a failed allocation, which Qt's
// decoders report as no picture): it is tried once more holding the whole budget alone
// before the file counts as unreadable, so that the memory at hand never changes a result.
template <typename Picture, typename Plan>
std::optional<Picture> loadPictureFile(const std::string& path, const Plan& plan)
{
    // Work given up (WorkStop) gives up its turn in the budget and its reads: its result is
    // no longer wanted, and what it holds is.
    const std::stop_token stop = WorkStop();
    for (const bool alone : {false, true}) {
        PictureFile file(stop);
        const std::optional<qint64> fileSize = openPictureFile(path, file);
        if (!fileSize) {
            return std::nullopt;
        }
        try {
            const std::optional<PlannedLoad<Picture>> planned =
                plan(file, *fileSize, PathToText(ExtensionOfPath(path)).mid(1));
            if (!planned) {
                return std::nullopt;
            }
            const std::optional<PictureMemoryBudget::Admission> admission =
                alone ? PictureLoadingBudget().AdmitAloneUnlessStopped(stop)
                      : PictureLoadingBudget().AdmitUnlessStopped(planned->bytes, stop);
            if (!admission || stop.stop_requested()) {
                return std::nullopt;
            }
            if (!loadHook() || loadHook()(alone)) {
                if (std::optional<Picture> picture = planned->load()) {
                    return picture;
                }
            }
        } catch (const std::bad_alloc&) {
        }
    }
    return std::nullopt;
}

} // namespace

void SetPictureLoadHook(std::function<bool(bool alone)> hook)
{
    loadHook() = std::move(hook);
}

PictureMemoryBudget& PictureLoadingBudget()
{
    static PictureMemoryBudget budget(LargestPicturePixels * DecodedBytesPerPixel);
    return budget;
}

std::optional<QImage> DecodePicture(QByteArray bytes, const QString& extension)
{
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::ReadOnly);
    const std::optional<Decoding> decoding = planDecoding(buffer, bytes.size(), extension);
    return decoding ? decode(buffer, *decoding, bytes.size()) : std::nullopt;
}

std::optional<QImage> ReadPictureFile(const std::string& path)
{
    return loadPictureFile<QImage>(
        path,
        [](QIODevice& file, qint64 fileSize,
           const QString& extension) -> std::optional<PlannedLoad<QImage>> {
            const std::optional<Decoding> decoding = planDecoding(file, fileSize, extension);
            if (!decoding) {
                return std::nullopt;
            }
            return PlannedLoad<QImage>{decoding->bytes, [&file, fileSize, decoding = *decoding] {
                                           return decode(file, decoding, fileSize);
                                       }};
        });
}

std::optional<TIEBitmap> ConvertPictureFile(const std::string& path, const TConvert& convert,
                                            int bytesPerPixel, const BmpBandsConversion* bands)
{
    return loadPictureFile<TIEBitmap>(
        path, [&](QIODevice& file, qint64 fileSize, const QString& extension) {
            return planConversion(file, fileSize, planDecoding(file, fileSize, extension), convert,
                                  bytesPerPixel, bands);
        });
}

std::optional<TIEBitmap> LoadPictureFile(const std::string& path)
{
    static const TConvert bitmapFromImage = [](QImage picture) {
        return BitmapFromImageReleasing(std::move(picture));
    };
    // The bitmap takes up to four bytes a pixel. A BMP is decoded a band at a time into it,
    // and any other picture gives its rows back as they are converted, so the decoded picture
    // is never held whole beside the bitmap.
    static const BmpBandsConversion bitmapByBands{
        [](QSize picture) { return std::int64_t{picture.width()} * picture.height() * 4; },
        ReadBmpInBands};
    return loadPictureFile<TIEBitmap>(
        path,
        [](QIODevice& file, qint64 fileSize,
           const QString& extension) -> std::optional<PlannedLoad<TIEBitmap>> {
            if (const std::optional<BmpHeader> header = plain24BitBmp(file, fileSize, extension)) {
                return PlannedLoad<TIEBitmap>{
                    header->rowBytes() * header->rows(),
                    [&file, header = *header] { return readPlain24BitBmp(file, header); }};
            }
            return planConversion(file, fileSize, planDecoding(file, fileSize, extension),
                                  bitmapFromImage, 0, &bitmapByBands);
        });
}

std::optional<TIEBitmap> SamplePlain24BitBmpFile(const std::string& path,
                                                 const std::function<QSize(QSize)>& sampledSize)
{
    return loadPictureFile<TIEBitmap>(
        path,
        [&](QIODevice& file, qint64 fileSize,
            const QString& extension) -> std::optional<PlannedLoad<TIEBitmap>> {
            const std::optional<BmpHeader> header = plain24BitBmp(file, fileSize, extension);
            if (!header) {
                return std::nullopt;
            }
            const QSize size = sampledSize(
                QSize(static_cast<int>(header->width), static_cast<int>(header->rows())));
            return PlannedLoad<TIEBitmap>{header->width * 3 +
                                              std::int64_t{size.width()} * size.height() * 3,
                                          [&file, header = *header, size] {
                                              return samplePlain24BitBmp(file, header, size);
                                          }};
        });
}
