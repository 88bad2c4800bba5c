// Help, the About tab's buttons and the source-code link.
#include "prefs/preferences_dialog.h"

#include "base/dialogs.h"
#include "menu/links.h"
#include "menu/menu_commands.h"
#include "platform/platform.h"

// The same help page as the right-click menu's.
void PreferencesDialog::openHelp() { openHelpPage(); }

void PreferencesDialog::showDebugInfo()
{
    dialogs().message(QStringLiteral("The debug mode is not yet enabled."), MessageButtons::Ok, MessageIcon::None,
                      QString());
}

// Unlike openSourcePage, these three ask no question of their own before calling on.
void PreferencesDialog::donate() { openDonatePage(); }
void PreferencesDialog::openFacebook() { openFacebookPage(); }
void PreferencesDialog::checkForUpdate() { openLatestVersionPage(); }

// Asks before leaving the program: the address is looked up and handed to the shell only after a
// Yes, and with another answer the method ends with nothing opened and no setting touched.
void PreferencesDialog::openSourcePage()
{
    const MessageAnswer answer = dialogs().message(
        QStringLiteral("This option opens a browser window and take you straight to Github. Proceed?"),
        MessageButtons::YesNo, MessageIcon::Exclamation, QString());
    if (answer == MessageAnswer::Yes)
        platform::shell().open(linkAddress(Link::SourceCode));
}
