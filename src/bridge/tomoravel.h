#pragma once
// Where an SDK would learn which scene object and operation to call back.
#include <string_view>

class tomoravel {
  public:
    // Does nothing until an SDK is attached.
    static void subscribeUnityCallBackFunctions(int callbackindex, std::string_view gameobjectname,
                                                std::string_view metholdname);
};
