/*
 * These tests cover the resource constants, which read files from a Resources folder beside the
 * program's bin folder. The fixture makes a private tree for each process, sets the executable
 * path to <root>/bin/ratiocraft, and clears the resource caches around each test, so each call is
 * a first use. Texts are read at their first use and kept for the run, even when empty or missing.
 * A picture that is missing or unreadable gives null and is tried again until a file loads, and
 * then that picture is kept. The last two tests check the name table and the build tree's own
 * folder.
 */
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <unistd.h>

#include <QImage>

#include "ShellFixture.h"

namespace fs = std::filesystem;

namespace {

// A program folder of its own: <root>/bin/ratiocraft beside <root>/Resources.
class ResourcesTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        // The process id keeps separate test processes apart, and remove_all clears anything left
        // in a folder with the same name.
        root = fs::temp_directory_path() / ("rc-resources-" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "bin");
        fs::create_directories(folder());
        // The Resources folder is found beside the parent of the executable's folder, so this path
        // makes <root>/Resources the folder these tests write into.
        exe = std::make_unique<fw::test::ScopedExecutable>(root / "bin" / "ratiocraft");
        // Clearing the caches after the executable is set means that no text read before now
        // counts as a first use.
        ResetResourceCachesForTesting();
    }
    // The executable is reset before the tree is removed, and the caches are cleared so the next
    // test reads nothing from this tree.
    void TearDown() override {
        exe.reset();
        fs::remove_all(root);
        ResetResourceCachesForTesting();
        ShellTest::TearDown();
    }
    fs::path folder() const { return root / "Resources"; }
    // Binary mode writes the text byte for byte, so the "\r" pairs in the first test reach the
    // file unchanged.
    void Write(const std::string& name, const std::string& text) { std::ofstream(folder() / name, std::ios::binary) << text; }
    void WritePicture(const std::string& name, int w, int h) {
        QImage img(w, h, QImage::Format_RGB32);
        img.fill(Qt::red);
        // Only a name ending in ".png" is saved as PNG; any other, such as "Division symbol.jpg",
        // is saved as JPG.
        const char* format = name.size() > 4 && name.substr(name.size() - 4) == ".png" ? "PNG" : "JPG";
        ASSERT_TRUE(img.save(QString::fromStdString((folder() / name).string()), format));
    }
    fs::path root;
    std::unique_ptr<fw::test::ScopedExecutable> exe;
};

}  // namespace

// The first call reads the file. After that, neither a changed file nor a deleted one changes the
// value.
TEST_F(ResourcesTest, ATextIsReadAtItsFirstUseAndKeptForTheRun) {
    Write("TF4,3.txt", "The continuum has measure.\r\rSecond paragraph.");
    EXPECT_EQ(TF43(), "The continuum has measure.\r\rSecond paragraph.");
    Write("TF4,3.txt", "changed on disk");
    EXPECT_EQ(TF43(), "The continuum has measure.\r\rSecond paragraph.");
    fs::remove(folder() / "TF4,3.txt");
    EXPECT_EQ(TF43(), "The continuum has measure.\r\rSecond paragraph.");
}

// A text missing at its first use stays "" even after its file is written, and an empty file
// counts the same way.
TEST_F(ResourcesTest, AMissingTextStaysEmptyForTheRun) {
    EXPECT_EQ(TFCol3(), "");
    Write("TFCol3.txt", "added later");
    EXPECT_EQ(TFCol3(), "");
    Write("TFCol4.txt", "");
    EXPECT_EQ(TFCol4(), "");  // an empty file reads like a missing one
    Write("TFCol4.txt", "too late");
    EXPECT_EQ(TFCol4(), "");
}

TEST_F(ResourcesTest, NamesWithCommasAndBlanksAreUsedAsWritten) {
    Write("ReadMe 12-2011 version info.txt", "read me");
    Write("TF1,0.txt", "bounds of the integers");
    WritePicture("Division symbol.jpg", 20, 12);
    EXPECT_EQ(ReadMe122011versioninfo(), "read me");
    EXPECT_EQ(TF10(), "bounds of the integers");
    ASSERT_NE(Divisionsymbol(), nullptr);
    EXPECT_EQ(Divisionsymbol()->Width(), 20);
}

// A missing picture is not kept as null, so the file written later is loaded. That picture is then
// returned even after its file is deleted.
TEST_F(ResourcesTest, AMissingPictureIsPickedUpOnceItsFileAppears) {
    EXPECT_EQ(NumberProperties(), nullptr);
    EXPECT_EQ(NumberProperties(), nullptr);
    WritePicture("NumberProperties.png", 52, 41);
    fw::PicturePtr pic = NumberProperties();
    ASSERT_NE(pic, nullptr);
    EXPECT_EQ(pic->Width(), 52);
    EXPECT_EQ(pic->Height(), 41);
    fs::remove(folder() / "NumberProperties.png");
    EXPECT_EQ(NumberProperties(), pic);  // the same picture for the rest of the run
}

