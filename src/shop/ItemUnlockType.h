#pragma once
// The ways a character can be unlocked. A flag set on the wire (the shop's
// filter by type reads it bit by bit); everywhere else values are compared whole.
#include <cstdint>

namespace MoravelGame::Tools::Shop {

enum class ItemUnlockType : int32_t {
    Money = 2,
    VirtualMoney = 4,
    Lottery = 8,
    Other = 16,
    Facebook = 32,
    Twitter = 64,
    RandomItem = 128,
};

constexpr ItemUnlockType operator|(ItemUnlockType a, ItemUnlockType b) {
    return ItemUnlockType(int32_t(a) | int32_t(b));
}
constexpr ItemUnlockType operator&(ItemUnlockType a, ItemUnlockType b) {
    return ItemUnlockType(int32_t(a) & int32_t(b));
}
constexpr ItemUnlockType operator~(ItemUnlockType a) {
    return ItemUnlockType(~int32_t(a));
}

}  // namespace MoravelGame::Tools::Shop
