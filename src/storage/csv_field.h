#pragma once

#include <string>
#include <string_view>

namespace movira::storage {

// A text field of a CSV line (a link's name, a number as dialled) as a spreadsheet must open
// it: as text, never as a formula. A text that begins with "=", "+", "-", "@", a tab or a CR
// gets a leading "'", and so does one that begins with "'" itself, so that csv_text_value()
// gives every text back. Quoted (RFC 4180) when it holds a comma, a quote or a line break,
// or a blank at an end, which a reader would otherwise trim.
std::string csv_text_field(std::string_view text);

// The text a field read back from a line stands for: the "'" that csv_text_field() put
// before it taken away. A field that begins with "'" followed by anything else is kept whole.
std::string_view csv_text_value(std::string_view field);

}  // namespace movira::storage
