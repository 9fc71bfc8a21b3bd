// Runs the resource constants from wherever this program lies, so that a
// test can place it in an installed tree. Each argument is one step:
//   text:NAME          prints "NAME=<the text>" (one line)
//   picture:NAME       prints "NAME=WxH" or "NAME=none"
//   write-text:FILE=T  writes T into FILE in the resources folder
//   write-picture:FILE writes a 7x5 picture there
//   folder             prints the resources folder
#include <cstdio>
#include <fstream>
#include <iostream>
#include <string>

#include <QApplication>
#include <QImage>

#include "App.h"
#include "Resources.h"
#include "Services.h"

namespace {
std::string Text(const std::string& name) {
    for (const auto& r : ResourceNames()) {
        if (r.constant != name || r.picture) continue;
        if (name == "TFCol1") return TFCol1();
        if (name == "TFRow4") return TFRow4();
        if (name == "rationalnumbersdoc") return rationalnumbersdoc();
        if (name == "ReadMe122011versioninfo") return ReadMe122011versioninfo();
    }
    return "?";
}
fw::PicturePtr Picture(const std::string& name) {
    if (name == "NumberProperties") return NumberProperties();
    if (name == "Divisionsymbol") return Divisionsymbol();
    return nullptr;
}
}  // namespace

int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication toolkit(argc, argv);
    class App app;
    fw::Application::Register(&app);
    const auto folder = fw::ResourcesFolder();
    for (int i = 1; i < argc; ++i) {
        const std::string step = argv[i];
        const auto colon = step.find(':');
        const std::string verb = step.substr(0, colon);
        const std::string arg = colon == std::string::npos ? "" : step.substr(colon + 1);
        if (verb == "folder") {
            std::cout << (folder ? folder->string() : "none") << "\n";
        } else if (verb == "text") {
            std::cout << arg << "=" << Text(arg) << "\n";
        } else if (verb == "picture") {
            auto pic = Picture(arg);
            std::cout << arg << "=" << (pic ? std::to_string(pic->Width()) + "x" + std::to_string(pic->Height()) : "none")
                      << "\n";
        } else if (verb == "write-text" && folder) {
            const auto eq = arg.find('=');
            std::ofstream(*folder / arg.substr(0, eq), std::ios::binary) << arg.substr(eq + 1);
        } else if (verb == "write-picture" && folder) {
            QImage img(7, 5, QImage::Format_RGB32);
            img.fill(Qt::darkGreen);
            img.save(QString::fromStdString((*folder / arg).string()));
        }
    }
    fw::Application::Register(nullptr);
    return 0;
}
