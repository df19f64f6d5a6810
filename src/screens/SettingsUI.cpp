/*
 * Passes the back press on to the Back it inherits.
 */
#include "screens/SettingsUI.h"

#include "screens/NotImplementedException.h"

void SettingsUI::BackBtn_OnClick() {
    Back();
}

void SettingsUI::SoundBtn_OnClick() {
    throw NotImplementedException();
}
