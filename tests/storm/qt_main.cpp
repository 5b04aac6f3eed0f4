// Widget tests run on the offscreen platform unless told otherwise; the
// application exists before any test, as every widget needs it.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[]) {
    testing::InitGoogleTest(&argc, argv);
#ifdef STORM_SCREEN_CONFIG
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" STORM_SCREEN_CONFIG);
#else
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
#endif
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
