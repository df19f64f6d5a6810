/*
 * Parses with from_chars, independent of locale.
 */
#include "screens/WholeNumber.h"

#include <charconv>

std::optional<std::int32_t> ParseWholeNumber(std::string_view text) {
    std::int32_t value = 0;
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, value);
    // For "12a" ec is clear, but ptr stops at 'a'.
    if (text.empty() || ec != std::errc() || ptr != end) return std::nullopt;
    return value;
}
