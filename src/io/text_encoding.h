#pragma once
// Text inside the program is UTF-8. Files from elsewhere are UTF-8 too when their bytes are valid
// UTF-8; otherwise they come from an older Windows program and are read as Windows-1252, the
// code page of western Windows systems ("m\xE2le" is "mâle"). Every text file goes through here
// once, when it is read, so the readers and both front ends see UTF-8 only.
#include <string>
#include <string_view>

namespace plexwarp {

// True when the bytes are well-formed UTF-8: no stray continuation bytes, no overlong forms, no
// surrogates, nothing beyond U+10FFFF. Plain ASCII is valid UTF-8.
bool IsValidUtf8(std::string_view bytes);

// The Unicode character of a Windows-1252 byte. The five bytes the code page leaves undefined
// (0x81, 0x8D, 0x8F, 0x90, 0x9D) stand for the control characters of the same number, as
// Windows itself converts them.
char32_t Windows1252Character(unsigned char byte);

// Windows-1252 bytes converted to UTF-8.
std::string Windows1252ToUtf8(std::string_view bytes);

// Appends the UTF-8 form of one character.
void AppendUtf8(std::string& out, char32_t c);

// The text of a file as UTF-8: a leading UTF-8 byte-order mark is dropped; the rest is kept as it
// is when it is valid UTF-8 and converted from Windows-1252 otherwise.
std::string DecodeText(std::string bytes);

} // namespace plexwarp
