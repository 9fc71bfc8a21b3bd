/*
 * Runs the digit filter on a field and, only when it removed something, sets the filtered text and
 * the caret that caretAfterFilter computes.
 */
#include "DigitFilter.h"

#include "EntryRules.h"
#include "Framework.h"

void applyDigitFilter(fw::TextField& field, const std::string& keyhold) {
    const std::string text = field.Text();
    const std::string filtered = filterDigitField(text, keyhold);
    if (filtered == text) return;
    // Read before SetText, so the caret is counted against the unfiltered text.
    const int64_t caret = caretAfterFilter(text, keyhold, field.Caret());
    field.SetText(filtered);
    field.SetCaret(static_cast<int32_t>(caret));
}
