#pragma once
// Which shop button was pressed, as the shop's buttonClicked event reports it.
#include <cstdint>

namespace MoravelGame::Tools::Shop {

enum class ShopButtonType : int32_t {
    Purchase_Confirm = 101,
    Purchase_Cancel = 102,
    Lottery_Confirm = 201,
    Lottery_Share = 202,
    Lottery_Cancel = 203,
};

}  // namespace MoravelGame::Tools::Shop
