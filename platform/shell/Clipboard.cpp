/*
 * Hands the image to the application's clipboard through Qt.
 */
#include "shell/Clipboard.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QImage>

void PutImageOnClipboard(const QImage& image)
{
    QGuiApplication::clipboard()->setImage(image);
}
