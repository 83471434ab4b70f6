#include <QApplication>
#include <gtest/gtest.h>

// Every suite runs inside one application object, as the player does.
int main(int argc, char** argv)
{
    ::testing::InitGoogleTest(&argc, argv);
    QApplication app(argc, argv);
    return RUN_ALL_TESTS();
}
