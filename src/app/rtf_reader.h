#pragma once
// Opens rich-text files in a text document: the parser (rtf_parser.h) reads the file into its
// model, and only when that succeeded does the document get replaced by what it holds.
#include <string_view>

class QTextDocument;

namespace plexwarp {

// Replaces the contents of document by the rich text in bytes. Raises rtf::RtfError when the
// bytes are not rich text; the document is then left as it was.
void ReadRtf(std::string_view bytes, QTextDocument& document);

} // namespace plexwarp
