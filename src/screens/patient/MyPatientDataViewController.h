#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include <QtQml/qqmlregistration.h>
#include <QUrl>

#include "data/MyPatientData.h"
#include "ui/MyButton.h"
#include "ui/MyDatePicker.h"
#include "ui/MyLabel.h"
#include "ui/MyOutlet.h"
#include "ui/MyViewController.h"

namespace curavia {

// "My data", opened from the profile: the report for the doctor of a chosen period (the last 30
// days, the last 3 months or between two dates), opened in the device's PDF viewer or handed to the
// mail port, and the copy of all the patient's data (the cloud node's JSON and one CSV file per
// kind), saved in a folder the patient chooses (the layout's folder dialog, opened in the Documents
// folder) or handed to the mail port. Nothing leaves the device unless the patient sends it.
class MyPatientDataViewController : public curavia::MyViewController {
    Q_OBJECT
    QML_ELEMENT
    MY_OUTLET(MyButton, last30DaysButton)
    MY_OUTLET(MyButton, last3MonthsButton)
    MY_OUTLET(MyButton, betweenButton)
    // The two days of "between two dates", shown only then.
    MY_OUTLET(MyDatePicker, fromPicker)
    MY_OUTLET(MyDatePicker, toPicker)
    MY_OUTLET(MyLabel, reportLabel)
    MY_OUTLET(MyButton, openReportButton)
    MY_OUTLET(MyButton, mailReportButton)
    MY_OUTLET(MyLabel, copyLabel)
    MY_OUTLET(MyButton, downloadButton)
    MY_OUTLET(MyButton, mailCopyButton)
    // Where the last file went, or why it did not.
    MY_OUTLET(MyLabel, statusLabel)
    // The two pickers' accessible names.
    Q_PROPERTY(QString fromName READ fromName CONSTANT)
    Q_PROPERTY(QString toName READ toName CONSTANT)
    // The folder dialog of the copy: where it opens, and its title.
    Q_PROPERTY(QUrl copyFolderStart READ copyFolderStart CONSTANT)
    Q_PROPERTY(QString copyFolderTitle READ copyFolderTitle CONSTANT)

  public:
    enum Period { Last30Days, Last3Months, Between };

    explicit MyPatientDataViewController(QObject* parent = nullptr);

    void viewDidLoad() override;
    static QString fromName();
    static QString toName();

    void choosePeriod(Period period);
    Period period() const { return period_; }
    MyReportPeriod reportPeriod() const;

    void onClick_OpenReport();
    void onClick_MailReport();
    void onClick_Download();
    void onClick_MailCopy();

    // The report's PDF, written owner-only into the app's private "reports" folder; absent (and the
    // status says why) when it could not be written.
    std::optional<std::filesystem::path> writeReport();
    // Writes the copy into a new folder "curavia-data-<time>" inside the folder the patient chose,
    // owner-only; the status says where it went, or why it could not be written. Answers the copy's
    // folder, absent on failure.
    std::optional<std::filesystem::path> saveCopyIn(const std::filesystem::path& folder);
    // The same for the folder dialog's answer, a local file URL.
    Q_INVOKABLE void saveCopyInFolder(const QUrl& folder);
    static QUrl copyFolderStart();
    static QString copyFolderTitle();

  signals:
    // "Download my data" was tapped: the layout asks for the folder, then calls saveCopyInFolder.
    void copyFolderWanted();

  private:
    void showStatus(const QString& text);
    void mail(const QString& subject, std::vector<std::pair<std::string, std::string>> files,
              const char* mimeType);

    Period period_ = Last30Days;
};

}  // namespace curavia
