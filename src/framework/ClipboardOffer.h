// What the program puts on the clipboard (and the selection a middle click
// pastes, and a drag) for other programs to read. The toolkit makes the
// form a reader asks for when that reader asks, for each reader anew, and
// holds it until the reader has taken all of it: a text kept as UTF-16 is
// made into UTF-8 for every reader, so that readers at once (a clipboard
// manager, a paste into another program, a second paste) hold a copy each
// of what may be tens of megabytes. An offer here is made once, in the form
// readers take, and every reader is served that one block, shared.
#pragma once

#include <string_view>
#include <utility>

#include <QByteArray>
#include <QMimeData>
#include <QString>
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
    // first, `expected` bytes large (its characters, where they are ASCII),
    // grown only where the text is longer, and fitted to it at the end.
    class Builder {
    public:
        explicit Builder(qsizetype expected) { bytes_.reserve(expected); }
        void Append(QStringView piece);
        ClipboardOffer* Offer();

    private:
        QByteArray bytes_;
    };
    // A picture, as PNG, which every reader of pictures takes.
    static ClipboardOffer* Picture(const QImage& image);

    // The block every reader is served.
    const QByteArray& Bytes() const { return bytes_; }
    bool IsText() const { return text_; }

    // Readers see the forms made (X11's UTF8_STRING and text/plain;charset=
    // utf-8 for text, image/png for a picture); this program reads its own
    // offer as text or as a picture as the toolkit does any other.
    QStringList formats() const override;
    bool hasFormat(const QString& mimeType) const override;

protected:
    QVariant retrieveData(const QString& mimeType, QMetaType type) const override;

private:
    ClipboardOffer(QByteArray bytes, bool text) : bytes_(std::move(bytes)), text_(text) {}
    QByteArray bytes_;
    bool text_;
};

// Answers the requests of other programs for a form of a text offer that
// would be made for that reader alone (ICCCM's Latin-1 STRING and TEXT):
// the offer lists only the forms it holds, and such a request is refused,
// as one for any form not on offer is, instead of costing a copy of the
// text. Installed once per application object; does nothing off X11.
void ServeClipboardOffers();

}  // namespace fw::detail
