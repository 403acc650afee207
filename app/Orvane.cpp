#include "ApplicationTitle.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char** argv)
{
    QApplication application(argc, argv);
    QApplication::setApplicationDisplayName(QString::fromUtf8(ApplicationTitle));
    QWidget window;
    window.setWindowTitle(QString::fromUtf8(ApplicationTitle));
    window.show();
    return QApplication::exec();
}
