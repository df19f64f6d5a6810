/*
 * Quality levels, numbered so that a larger value means lower quality.
 */
#pragma once
#include <cstdint>

enum class DisplayLevel : std::int32_t { HIGH = 0, MIDDLE = 1, LOW = 2 };
