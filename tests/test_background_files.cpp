// The backgrounds a user can choose: their own bg folder's and those that
// come with an installed program, the user's own first.
#include "skin/background_files.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

struct BackgroundFilesTest : ::testing::Test {
    QTemporaryDir dir;
    std::string own, shared;
    void SetUp() override
    {
        ASSERT_TRUE(dir.isValid());
        own = dir.path().toStdString() + "/home/";
        shared = dir.path().toStdString() + "/share/quenby/";
        for (const std::string& folder : {own, shared})
            std::filesystem::create_directories(folder + "bg");
    }
    static void Touch(const std::string& path) { std::ofstream(path) << "x"; }
};

TEST_F(BackgroundFilesTest, BothFoldersAreListedOnceEachNameWithTheUsersOwnFirst)
{
    Touch(own + "bg/mine.bmp");
    Touch(own + "bg/Both.bmp");
    Touch(shared + "bg/Both.bmp");
    Touch(shared + "bg/Champagne.bmp");
    Touch(shared + "bg/readme.txt");
    EXPECT_EQ(BackgroundFiles(own, shared),
              (std::vector<std::string>{"Both.bmp", "Champagne.bmp", "mine.bmp"}));
    // Not an installed program: only the user's own.
    EXPECT_EQ(BackgroundFiles(own, ""), (std::vector<std::string>{"Both.bmp", "mine.bmp"}));

    struct Case {
        const char* file;
        std::string path;
    } const cases[] = {
        {"mine.bmp", own + "bg/mine.bmp"},
        {"Both.bmp", own + "bg/Both.bmp"},
        {"Champagne.bmp", shared + "bg/Champagne.bmp"},
        // Missing from both: named in the user's folder, where the message
        // about it points.
        {"gone.bmp", own + "bg/gone.bmp"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(BackgroundPath(own, shared, c.file), c.path) << c.file;
    EXPECT_EQ(BackgroundPath(own, "", "Champagne.bmp"), own + "bg/Champagne.bmp");
}

} // namespace
