#pragma once
// The shapes of the callbacks an SDK calls back with. Nothing in the game makes
// one yet; they are here so an SDK's glue has the game's names to bind to.
#include <functional>
#include <string_view>

using delstartAudioCallBack = std::function<void()>;
using delfinishAudioCallBack = std::function<void()>;
// vediotag: the tag of the rewarded video that finished.
using delfinshRewardedVedioCallBack = std::function<void(std::string_view vediotag)>;
// vediotag: the tag of the rewarded video that did not finish.
using delnotfinshRewardedVedioCallBack = std::function<void(std::string_view vediotag)>;
using delpushadshowCallBack = std::function<void()>;
using delpushadcloseCallBack = std::function<void()>;
using testFuncCallback = std::function<void(std::string_view testString)>;
