// One QApplication for the whole test program. Listing the tests (as test
// discovery does at build time) needs no platform, so none is created then.
#include <gtest/gtest.h>

#include <QApplication>

int main(int argc, char* argv[]) {
    ::testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();
    QApplication app(argc, argv);
    // As in the program: every pointer move must arrive on its own.
    QApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
    return RUN_ALL_TESTS();
}
