#pragma once
// The settings panel's number fields hold typed text: a number is the whole
// text as a decimal int32, or nothing.
#include <cstdint>
#include <optional>
#include <string_view>

// No blanks, no '+', no junk after it, no overflow; "-0" and leading zeros are fine.
std::optional<std::int32_t> ParseWholeNumber(std::string_view text);
