#include "ui/app/CloneSoftApp.h"
#ifdef PELION_HAVE_SCREENS
#include "screens/ScreenCatalog.h"
#endif

int main(int argc, char** argv) {
#ifdef PELION_HAVE_SCREENS
    const pelion::SettingScreenFactory factory = &pelion::CreateSettingScreen;
#else
    // Without the screen library every node shows its stand-in.
    const pelion::SettingScreenFactory factory;
#endif
    return pelion::ui::CloneSoftMain(argc, argv, factory);
}
