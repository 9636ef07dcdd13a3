/*
 * Hands the command line and the setting-screen factory to CloneSoftMain and returns its exit
 * code.
 */
#include "screens/ScreenCatalog.h"
#include "ui/app/CloneSoftApp.h"

int main(int argc, char** argv) {
    return pelion::ui::CloneSoftMain(argc, argv, &pelion::CreateSettingScreen);
}
