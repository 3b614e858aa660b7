#pragma once
// The program's own error: every validation of the engine raises it with the text the user sees.
#include <stdexcept>
#include <string>

namespace plexwarp {

class ElmkException : public std::runtime_error {
public:
  explicit ElmkException(const std::string& message) : std::runtime_error(message) {}
};

} // namespace plexwarp

namespace plexwarp {

// "subscript out of bounds in\n" followed by the operation's tag and the offending indices.
[[noreturn]] inline void ThrowOutOfBounds(const std::string& tagAndIndices) {
  throw ElmkException("subscript out of bounds in\n" + tagAndIndices);
}

} // namespace plexwarp
