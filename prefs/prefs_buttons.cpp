// Help, the About tab's buttons and the source-code link.
#include "prefs/planet_prefs.h"

#include "base/dialogs.h"
#include "menu/links.h"
#include "menu/menu_commands.h"
#include "platform/platform.h"

// The same help page as the right-click menu's.
void planetPrefs::btnHelp_Click() { openHelpPage(); }

void planetPrefs::btnAboutDebugInfo_Click()
{
    dialogs().message(QStringLiteral("The debug mode is not yet enabled."), MessageButtons::Ok, MessageIcon::None,
                      QString());
}

void planetPrefs::btnDonate_Click() { openDonatePage(); }
void planetPrefs::btnFacebook_Click() { openFacebookPage(); }
void planetPrefs::btnUpdate_Click() { openLatestVersionPage(); }

void planetPrefs::lblGitHub_DblClick()
{
    const MessageAnswer answer = dialogs().message(
        QStringLiteral("This option opens a browser window and take you straight to Github. Proceed?"),
        MessageButtons::YesNo, MessageIcon::Exclamation, QString());
    if (answer == MessageAnswer::Yes)
        platform::shell().open(linkAddress(Link::SourceCode));
}
