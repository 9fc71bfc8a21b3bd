// What the program gives other programs to read: the clipboard, the
// selection a middle click pastes, and a drag. The toolkit would make the
// form a reader asks for when that reader asks, for each reader anew, and
// hold it until the reader has taken all of it: readers at once (a
// clipboard manager, a paste into another program, a second paste) would
// hold a copy each of what may be tens of megabytes. An offer is made once,
// in the form readers take, and every reader is served that one block,
// shared (see SelectionServer.h for how X11 readers are answered).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>
#include <utility>

#include <QByteArray>
#include <QMimeData>
#include <QString>
#include <QStringEncoder>
#include <QStringView>

class QImage;

namespace fw::detail {

class ClipboardOffer final : public QMimeData {
public:
    // Text: the program's lines (ended by CR, LF or CR-LF) as UTF-8 ended by
    // line feeds, as other programs expect. One block of the text's own size.
    static ClipboardOffer* Text(std::string_view text);
    // The same, for a text already in the toolkit's form (lines ended by
    // line feeds).
    static ClipboardOffer* Text(const QString& text);
    // A text of the toolkit's made of pieces (a document's parts, say),
    // never built whole: each piece is added as UTF-8 to a block made, at
    // first, large enough for `expected` characters where they are ASCII,
    // grown only where the text is longer, and fitted to it at the end. A
    // pair of surrogates split between two pieces is written whole.
    class Builder {
    public:
        explicit Builder(qsizetype expected);
        void Append(QStringView piece);
        // ASCII lines of the program's (ended by CR, LF or CR-LF), added
        // as they are with line feeds, without going through the toolkit's
        // text (never right after a piece that ended with half of a pair).
        void AppendAsciiLines(std::string_view lines);
        ClipboardOffer* Offer();
        // The block made, for an offer made later (LazyText).
        QByteArray Take();

    private:
        QByteArray bytes_;
        QStringEncoder encoder_{QStringEncoder::Utf8};
        bool pendingHalf_ = false;  // the last piece ended with the first half of a pair
    };
    // A text made only when a reader first asks for it, by make (the
    // block, as Text gives it): a text that may be tens of megabytes, on
    // offer where readers seldom come (the selection a middle click
    // pastes). make throws where the block cannot be made (no room for it:
    // std::bad_alloc); Bytes throws that on, and the next reader asks again.
    static ClipboardOffer* LazyText(std::function<QByteArray()> make);
    // A picture, as PNG, which every reader of pictures takes; null when it
    // cannot be encoded.
    static ClipboardOffer* Picture(const QImage& image);
    // The bytes Picture takes for the image at its peak: the PNG's block,
    // made as large as the largest PNG of the image can be and fitted to
    // the PNG afterwards, the encoder's own, and a copy of the pixels in
    // the form PNG stores where the image's is not one (an image with
    // see-through pixels; an opaque one is read as it is).
    static uint64_t PictureBytes(const QImage& image);
    // The same for a picture of width x height, opaque or not.
    static uint64_t PictureBytes(int width, int height, bool opaque);

    // The block every reader is served (of a lazy text, made at the first
    // call; throws what its make throws).
    const QByteArray& Bytes() const;
    bool IsText() const { return text_; }

    // The forms on offer, by the names other programs ask for them: for
    // text, X11's UTF8_STRING and text/plain;charset=utf-8; for a picture,
    // image/png. This program reads its own offer as text (text/plain too)
    // or as a picture as the toolkit does any other.
    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

    // The offer that the drag in progress, or the last one, carries (null
    // when none does, or when it carried nothing): set by the control that
    // starts the drag.
    static void SetDragged(ClipboardOffer* offer);
    static ClipboardOffer* Dragged();

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    ClipboardOffer(QByteArray bytes, bool text) : bytes_(std::move(bytes)), text_(text) {}
    mutable QByteArray bytes_;
    bool text_;
    mutable std::function<QByteArray()> make_;  // until the block of a lazy text is made
};

}  // namespace fw::detail
