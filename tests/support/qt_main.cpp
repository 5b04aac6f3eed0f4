// The main of every test program that needs a QApplication: one for all its
// tests, on the platform that ctest names in QT_QPA_PLATFORM (offscreen when
// none is named). Listing the tests, as discovery does at build time, needs
// no platform, so none is made then.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    // As in the program: every pointer move must arrive on its own.
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    return RUN_ALL_TESTS();
}
