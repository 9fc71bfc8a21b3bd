// What a text area keeps of the log it shows (see TextAreaLog.cpp).
#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <string>
#include <vector>

#include <QtGlobal>

class QScrollBar;

namespace fw::detail {

struct TextLog {
    std::function<size_t()> count;
    std::function<std::string(size_t)> piece;  // 0: the newest
    std::function<int64_t(size_t)> lines;      // line ends of a piece, if the source tells them
    // Pieces are counted by age (0: the oldest), which new pieces leave as
    // it is. below[a] is the number of lines of the a oldest pieces.
    std::vector<int64_t> below{0};
    size_t known() const { return below.size() - 1; }
    int64_t total() const { return below.back(); }
    // Lines of the whole text above the first line of piece a.
    int64_t topOf(size_t a) const { return total() - below[a + 1]; }
    // The pieces in the document, ages lo (oldest) to hi, shown newest
    // first, and their lengths in the document, newest first.
    bool loaded = false;
    size_t lo = 0;
    size_t hi = 0;
    std::deque<qsizetype> lengths;
    // The scroll bar the user sees; the document's own is hidden and moves
    // the view within the loaded pieces only.
    QScrollBar* bar = nullptr;
    bool wantBar = true;
    int adjusting = 0;  // while the program moves the view, or the caret and selection
    // Select All's selection of the whole log (the document's selection
    // then covers every piece loaded), and the times the log was emptied
    // or taken back (its pieces of an age are other texts since).
    bool whole = false;
    uint64_t generation = 0;
    // The bytes of the oldest `counted` pieces, counted once for a copy.
    size_t counted = 0;
    uint64_t countedBytes = 0;
};

}  // namespace fw::detail
