// The digit filter as the sheets run it on a field whose text has changed.
#pragma once

#include <string>

namespace fw {
class TextField;
}

// Filters the field's text by the key stored last (filterDigitField), with
// the caret kept among the characters that stay.
void applyDigitFilter(fw::TextField& field, const std::string& keyhold);
