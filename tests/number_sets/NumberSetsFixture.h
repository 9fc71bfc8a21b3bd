// The program started as at launch with the number-sets window registered;
// the window is opened the way the user opens it, from the documents menu.
#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <stdexcept>
#include <string>

#include <unistd.h>

#include "../app/ShellFixture.h"
#include "NumberSetsRegistration.h"
#include "Winfinity.h"

class NumberSetsTest : public ShellTest {
protected:
    void SetUp() override {
        ShellTest::SetUp();
        RegisterNumberSets();
        fw::test::Settle();
    }

    // "Infinite sets" from the documents menu; the window it shows.
    class Winfinity& open() {
        if (!fw::Application::DoMenuCommand(*documentsinfinitesets())) throw std::logic_error("the command did not run");
        class Winfinity* w = fw::Window::Find<class Winfinity>();
        if (!w) throw std::logic_error("no number-sets window opened");
        fw::test::Settle();
        return *w;
    }

    // Edit > Copy, as chosen from the menu while the window is in front.
    static bool copy() { return fw::Application::DoMenuCommand(*EditCopy()); }

    // A file of the resources folder the program reads, as it lies there.
    static std::string resource(const std::string& file) {
        const auto folder = fw::ResourcesFolder();
        if (!folder) throw std::logic_error("no resources folder");
        std::ifstream in(*folder / file, std::ios::binary);
        if (!in) throw std::logic_error("no resource " + file);
        return std::string(std::istreambuf_iterator<char>(in), {});
    }
};

// The same with the program's resources folder present but empty.
class NumberSetsWithoutResourcesTest : public NumberSetsTest {
protected:
    void SetUp() override {
        NumberSetsTest::SetUp();
        root = std::filesystem::temp_directory_path() / ("rc-numsets-" + std::to_string(::getpid()));
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "bin");
        std::filesystem::create_directories(root / "Resources");
        exe = std::make_unique<fw::test::ScopedExecutable>(root / "bin" / "ratiocraft");
        ResetResourceCachesForTesting();
    }
    void TearDown() override {
        exe.reset();
        std::filesystem::remove_all(root);
        ResetResourceCachesForTesting();
        NumberSetsTest::TearDown();
    }
    std::filesystem::path root;
    std::unique_ptr<fw::test::ScopedExecutable> exe;
};
