#pragma once

#include <filesystem>
#include <string>

#include "ui/MyButton.h"
#include "ui/MyLabel.h"
#include "ui/MyViewController.h"

namespace curavia {

// The administrator's export screen: it first copies every user's cloud data into the store (the
// overlay shows meanwhile), then each of its four buttons writes one CSV file and hands it to the
// mail port, addressed to the association's export recipient. When the cloud refuses the read (an
// account without administrator rights) the refusal is shown and no file can be sent, since it
// would hold this device's data only.
class MyAdminExportViewController : public MyViewController {
    Q_OBJECT
    Q_PROPERTY(curavia::MyButton* profilesButton MEMBER profilesButton CONSTANT)
    Q_PROPERTY(curavia::MyButton* therapiesButton MEMBER therapiesButton CONSTANT)
    Q_PROPERTY(curavia::MyButton* episodesButton MEMBER episodesButton CONSTANT)
    Q_PROPERTY(curavia::MyButton* favoritesButton MEMBER favoritesButton CONSTANT)
    Q_PROPERTY(curavia::MyLabel* statusLabel MEMBER statusLabel CONSTANT)

  public:
    // The application's short name in every subject and body.
    static constexpr const char* kAppName = "CURAVIA";

    explicit MyAdminExportViewController(QObject* parent = nullptr);

    MyButton* profilesButton = new MyButton(this);
    MyButton* therapiesButton = new MyButton(this);
    MyButton* episodesButton = new MyButton(this);
    MyButton* favoritesButton = new MyButton(this);
    // What became of the last export (where a kept file is, or why nothing was sent).
    MyLabel* statusLabel = new MyLabel(this);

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

  private:
    void exportFile(const char* subjectFormat, const char* bodyFormat, std::filesystem::path (*write)());
    void setButtonsEnabled(bool enabled);
    void showStatus(const QString& text);
};

}  // namespace curavia
