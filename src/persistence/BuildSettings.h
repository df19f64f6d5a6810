#pragma once
// How the app names itself to the stores, the leaderboards and feedback mail.
// Each value is a build setting: pass -DPELLORA_SID="..." and so on for a store
// build; the defaults below only serve development builds.

#ifndef PELLORA_EMAIL_ADDRESS
#define PELLORA_EMAIL_ADDRESS "feedback@pellora.example"
#endif
#ifndef PELLORA_SID
#define PELLORA_SID "0"
#endif
#ifndef PELLORA_ANDROID_PACKAGENAME
#define PELLORA_ANDROID_PACKAGENAME "com.moravelgame.pellora"
#endif
#ifndef PELLORA_IOS_PACKAGENAME
#define PELLORA_IOS_PACKAGENAME "Pellora"
#endif
#ifndef PELLORA_IOS_SCORE
#define PELLORA_IOS_SCORE "pellora.bestscore"
#endif
#ifndef PELLORA_ANDROID_SCORE
#define PELLORA_ANDROID_SCORE "pellora_bestscore"
#endif
