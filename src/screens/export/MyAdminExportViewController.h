#pragma once

#include <QtQml/qqmlregistration.h>
#include <filesystem>
#include <string>

#include "ui/MyButton.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyViewController.h"

namespace curavia {

// The administrator's export screen: it first copies every user's cloud data into the store (the
// overlay shows meanwhile), then each of its four buttons writes one CSV file and hands it to the
// mail port, addressed to the association's export recipient. When the cloud refuses the read (an
// account without administrator rights) the refusal is shown and no file can be sent, since it
// would hold this device's data only. When the read fails otherwise (offline, a timeout, a server
// fault) the files can still be sent from what the device holds, which the status says may not be
// the latest, and the read can be tried again.
class MyAdminExportViewController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyButton, profilesButton)
    MY_OUTLET(MyButton, therapiesButton)
    MY_OUTLET(MyButton, episodesButton)
    MY_OUTLET(MyButton, favoritesButton)
    // What became of the last export (where a kept file is, or why nothing was sent).
    MY_OUTLET(MyLabel, statusLabel)
    // Reads the users again after a failed read that was no refusal.
    MY_OUTLET(MyButton, retryButton)

  public:
    // The application's short name in every subject and body.
    static constexpr const char* kAppName = "CURAVIA";

    explicit MyAdminExportViewController(QObject* parent = nullptr);

    void viewDidLoad() override;

    void onClick_ExportUserProfiles();
    void onClick_ExportTherapies();
    void onClick_ExportEpisodes();
    void onClick_ExportFavorites();

    // Attaches the file (named with ".csv", typed "text/csv") to a mail to the recipient.
    void sendEmail(const std::string& recipient, const QString& subject, const QString& body,
                   const std::filesystem::path& filePath);

    // The date of the subjects and bodies: now, as "dd/MM/yyyy - HH:mm:ss" in the device's zone.
    static QString dateText();
    // Whether a failed read is the cloud's refusal of this account (no use trying again).
    static bool isRefusal(const MyError& error);

  private:
    void readUsers();
    void exportFile(const char* subjectFormat, const char* bodyFormat, std::filesystem::path (*write)());
    void setButtonsEnabled(bool enabled);
    void showStatus(const QString& text);
};

}  // namespace curavia
