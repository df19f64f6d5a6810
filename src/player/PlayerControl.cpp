#include "player/PlayerControl.h"

#include "platform/core/Statics.h"

PELLORA_STATIC_RESET({
    PlayerControl::isPig2 = false;
    PlayerControl::isSnail = false;
});
