// Entry point of every test binary: a sandboxed home, one QApplication, and any Qt
// warning turned into a test failure so that a binding that does not connect is caught.
#include "Sandbox.h"

#include <QApplication>
#include <QLocale>
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>

namespace {

bool warningOutsideTest = false;

void failOnQtWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg) {
        return;
    }
    const QByteArray text = message.toLocal8Bit();
    if (::testing::UnitTest::GetInstance()->current_test_info() != nullptr) {
        ADD_FAILURE() << "Qt warning: " << text.constData();
    } else {
        std::fprintf(stderr, "Qt warning outside a test: %s\n", text.constData());
        warningOutsideTest = true;
    }
    if (type == QtFatalMsg) {
        std::abort();
    }
}

} // namespace

int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    const TestSupport::SandboxHome home;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(failOnQtWarning);
    QApplication application(argc, argv);
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const int result = RUN_ALL_TESTS();
    return warningOutsideTest ? 1 : result;
}
