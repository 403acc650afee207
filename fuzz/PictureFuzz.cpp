// Feeds arbitrary bytes, as the content of a ".bmp" file, through picture decoding, the
// thumbnail and the copy into a view: none of it may crash, overrun or allocate without bound.
#include "imaging/PictureConversion.h"
#include "imaging/PictureLoading.h"
#include "imaging/TBitmap.h"
#include "imaging/Thumbnail.h"

#include <QByteArray>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>

namespace {

void ignoreQtMessages(QtMsgType, const QMessageLogContext&, const QString&) {}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool quiet = [] {
        qInstallMessageHandler(ignoreQtMessages);
        return true;
    }();
    (void)quiet;
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    const std::optional<QImage> picture = DecodePicture(bytes, QStringLiteral("bmp"));
    if (picture) {
        TIEBitmap view;
        AssignFromTBitmap(view, TBitmap(BitmapFromImage(*picture)));
        AssignFromTBitmap(view, TBitmap(MakeThumbnail(*picture, rfNone)));
    }
    return 0;
}
