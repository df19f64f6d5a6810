#pragma once
// The record syntax of the progress file, apart from what the records mean:
// records split at '|', key and value split at ':', the value a decimal int32.
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

struct ProgressRecord {
    std::string_view text;   // the whole record, for log lines
    std::string_view key;    // piece 0
    std::string_view value;  // piece 3 ("KEY:::VALUE" puts two empty pieces between)
    bool hasValue = false;   // false when the record has fewer than four pieces
};

// Splits at every single '|' and skips the empty pieces; each record splits at
// every single ':'. The views point into text.
std::vector<ProgressRecord> SplitProgressRecords(std::string_view text);

// A decimal int32 with an optional sign and white space around it; empty when
// it is anything else or out of range.
std::optional<std::int32_t> ParseInt32(std::string_view text);

// A record as it may go into a log line: printable, and cut when long.
std::string ShortForLog(std::string_view text);
