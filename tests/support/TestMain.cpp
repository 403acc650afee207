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

// The offscreen test platform cannot stack or size real windows and says so whenever the
// program raises a window or a dialog fixes its size; that is the platform's limit, not a fault.
bool OffscreenPlatformNote(const QString& message)
{
    return message.startsWith(QLatin1String("This plugin does not support"));
}

void failOnQtWarning(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (type == QtDebugMsg || type == QtInfoMsg || OffscreenPlatformNote(message)) {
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
