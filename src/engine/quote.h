// Untrusted input quoted back in a message: the protocol's answers and the
// developer tool's complaints about a record show what they were given this way,
// so that a hostile line can neither flood the output nor drive the terminal.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quintara {

// A quotation holds at most this many bytes of its input, before the "..." mark.
inline constexpr std::size_t kQuotedInputBytes = 40;

// At most kQuotedInputBytes of `input`, cut before a UTF-8 character that would
// be split and then followed by "...", with every control character (bytes 0 to
// 31 and 127) shown as '?', so that the quotation stays one printable line.
std::string QuoteInput(std::string_view input);

}  // namespace quintara
