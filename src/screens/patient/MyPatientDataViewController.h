#pragma once

#include <filesystem>
#include <string>
#include <utility>
#include <vector>

#include "data/MyPatientData.h"
#include "ui/MyButton.h"
#include "ui/MyDatePicker.h"
#include "ui/MyLabel.h"
#include "ui/MyViewController.h"

namespace curavia {

// "My data", opened from the profile: the report for the doctor of a chosen period (the last 30
// days, the last 3 months or between two dates), opened in the device's PDF viewer or handed to the
// mail port, and the copy of all the patient's data (the cloud node's JSON and one CSV file per
// kind), saved in a folder of the Documents folder or handed to the mail port. Nothing leaves the
// device unless the patient sends it.
class MyPatientDataViewController : public MyViewController {
    Q_OBJECT
    Q_PROPERTY(curavia::MyButton* last30DaysButton MEMBER last30DaysButton CONSTANT)
    Q_PROPERTY(curavia::MyButton* last3MonthsButton MEMBER last3MonthsButton CONSTANT)
    Q_PROPERTY(curavia::MyButton* betweenButton MEMBER betweenButton CONSTANT)
    Q_PROPERTY(curavia::MyDatePicker* fromPicker MEMBER fromPicker CONSTANT)
    Q_PROPERTY(curavia::MyDatePicker* toPicker MEMBER toPicker CONSTANT)
    Q_PROPERTY(curavia::MyLabel* reportLabel MEMBER reportLabel CONSTANT)
    Q_PROPERTY(curavia::MyButton* openReportButton MEMBER openReportButton CONSTANT)
    Q_PROPERTY(curavia::MyButton* mailReportButton MEMBER mailReportButton CONSTANT)
    Q_PROPERTY(curavia::MyLabel* copyLabel MEMBER copyLabel CONSTANT)
    Q_PROPERTY(curavia::MyButton* downloadButton MEMBER downloadButton CONSTANT)
    Q_PROPERTY(curavia::MyButton* mailCopyButton MEMBER mailCopyButton CONSTANT)
    Q_PROPERTY(curavia::MyLabel* statusLabel MEMBER statusLabel CONSTANT)
    // The two pickers' accessible names.
    Q_PROPERTY(QString fromName READ fromName CONSTANT)
    Q_PROPERTY(QString toName READ toName CONSTANT)

  public:
    enum Period { Last30Days, Last3Months, Between };

    explicit MyPatientDataViewController(QObject* parent = nullptr);

    MyButton* last30DaysButton = new MyButton(this);
    MyButton* last3MonthsButton = new MyButton(this);
    MyButton* betweenButton = new MyButton(this);
    // The two days of "between two dates", shown only then.
    MyDatePicker* fromPicker = new MyDatePicker(this);
    MyDatePicker* toPicker = new MyDatePicker(this);
    MyLabel* reportLabel = new MyLabel(this);
    MyButton* openReportButton = new MyButton(this);
    MyButton* mailReportButton = new MyButton(this);
    MyLabel* copyLabel = new MyLabel(this);
    MyButton* downloadButton = new MyButton(this);
    MyButton* mailCopyButton = new MyButton(this);
    // Where the last file went, or why it did not.
    MyLabel* statusLabel = new MyLabel(this);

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
    // The folder the copies are saved under: "Curavia" in the user's Documents folder.
    static std::filesystem::path copyRoot();

  private:
    void showStatus(const QString& text);
    void mail(const QString& subject, std::vector<std::pair<std::string, std::string>> files,
              const char* mimeType);

    Period period_ = Last30Days;
};

}  // namespace curavia
