// What the long-division entry sheet lets into its two fields and which
// divisions its OK refuses, apart from the sheet itself.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

namespace longdiv {

// A text with its letters in one case (the desktop's case folding).
using CaseFold = std::function<std::string(const std::string&)>;

// The sheet's keystroke filter, run after every change of a field's text:
// every character of the key typed last in that field (keyhold) that is
// neither a digit nor "." goes from the text, every copy of it, a letter in
// either case (as fold tells, in any script). keyhold is the last key that
// reached the field (fw::KeyReachesField): Return and Enter, which go to the
// sheet, are not kept, so they change nothing of what a later paste keeps.
std::string filterDivisionField(const std::string& text, const std::string& keyhold, const CaseFold& fold);
// Where a caret that stood caret characters into text stands after that
// filter: every character removed before it moves it back by one, and it
// never passes the filtered text's end.
int64_t caretAfterDivisionFilter(const std::string& text, const std::string& keyhold, int64_t caret,
                                 const CaseFold& fold);
// Whether the number a text begins with is 0: blanks skipped, an optional
// sign, then digits around at most one point (so ".5" is not 0, while "",
// "." and "..5" are).
bool readsAsZero(const std::string& text);

// Why OK refuses a division, or "" when it goes ahead: "No Zeroes!" when
// either text reads as 0, else "multiple decimal points!" when either holds
// "." twice, else "Digits only!" when either holds anything but the digits
// 0 to 9 and one ".".
std::string divisionSheetRefusal(const std::string& divisor, const std::string& dividend);

}  // namespace longdiv
