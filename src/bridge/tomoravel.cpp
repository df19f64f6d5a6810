/*
 * Accepts a callback registration and discards it, so calling it changes nothing.
 */
#include "bridge/tomoravel.h"

void tomoravel::subscribeUnityCallBackFunctions(int /*callbackindex*/,
                                                std::string_view /*gameobjectname*/,
                                                std::string_view /*metholdname*/) {}
