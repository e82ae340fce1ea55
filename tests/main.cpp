// Test runner: every test process gets its own data folders, so tests never touch the
// user's home, and the program's data files are the ones of this build.
#include "gui/StationApplication.h"

#include <QApplication>
#include <QLocale>
#include <QTemporaryDir>
#include <gtest/gtest.h>

int main(int argc, char** argv) {
    QTemporaryDir folders;
    const QByteArray root = folders.path().toUtf8();
    qputenv("TALVOCOPY_PROGDATA", root + "/ProgData");
    qputenv("TALVOCOPY_USERDATA", root + "/UserData");
    qputenv("TALVOCOPY_DOCS", root + "/Docs");
    // Widget tests run without a display.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    talvo::StationApplication app(argc, argv);
    if (qEnvironmentVariableIsEmpty("TALVOCOPY_PROGFILES"))
        qputenv("TALVOCOPY_PROGFILES", QCoreApplication::applicationDirPath().toUtf8());
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
