#include "Services.h"

#include <algorithm>
#include <cstdlib>

#include <fcntl.h>
#include <sys/uio.h>
#include <unistd.h>

#include <QApplication>
#include <QClipboard>
#include <QDesktopServices>
#include <QFontDatabase>
#include <QIcon>
#include <QMimeData>
#include <QPainter>
#include <QPixmap>
#include <QScreen>
#include <QSysInfo>
#include <QSvgRenderer>
#include <QUrl>

#include "ClipboardOffer.h"
#include "ClipboardRead.h"
#include "Dispatch.h"
#include "Graphics.h"
#include "MessageDialog.h"
#include "QtText.h"
#include "Window.h"

namespace fw {

using detail::Q;
using detail::S;

// ---- messages -------------------------------------------------------------------

namespace {
MessageHandler& Messages() {
    static MessageHandler h;
    return h;
}
UrlOpener& Urls() {
    static UrlOpener o;
    return o;
}
std::optional<bool> g_command;
std::optional<bool> g_shift;
std::optional<std::pair<int, int>> g_screen;
std::optional<std::vector<std::string>> g_fonts;
std::optional<std::filesystem::path> g_executable;
}  // namespace

namespace {
// For tests that drive the real program: where RATIOCRAFT_SMOKE_MESSAGES
// names a file, each message shown is added to it as a line, so that the
// test knows which message came: the message, and after a tab the first
// paragraph of its explanation (a memory message's limit and advice). Plain
// system calls: a message may have to be shown when memory has run out.
void NoteShownMessage(const std::string& message, const std::string& explanation) noexcept {
    const char* path = std::getenv("RATIOCRAFT_SMOKE_MESSAGES");
    if (!path || !*path) return;
    const int file = ::open(path, O_WRONLY | O_CREAT | O_APPEND | O_CLOEXEC, 0644);
    if (file < 0) return;
    char tab[] = "\t";
    char end[] = "\n";
    const size_t paragraph = std::min(explanation.find_first_of("\r\n"), explanation.size());
    iovec parts[4] = {{const_cast<char*>(message.data()), message.size()},
                      {tab, paragraph > 0 ? size_t{1} : size_t{0}},
                      {const_cast<char*>(explanation.data()), paragraph},
                      {end, 1}};
    [[maybe_unused]] const ssize_t written = ::writev(file, parts, 4);
    ::close(file);
}
}  // namespace

void ShowMessage(Window* window, const std::string& message, const std::string& explanation) {
    if (Messages()) {
        MessageHandler h = Messages();
        detail::RunNestedLoop([&] { h(window, message, explanation); });
        return;
    }
    if (QGuiApplication::platformName() == QLatin1String("offscreen")) {
        // Nobody could answer a message on a screen that is not shown: it is
        // written out instead of waiting for ever.
        qWarning("message: %s / %s", message.c_str(), explanation.c_str());
        return;
    }
    NoteShownMessage(message, explanation);
    detail::DispatchScope busy;  // nothing closed is destroyed while the message is up
    detail::MessageDialog dialog(window, message, explanation);
    detail::RunNestedLoop([&] { dialog.exec(); });
}

MessageHandler SetMessageHandler(MessageHandler handler) {
    MessageHandler old = std::move(Messages());
    Messages() = std::move(handler);
    return old;
}

// ---- web browser ----------------------------------------------------------------

void ShowURL(const std::string& url) {
    if (Urls()) {
        UrlOpener o = Urls();
        o(url);
        return;
    }
    QDesktopServices::openUrl(QUrl(Q(url)));
}

UrlOpener SetUrlOpener(UrlOpener opener) {
    UrlOpener old = std::move(Urls());
    Urls() = std::move(opener);
    return old;
}

// ---- the program's icon -------------------------------------------------------------

bool SetProgramIcon(const std::string& svgFile) {
    QSvgRenderer svg(Q(svgFile));
    if (!svg.isValid()) return false;
    QIcon icon;
    for (int size : {16, 22, 24, 32, 48, 64, 128, 256}) {
        QPixmap pixmap(size, size);
        pixmap.fill(Qt::transparent);
        QPainter painter(&pixmap);
        svg.render(&painter);
        painter.end();
        icon.addPixmap(pixmap);
    }
    QApplication::setWindowIcon(icon);
    return true;
}

// ---- keyboard -------------------------------------------------------------------

namespace Keyboard {
bool AsyncCommandKey() {
    if (g_command) return *g_command;
    return QGuiApplication::queryKeyboardModifiers() & Qt::ControlModifier;
}
bool AsyncShiftKey() {
    if (g_shift) return *g_shift;
    return QGuiApplication::queryKeyboardModifiers() & Qt::ShiftModifier;
}
bool AsyncOptionKey() { return AsyncShiftKey(); }
bool CommandKeyDown() {
    // keyboardModifiers: the state the event being handled came with.
    return AsyncCommandKey() || (QGuiApplication::keyboardModifiers() & Qt::ControlModifier);
}
void SetCommandKeyOverride(std::optional<bool> held) { g_command = held; }
void SetShiftKeyOverride(std::optional<bool> held) { g_shift = held; }
}  // namespace Keyboard

// ---- screen ---------------------------------------------------------------------

namespace Screen {
int AvailableWidth() {
    if (g_screen) return g_screen->first;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().width() : 0;
}
int AvailableHeight() {
    if (g_screen) return g_screen->second;
    QScreen* s = QGuiApplication::primaryScreen();
    return s ? s->availableGeometry().height() : 0;
}
void SetAvailableSizeOverride(std::optional<std::pair<int, int>> size) { g_screen = size; }
}  // namespace Screen

// ---- fonts ----------------------------------------------------------------------

namespace Fonts {
std::vector<std::string> List() {
    if (g_fonts) return *g_fonts;
    std::vector<std::string> out;
    for (const QString& f : QFontDatabase::families()) out.push_back(S(f));
    return out;
}
int Count() { return static_cast<int>(List().size()); }
std::optional<std::string> Name(int i) {
    const auto all = List();
    if (i < 0 || i >= static_cast<int>(all.size())) return std::nullopt;
    return all[static_cast<size_t>(i)];
}
void SetFontListOverride(std::optional<std::vector<std::string>> fonts) { g_fonts = std::move(fonts); }
}  // namespace Fonts

// ---- clipboard ------------------------------------------------------------------

namespace Clipboard {
void SetText(const std::string& text) {
    // Made once, as other programs read it (lines ended by line feeds), and
    // shared by every reader.
    QApplication::clipboard()->setMimeData(detail::ClipboardOffer::Text(text));
}
bool TextAvailable() {
    const QMimeData* d = QApplication::clipboard()->mimeData();
    return d && d->hasText();
}
std::string Text() {
    const TextRead read = ReadText(Source::Clipboard, nullptr);
    return read.outcome == TextRead::Outcome::Read ? std::string(read.text.View()) : std::string();
}
namespace {
// Whether the picture's pixels are its own, shared as they are; else it is
// drawn anew for a copy (shapes over them, or no pixels of its own).
bool OwnPixels(const Picture& picture) { return picture.Objects().Count() == 0 && !picture.Image().isNull(); }
}  // namespace

void SetPicture(const Picture& picture) {
    const QImage img = OwnPixels(picture) ? picture.Image() : picture.Render();
    if (img.isNull()) return;
    if (detail::ClipboardOffer* offer = detail::ClipboardOffer::Picture(img)) QApplication::clipboard()->setMimeData(offer);
}
uint64_t PictureCopyBytes(const Picture& picture) {
    if (OwnPixels(picture)) return detail::ClipboardOffer::PictureBytes(picture.Image());
    // Drawn anew, it may have see-through pixels where nothing is drawn.
    return uint64_t{4} * static_cast<uint64_t>(std::max(0, picture.Width())) *
               static_cast<uint64_t>(std::max(0, picture.Height())) +
           detail::ClipboardOffer::PictureBytes(picture.Width(), picture.Height(), false);
}
uint64_t PictureCopyBytes(int width, int height) {
    return uint64_t{4} * static_cast<uint64_t>(std::max(0, width)) * static_cast<uint64_t>(std::max(0, height)) +
           detail::ClipboardOffer::PictureBytes(width, height, true);
}
bool PictureAvailable() {
    const QMimeData* d = QApplication::clipboard()->mimeData();
    return d && d->hasImage();
}
PicturePtr GetPicture() {
    const QImage img = QApplication::clipboard()->image();
    if (img.isNull()) return nullptr;
    return std::make_shared<Picture>(img);
}
}  // namespace Clipboard

// ---- files ----------------------------------------------------------------------

std::filesystem::path ExecutableFile() {
    if (g_executable) return *g_executable;
    return std::filesystem::path(QCoreApplication::applicationFilePath().toStdString());
}

void SetExecutableFileOverride(std::optional<std::filesystem::path> path) { g_executable = std::move(path); }

std::optional<std::filesystem::path> ResourcesFolder() {
    const std::filesystem::path exe = ExecutableFile();
    if (exe.empty() || !exe.has_parent_path()) return std::nullopt;
    const std::filesystem::path folder = exe.parent_path();
    if (!folder.has_parent_path()) return std::nullopt;
    const std::filesystem::path top = folder.parent_path();
    std::error_code ec;
    for (const auto& candidate : {top / "Resources", top / "share" / "ratiocraft" / "Resources"}) {
        if (std::filesystem::is_directory(candidate, ec)) return candidate;
    }
    return std::nullopt;
}

// ---- this build -----------------------------------------------------------------

std::string BuildName() { return "Qt " + std::string(qVersion()) + " " + S(QSysInfo::buildCpuArchitecture()); }

// ---- letter case ----------------------------------------------------------------

std::string Text::CaseFolded(const std::string& text) { return S(Q(text).toCaseFolded()); }

}  // namespace fw
