/*
 * Runs the patient's data screen. viewDidLoad gives the seven buttons their text and look, wires
 * each one to a period choice or an action, and limits the two date pickers to today. choosePeriod
 * stores the chosen period in period_. reportPeriod turns period_ into a MyReportPeriod only when
 * a report is built, so the pickers are read at that moment. The report is either written by
 * writeReport and opened in the platform browser, or rendered in memory and given to mail along
 * with the copy's files. Results and failures reach the patient through showStatus.
 */
#include "screens/patient/MyPatientDataViewController.h"

#include <QPointer>

#include "core/MyClock.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"
#include "platform/MyBrowser.h"
#include "platform/MyMailComposer.h"
#include "platform/MyPlatform.h"
#include "screens/patient/MyDoctorReportPdf.h"
#include "ui/MyMailOutcomeText.h"
#include "ui/MyQt.h"
#include "ui/MyTexts.h"

namespace curavia {

MyPatientDataViewController::MyPatientDataViewController(QObject* parent) : MyViewController(parent) {
    setTitle(MyTexts::text("strlocPatientDataTitle"));
    setHidesBottomBarWhenPushed(true);
}

void MyPatientDataViewController::viewDidLoad() {
    view()->setBackgroundColor(QColor(0xf2, 0xf2, 0xf7));
    // Each button is paired with its text key, so one loop gives all seven the same look.
    const std::pair<MyButton*, const char*> buttons[] = {
        {last30DaysButton, "strlocPatientDataLast30Days"},
        {last3MonthsButton, "strlocPatientDataLast3Months"},
        {betweenButton, "strlocPatientDataBetween"},
        {openReportButton, "strlocPatientDataOpenReport"},
        {mailReportButton, "strlocPatientDataMailReport"},
        {downloadButton, "strlocPatientDataDownload"},
        {mailCopyButton, "strlocPatientDataMailCopy"},
    };
    for (const auto& [button, key] : buttons) {
        button->setTitle(MyTexts::text(key));
        button->setBackgroundColor(Qt::white);
        button->setCornerRadius(10);
        button->setFontSize(15);
    }
    // The three period buttons only change period_ and the look. Nothing is gathered until a
    // report is opened or mailed.
    last30DaysButton->setAction([this] { choosePeriod(Last30Days); });
    last3MonthsButton->setAction([this] { choosePeriod(Last3Months); });
    betweenButton->setAction([this] { choosePeriod(Between); });
    openReportButton->setAction([this] { onClick_OpenReport(); });
    mailReportButton->setAction([this] { onClick_MailReport(); });
    downloadButton->setAction([this] { onClick_Download(); });
    mailCopyButton->setAction([this] { onClick_MailCopy(); });

    for (auto* picker : {fromPicker, toPicker}) {
        picker->setMode(MyDatePicker::ModeDate);
        // The limit is the clock's time at load, and it stays fixed while the screen is open.
        picker->setMaximumDate(MyQt::toQDateTime(MyClock::now()));
    }
    // "Between two dates" starts as the last 30 days, calendar days of the device.
    fromPicker->setMyDate(MyReportPeriod::startOf(MyReportPeriod::lastDays(30).first));
    toPicker->setMyDate(MyClock::now());

    reportLabel->setText(MyTexts::text("strlocPatientDataReportNote"));
    copyLabel->setText(MyTexts::text("strlocPatientDataCopyNote"));
    for (auto* label : {reportLabel, copyLabel, statusLabel}) {
        label->setNumberOfLines(0);
        label->setFontSize(14);
    }
    statusLabel->setHidden(true);
    // Applies the current period's selected look and picker visibility. This is Last30Days unless
    // a period was chosen before the view loaded. Without this call, no period button would start
    // out selected.
    choosePeriod(period_);
}

void MyPatientDataViewController::choosePeriod(Period period) {
    period_ = period;
    last30DaysButton->setSelected(period == Last30Days);
    last3MonthsButton->setSelected(period == Last3Months);
    betweenButton->setSelected(period == Between);
    // Bold and tint follow selected(), so this must run after the three setSelected calls above.
    for (auto* button : {last30DaysButton, last3MonthsButton, betweenButton}) {
        button->setBold(button->selected());
        button->setBackgroundColor(button->selected() ? QColor(0xd6, 0xe8, 0xff) : QColor(Qt::white));
    }
    fromPicker->setHidden(period != Between);
    toPicker->setHidden(period != Between);
}

// Builds the period anew on each call from period_. Only Between depends on the pickers.
MyReportPeriod MyPatientDataViewController::reportPeriod() const {
    switch (period_) {
        case Last30Days:
            return MyReportPeriod::lastDays(30);
        case Last3Months:
            return MyReportPeriod::lastMonths(3);
        case Between:
            // Between leaves the switch and uses the picker read below. Any value not handled by a
            // case also ends up there.
            break;
    }
    // The pickers are read now, so dates edited while another period was selected still count once
    // Between is chosen.
    return MyReportPeriod::between(fromPicker->myDate(), toPicker->myDate());
}

std::optional<std::filesystem::path> MyPatientDataViewController::writeReport() {
    // Gathers and renders on every call. Each click writes the file again from current data.
    const MyDoctorReport report = MyDoctorReport::gather(reportPeriod());
    const auto file = MyDoctorReport::folder() / MyDoctorReportPdf::fileName(report);
    // writeFileAtomically answers a failure text, and a set value means nothing usable was
    // written. The name comes from fileName, so the same period writes over the same file.
    if (const auto failure = MyPaths::writeFileAtomically(file, MyDoctorReportPdf::render(report))) {
        MyUtils::log("Error: the report could not be written: " + *failure);
        showStatus(MyTexts::format("strlocPatientDataWriteFailed", {QString::fromStdString(*failure)}));
        return std::nullopt;
    }
    return file;
}

// Writes the file first. When writing fails, writeReport has already set the status, so this only
// returns.
void MyPatientDataViewController::onClick_OpenReport() {
    const auto file = writeReport();
    if (!file) return;
    const auto browser = MyPlatform::browser();
    // A missing browser and a browser that refuses the file both fall through to the "saved"
    // message below.
    if (browser && browser->openFile(*file)) {
        // The file opened: an empty text hides any older status.
        showStatus(QString());
        return;
    }
    // No viewer took it: the patient finds it where it was saved.
    showStatus(MyTexts::format("strlocPatientDataSaved", {QString::fromStdString(file->string())}));
}

void MyPatientDataViewController::onClick_MailReport() {
    // Renders in memory only. Mailing the report writes no file into the reports folder.
    const MyDoctorReport report = MyDoctorReport::gather(reportPeriod());
    // The explicit type makes the single attachment a PDF whatever its name.
    mail(MyTexts::text("strlocReportTitle"),
         {{MyDoctorReportPdf::fileName(report), MyDoctorReportPdf::render(report)}}, "application/pdf");
}

void MyPatientDataViewController::onClick_Download() {
    // The controller waits here. The layout shows its folder dialog and answers through
    // saveCopyInFolder.
    emit copyFolderWanted();
}

std::optional<std::filesystem::path> MyPatientDataViewController::saveCopyIn(
    const std::filesystem::path& folder) {
    // The copy always goes into a subfolder named by folderName, never straight into the chosen
    // folder.
    const auto copy = folder / MyPatientCopy::folderName();
    // gather reads the data, files turns it into name and bytes pairs, and write answers a failure
    // text when it fails.
    if (const auto failure = MyPatientCopy::write(copy, MyPatientCopy::files(MyPatientCopy::gather()))) {
        MyUtils::log("Error: the copy of the data could not be written: " + *failure);
        showStatus(MyTexts::format("strlocPatientDataWriteFailed", {QString::fromStdString(*failure)}));
        return std::nullopt;
    }
    // On success the status shows the full path of the new subfolder.
    showStatus(MyTexts::format("strlocPatientDataSaved", {QString::fromStdString(copy.string())}));
    return copy;
}

void MyPatientDataViewController::saveCopyInFolder(const QUrl& folder) {
    // Only a local file URL maps to a path. Anything else is refused, and the failure message
    // shows its display form.
    if (!folder.isLocalFile()) {
        showStatus(MyTexts::format("strlocPatientDataWriteFailed", {folder.toDisplayString()}));
        return;
    }
    // The returned path is dropped here, because saveCopyIn has already set the status.
    saveCopyIn(std::filesystem::path(folder.toLocalFile().toStdString()));
}

// The dialog opens in the user's Documents directory, turned into a local file URL.
QUrl MyPatientDataViewController::copyFolderStart() {
    return QUrl::fromLocalFile(QString::fromStdString(MyPaths::userDocumentsDirectory().string()));
}

QString MyPatientDataViewController::copyFolderTitle() {
    return MyTexts::text("strlocPatientDataChooseFolder");
}

void MyPatientDataViewController::onClick_MailCopy() {
    // A null type lets mail choose each attachment's type from its file name.
    mail(MyTexts::text("strlocPatientDataCopySubject"), MyPatientCopy::files(MyPatientCopy::gather()),
         nullptr);
}

QString MyPatientDataViewController::fromName() {
    return MyTexts::text("strlocPatientDataFrom");
}

QString MyPatientDataViewController::toName() {
    return MyTexts::text("strlocPatientDataTo");
}

// files is taken by value so each file's bytes can be moved into its attachment instead of copied.
void MyPatientDataViewController::mail(const QString& subject,
                                       std::vector<std::pair<std::string, std::string>> files,
                                       const char* mimeType) {
    const auto composer = MyPlatform::mailComposer();
    // Without a mail composer on this platform, nothing is sent and the status says so.
    if (!composer) {
        showStatus(MyTexts::text("strlocPatientDataNoMail"));
        return;
    }
    MyMail mail;
    mail.subject = subject.toStdString();
    for (auto& [name, bytes] : files) {
        // With no type given, names ending in ".json" go as application/json and all others as
        // text/csv. For example, "x.json" becomes application/json and "x.csv" becomes text/csv.
        const bool json = name.ends_with(".json");
        mail.attachments.push_back(
            {std::move(bytes), mimeType ? mimeType : (json ? "application/json" : "text/csv"), name});
    }
    // Clears any older status before the composer opens. Its answer arrives later.
    showStatus(QString());
    // The QPointer becomes null if the controller is destroyed before the composer answers, so a
    // late answer then does nothing.
    QPointer<MyPatientDataViewController> self(this);
    composer->compose(mail, [self](const MyMailOutcome& outcome) {
        if (self) self->showStatus(mailOutcomeText(outcome));
    });
}

void MyPatientDataViewController::showStatus(const QString& text) {
    statusLabel->setText(text);
    // Empty text hides the label, so the same call both clears and shows the status.
    statusLabel->setHidden(text.isEmpty());
}

}  // namespace curavia
