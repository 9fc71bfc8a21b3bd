#include "ClipboardOffer.h"

#include <algorithm>

#include <QBuffer>
#include <QImage>
#include <QImageWriter>
#include <QPointer>

namespace fw::detail {

namespace {

const QString kPlainText = QStringLiteral("text/plain");
const QString kUtf8Text = QStringLiteral("text/plain;charset=utf-8");
// X11's name for UTF-8 text, which most readers ask for first. Listed by
// this name, a drag of the offer names no Latin-1 form beside it (the
// toolkit adds those to "text/plain").
const QString kX11Utf8Text = QStringLiteral("UTF8_STRING");
const QString kPng = QStringLiteral("image/png");
const QString kToolkitImage = QStringLiteral("application/x-qt-image");

// Room beyond a text's characters: the encoder asks for three bytes more
// than a piece can take, so that the last characters of an ASCII text
// still fit the block made for them.
constexpr qsizetype kSpare = 8;

QPointer<ClipboardOffer>& DraggedOffer() {
    static QPointer<ClipboardOffer> offer;
    return offer;
}

}  // namespace

ClipboardOffer* ClipboardOffer::Text(std::string_view text) {
    // The program's texts are UTF-8 already: only the line ends change.
    qsizetype length = 0;
    for (size_t i = 0; i < text.size(); ++i)
        if (!(text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')) ++length;
    QByteArray bytes(length, Qt::Uninitialized);
    char* out = bytes.data();
    for (size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        if (c == '\r') {
            if (i + 1 < text.size() && text[i + 1] == '\n') continue;  // its line feed follows
            *out++ = '\n';
        } else {
            *out++ = c;
        }
    }
    return new ClipboardOffer(std::move(bytes), true);
}

ClipboardOffer* ClipboardOffer::Text(const QString& text) {
    Builder builder(text.size());
    builder.Append(text);
    return builder.Offer();
}

ClipboardOffer::Builder::Builder(qsizetype expected) { bytes_.reserve(expected + kSpare); }

// Written straight into the block: the toolkit's own conversion would take
// three bytes a character and keep them, and a text built whole first
// would take two bytes a character more. The encoder asks for the most a
// piece can take (three bytes a character); where the block has less room
// left, the piece goes in in parts that fit, so that an ASCII text never
// makes the block grow.
void ClipboardOffer::Builder::Append(QStringView piece) {
    while (!piece.isEmpty()) {
        const qsizetype at = bytes_.size();
        const qsizetype room = bytes_.capacity() - at;
        qsizetype part = piece.size();
        if (encoder_.requiredSpace(part) > room) {
            part = room / 3 - 1;
            if (part < 1) {
                // Characters of more than one byte: the block grows to take
                // the rest whatever it is.
                bytes_.reserve(at + encoder_.requiredSpace(piece.size()));
                part = piece.size();
            }
        }
        bytes_.resize(at + encoder_.requiredSpace(part));
        char* end = encoder_.appendToBuffer(bytes_.data() + at, piece.first(part));
        bytes_.resize(end - bytes_.constData());
        piece = piece.sliced(part);
    }
}

void ClipboardOffer::Builder::AppendAsciiLines(std::string_view lines) {
    // An ASCII text is its own UTF-8; only its line ends change, which
    // takes at most the bytes it has.
    const qsizetype at = bytes_.size();
    if (bytes_.capacity() - at < static_cast<qsizetype>(lines.size()))
        bytes_.reserve(std::max(at + static_cast<qsizetype>(lines.size()), 2 * bytes_.capacity()));
    bytes_.resize(at + static_cast<qsizetype>(lines.size()));
    char* out = bytes_.data() + at;
    for (size_t i = 0; i < lines.size(); ++i) {
        const char c = lines[i];
        if (c == '\r') {
            if (i + 1 < lines.size() && lines[i + 1] == '\n') continue;  // its line feed follows
            *out++ = '\n';
        } else {
            *out++ = c;
        }
    }
    bytes_.resize(out - bytes_.constData());
}

QByteArray ClipboardOffer::Builder::Take() {
    // The encoder holds a text's last half of a pair of surrogates, waiting
    // for the other half; a character after it makes it write what it
    // holds (the replacement character for a half alone), and goes again.
    const qsizetype at = bytes_.size();
    bytes_.resize(at + encoder_.requiredSpace(1));
    char* end = encoder_.appendToBuffer(bytes_.data() + at, u"\n");
    bytes_.resize(end - bytes_.constData() - 1);
    if (bytes_.capacity() != bytes_.size()) bytes_.squeeze();
    return std::move(bytes_);
}

ClipboardOffer* ClipboardOffer::Builder::Offer() { return new ClipboardOffer(Take(), true); }

ClipboardOffer* ClipboardOffer::LazyText(std::function<QByteArray()> make) {
    auto* offer = new ClipboardOffer(QByteArray(), true);
    offer->make_ = std::move(make);
    return offer;
}

const QByteArray& ClipboardOffer::Bytes() const {
    if (make_) {
        bytes_ = make_();  // what it throws leaves the offer as it was
        make_ = nullptr;
    }
    return bytes_;
}

namespace {

// Whether every pixel is opaque: such pixels read the same without their
// alpha, as the encoder writes them row by row without a copy of the
// whole picture.
bool Opaque(const QImage& image) {
    if (!image.hasAlphaChannel()) return true;
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32) return false;
    for (int y = 0; y < image.height(); ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < image.width(); ++x)
            if (qAlpha(row[x]) != 255) return false;
    }
    return true;
}

// The image as the PNG encoder takes it without a copy where it is opaque:
// the same pixels, read without their alpha.
QImage AsEncoded(const QImage& image) {
    if (image.format() != QImage::Format_ARGB32_Premultiplied && image.format() != QImage::Format_ARGB32) return image;
    if (!Opaque(image)) return image;
    return QImage(image.constBits(), image.width(), image.height(), image.bytesPerLine(), QImage::Format_RGB32);
}

uint64_t PngBound(int width, int height) {
    // Each row's filter byte and four bytes a pixel, stored without
    // compression in blocks of 64 KB with 5 bytes of their own, and the
    // chunks' own bytes.
    const uint64_t raw = (uint64_t{4} * static_cast<uint64_t>(std::max(0, width)) + 1) *
                         static_cast<uint64_t>(std::max(0, height));
    return raw + raw / 65535 * 5 + 64 * 1024;
}

}  // namespace

uint64_t ClipboardOffer::PictureBytes(int width, int height, bool opaque) {
    if (width <= 0 || height <= 0) return 0;
    constexpr uint64_t kEncoder = 2 << 20;  // zlib's and the writer's buffers, measured (bench/picture_copy_bench)
    const uint64_t converted = opaque ? 0 : uint64_t{4} * static_cast<uint64_t>(width) * static_cast<uint64_t>(height);
    return PngBound(width, height) + kEncoder + converted;
}

uint64_t ClipboardOffer::PictureBytes(const QImage& image) {
    if (image.isNull()) return 0;
    return PictureBytes(image.width(), image.height(), Opaque(image));
}

ClipboardOffer* ClipboardOffer::Picture(const QImage& image) {
    if (image.isNull()) return nullptr;
    const QImage encoded = AsEncoded(image);
    // The PNG is written into a block as large as any PNG of the picture
    // can be, so that it never moves to a larger one while it is written
    // (which would hold both), then fitted to what was written.
    QByteArray png;
    png.reserve(static_cast<qsizetype>(PngBound(encoded.width(), encoded.height())));
    {
        QBuffer buffer(&png);
        buffer.open(QIODevice::WriteOnly);
        QImageWriter writer(&buffer, "PNG");
        if (!writer.write(encoded)) return nullptr;
    }
    png.squeeze();
    return new ClipboardOffer(std::move(png), false);
}

QStringList ClipboardOffer::formats() const {
    if (text_) return {kUtf8Text, kX11Utf8Text};
    return {kPng};
}

bool ClipboardOffer::hasFormat(const QString& mimeType) const {
    if (text_) return mimeType == kPlainText || mimeType == kUtf8Text || mimeType == kX11Utf8Text;
    return mimeType == kPng || mimeType == kToolkitImage;
}

QVariant ClipboardOffer::retrieveData(const QString& mimeType, QMetaType type) const {
    if (!hasFormat(mimeType)) return {};
    if (text_) {
        // A lazy text that cannot be made now is nothing to read.
        try {
            Bytes();
        } catch (...) {
            return {};
        }
        // This program reading its own offer as text; any reader of bytes
        // shares the block.
        if (type.id() == QMetaType::QString) return QString::fromUtf8(bytes_);
        return bytes_;
    }
    if (mimeType == kToolkitImage || type.id() == QMetaType::QImage) return QImage::fromData(bytes_, "PNG");
    return bytes_;
}

void ClipboardOffer::SetDragged(ClipboardOffer* offer) { DraggedOffer() = offer; }

ClipboardOffer* ClipboardOffer::Dragged() { return DraggedOffer().data(); }

}  // namespace fw::detail