TEST_F(ResourcesTest, AFileThatIsNoPictureGivesNoPictureAndIsTriedAgain) {
    Write("CFcollapse2.jpg", "not a picture");
    EXPECT_EQ(CFcollapse2(), nullptr);
    WritePicture("CFcollapse2.jpg", 5, 5);
    EXPECT_NE(CFcollapse2(), nullptr);
}

TEST_F(ResourcesTest, WithoutAResourcesFolderEverythingIsEmptyAndNothingFails) {
    fs::remove_all(folder());
    EXPECT_EQ(RC2HelpText(), "");
    EXPECT_EQ(TFgeneralINFO(), "");
    EXPECT_EQ(CFexpandpic1(), nullptr);
    EXPECT_EQ(messages.Count(), 0u);
}

// A text first asked for with no registered application comes back "", and that empty value is
// kept after the application is registered again.
TEST_F(ResourcesTest, ATextFirstAskedForWithoutTheApplicationStaysEmpty) {
    Write("TFRow2.txt", "rationals");
    fw::Application* app = fw::Application::Instance();
    fw::Application::Register(nullptr);
    EXPECT_EQ(TFRow2(), "");
    fw::Application::Register(app);
    EXPECT_EQ(TFRow2(), "");
}

// After ReleaseResourceTexts, a text already read comes back "" even though its file still exists.
TEST_F(ResourcesTest, ReleaseEmptiesTheCachedTextsForGood) {
    Write("TFRow1.txt", "integers");
    EXPECT_EQ(TFRow1(), "integers");
    ReleaseResourceTexts();
    EXPECT_EQ(TFRow1(), "");
}

// The table has 55 names with 55 different files, so no file repeats: 47 texts and 8 pictures.
// Texts come first in release order, and the first picture is at index 47.
TEST(ResourceNamesTest, FiftyFiveFilesTextsInTheirReleaseOrder) {
    const auto& names = ResourceNames();
    ASSERT_EQ(names.size(), 55u);
    std::set<std::string> files;
    int texts = 0;
    for (const auto& n : names) {
        files.insert(n.file);
        if (!n.picture) ++texts;
    }
    EXPECT_EQ(texts, 47);
    EXPECT_EQ(files.size(), 55u);
    EXPECT_EQ(names[0].constant, "RC2HelpText");
    EXPECT_EQ(names[1].constant, "RCprogramComments");
    EXPECT_EQ(names[2].constant, "TFgeneralINFO");
    EXPECT_EQ(names[3].file, "TF1,0.txt");
    EXPECT_EQ(names[4].file, "TF1,1.txt");
    EXPECT_EQ(names[7].file, "TF2,0.txt");
    EXPECT_EQ(names[30].file, "TF7,3.txt");
    EXPECT_EQ(names[31].constant, "TFCol1");
    EXPECT_EQ(names[38].constant, "TFRow1");
    EXPECT_EQ(names[42].constant, "TFinfinitePropertiesHeader");
    EXPECT_EQ(names[43].constant, "TFnumbersetsheader");
    EXPECT_EQ(names[44].constant, "LongDivisionTextUse");
    EXPECT_EQ(names[45].constant, "rationalnumbersdoc");
    EXPECT_EQ(names[46].file, "ReadMe 12-2011 version info.txt");
    EXPECT_EQ(names[47].file, "NumberProperties.png");
    EXPECT_EQ(names[48].file, "Division symbol.jpg");
}

using BuildTreeResourcesTest = ShellTest;

// This test uses the build tree's real folder, not a temporary one. The text must match the file's
// bytes exactly.
TEST_F(BuildTreeResourcesTest, TheBuildTreesResourcesFolderLiesBesideBin) {
    // The test program runs from <build>/bin, like the program.
    const auto folder = fw::ResourcesFolder();
    ASSERT_TRUE(folder.has_value());
    EXPECT_EQ(folder->filename(), "Resources");
    EXPECT_EQ(fs::canonical(folder->parent_path()), fs::canonical(fw::ExecutableFile().parent_path().parent_path()));
    std::ifstream in(*folder / "rationalnumbersdoc.txt", std::ios::binary);
    ASSERT_TRUE(in.good());
    const std::string onDisk((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    EXPECT_FALSE(onDisk.empty());
    EXPECT_EQ(rationalnumbersdoc(), onDisk);
}
