#pragma once
// Writes a text document as rich text (RTF 1.x): fonts, sizes, bold, italic, underline,
// strike-through, sub- and superscript, colours, alignment, indents, bullet and numbered lists,
// pictures as embedded PNG and hyperlinks as HYPERLINK fields. Word processors and the reader of
// rtf_reader.h read it back.
#include <string>

class QTextDocument;

namespace plexwarp {

std::string WriteRtf(const QTextDocument& document);

} // namespace plexwarp
