/*
 * Cuts the progress line into views and turns numbers into values, keeping no state between calls.
 * SplitProgressRecords cuts at the bars and hands each piece that is not empty to SplitRecord,
 * which cuts at the colons. A value stays text until it goes through ParseInt32.
 */
#include "persistence/ProgressRecords.h"

#include <charconv>

namespace {

bool IsSpace(char c) {
    return c == ' ' || (c >= '\t' && c <= '\r');
}

ProgressRecord SplitRecord(std::string_view record) {
    ProgressRecord r;
    r.text = record;
    size_t piece = 0;
    size_t start = 0;
    // The loop runs one step past the end to close the last piece: "GOLD:::50" gives "GOLD", "",
    // "" and "50", while "GOLD:50" ends with hasValue false.
    for (size_t i = 0; i <= record.size(); ++i) {
        if (i < record.size() && record[i] != ':') continue;
        std::string_view part = record.substr(start, i - start);
        if (piece == 0) r.key = part;
        if (piece == 3) {
            r.value = part;
            r.hasValue = true;
        }
        ++piece;
        start = i + 1;
    }
    return r;
}

}  // namespace

std::vector<ProgressRecord> SplitProgressRecords(std::string_view text) {
    std::vector<ProgressRecord> out;
    size_t start = 0;
    for (size_t i = 0; i <= text.size(); ++i) {
        if (i < text.size() && text[i] != '|') continue;
        if (i > start) out.push_back(SplitRecord(text.substr(start, i - start)));
        start = i + 1;
    }
    return out;
}

std::optional<std::int32_t> ParseInt32(std::string_view text) {
    while (!text.empty() && IsSpace(text.front())) text.remove_prefix(1);
    while (!text.empty() && IsSpace(text.back())) text.remove_suffix(1);
    // from_chars takes '-' but not '+', and must not see "+-".
    const bool plus = !text.empty() && text.front() == '+';
    if (plus) text.remove_prefix(1);
    if (text.empty() || (plus && text.front() == '-')) return std::nullopt;
    std::int32_t value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value, 10);
    // Parsing stops at the first non-digit, so the end check refuses "12x"; overflow sets ec.
    if (ec != std::errc() || end != text.data() + text.size()) return std::nullopt;
    return value;
}

std::string ShortForLog(std::string_view text) {
    constexpr size_t kMax = 48;
    std::string out;
    for (size_t i = 0; i < text.size() && i < kMax; ++i) {
        unsigned char c = static_cast<unsigned char>(text[i]);
        // Line breaks also become '?', so a record cannot split a log line.
        out += (c >= 0x20 && c < 0x7f) ? char(c) : '?';
    }
    if (text.size() > kMax) out += "...";
    return out;
}
