#pragma once
// printable(): text from outside (a line of an input script, a command-line
// value) made safe to quote in a message for a terminal. Control bytes and
// bytes outside ASCII become "\xNN", so a line of binary can neither move the
// cursor nor change the terminal's colours, and text past `maxLength` bytes
// ends in "...", so one huge line gives one readable message.
//
//   error = "unknown event \"" + eng::printable(word) + "\"";

#include <cstddef>
#include <string>
#include <string_view>

namespace eng {

std::string printable(std::string_view text, std::size_t maxLength = 80);

}  // namespace eng
