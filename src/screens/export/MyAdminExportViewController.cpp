/*
 * Runs the administrator's export. viewDidLoad styles the four export buttons, the status label
 * and the retry button, then starts readUsers. readUsers loads every user's cloud data and then,
 * on the main queue, enables or disables the buttons depending on the kind of error. Each button
 * goes through exportFile, which builds a subject and a body from a format, the app name and the
 * current date, then calls its writer to get a file path. sendEmail reads that file into memory
 * and either reports a failure, reports the folder where the file was kept when no mail composer
 * exists, or composes a mail with the CSV attached and shows the outcome in the status label.
 */
#include "screens/export/MyAdminExportViewController.h"

#include <QPointer>
#include <fstream>
#include <sstream>

#include "account/MyApp.h"
#include "account/MyNetworkManager.h"
#include "account/MyNetworkUserManager.h"
#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "core/MyDispatch.h"
#include "core/MyUtils.h"
#include "data/MyAdminManager.h"
#include "platform/MyAppSettings.h"
#include "platform/MyMailComposer.h"
#include "platform/MyPlatform.h"
#include "platform/MyRealtimeDatabase.h"
#include "ui/MyMailOutcomeText.h"
#include "ui/MyTexts.h"

namespace curavia {

namespace {

// Each writer asks the admin manager to write one CSV of all patients' data and answers the file's
// path; exportFile takes these as plain function pointers.
std::filesystem::path writeProfiles() {
    return MyAdminManager::instance().writeOnFileCsvAllPatientProfiles();
}
std::filesystem::path writeTherapies() {
    return MyAdminManager::instance().writeOnFileCsvAllPatientTherapies();
}
std::filesystem::path writeEpisodes() {
    return MyAdminManager::instance().writeOnFileCsvAllPatientEpisodes();
}
std::filesystem::path writeFavorites() {
    return MyAdminManager::instance().writeOnFileCsvAllPatientFavorites();
}

// Reads the file as raw bytes. A file that cannot be opened gives nullopt, which sendEmail treats
// as a failed export. An empty file gives an empty string, not nullopt.
std::optional<std::string> readWholeFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return std::nullopt;
    std::ostringstream bytes;
    bytes << in.rdbuf();
    return bytes.str();
}

}  // namespace

MyAdminExportViewController::MyAdminExportViewController(QObject* parent) : MyViewController(parent) {
    setTitle(MyTexts::text("strlocExportTitle"));
}

void MyAdminExportViewController::viewDidLoad() {
    view()->setBackgroundColor(QColor(0xf2, 0xf2, 0xf7));
    const std::pair<MyButton*, const char*> buttons[] = {
        {profilesButton, "strlocExportProfilesButton"},
        {therapiesButton, "strlocExportTherapiesButton"},
        {episodesButton, "strlocExportEpisodesButton"},
        {favoritesButton, "strlocExportFavoritesButton"},
    };
    for (const auto& [button, key] : buttons) {
        button->setTitle(MyTexts::text(key));
        button->setBackgroundColor(Qt::white);
        button->setCornerRadius(10);
    }
    profilesButton->setAction([this] { onClick_ExportUserProfiles(); });
    therapiesButton->setAction([this] { onClick_ExportTherapies(); });
    episodesButton->setAction([this] { onClick_ExportEpisodes(); });
    favoritesButton->setAction([this] { onClick_ExportFavorites(); });
    statusLabel->setNumberOfLines(0);
    // The status stays hidden until showStatus receives non-empty text.
    statusLabel->setHidden(true);

    retryButton->setTitle(MyTexts::text("strlocExportRetryButton"));
    retryButton->setBackgroundColor(Qt::white);
    retryButton->setCornerRadius(10);
    // The retry button appears only after a failed read that was not a refusal.
    retryButton->setHidden(true);
    // Retry runs the whole read again, and that read hides the button again first.
    retryButton->setAction([this] { readUsers(); });
    // The read starts as soon as the screen loads; its answer decides whether the export buttons
    // are enabled.
    readUsers();
}

void MyAdminExportViewController::readUsers() {
    // Every user's cloud data into the store first; the overlay blocks the buttons meanwhile.
    showHUD();
    retryButton->setHidden(true);
    // The QPointer lets the callbacks see that the controller was destroyed before the reply came
    // back.
    QPointer<MyAdminExportViewController> self(this);
    MyApp::networkManager().userManager().getAllUsersWithCompletion([self](auto, MyOptionalError error) {
        // UI work is posted to the main queue; the self check there skips all of it once the
        // screen is gone.
        MyDispatch::main().async([self, error] {
            if (!self) return;
            self->hideHUD();
            // No users in the cloud yet is no failure: the files then list what the store holds.
            if (!error || error->code == kCloudNoRecordCode) {
                self->setButtonsEnabled(true);
                self->showStatus(QString());
                return;
            }
            // The cloud's own error description is passed into both status texts below.
            const QString reason = QString::fromStdString(error->description);
            if (isRefusal(*error)) {
                // This account may not read the users: the files would hold this device's data only.
                self->setButtonsEnabled(false);
                self->showStatus(MyTexts::format("strlocExportReadFailed", {reason}));
                alertWithTitle(MyTexts::text("strlocAlertErrorTitle"), *error);
                return;
            }
            // Offline, a timeout, a server fault: what the device holds can still be sent, said to be
            // possibly out of date, and the read can be tried again.
            self->setButtonsEnabled(true);
            self->retryButton->setHidden(false);
            self->showStatus(MyTexts::format("strlocExportReadStale", {reason}));
        });
    });
}

// Only these two codes in the database domain count as refusals; any other domain or code is
// treated as worth another try.
bool MyAdminExportViewController::isRefusal(const MyError& error) {
    // The rules refuse this account, or its session ended: reading again cannot help.
    return error.domain == kDatabaseErrorDomain &&
           (error.code == kDatabaseErrorPermissionDenied || error.code == kDatabaseErrorExpiredToken);
}

void MyAdminExportViewController::onClick_ExportUserProfiles() {
    // In both formats %1 receives kAppName and %2 receives dateText().
    exportFile("Export Profili %1 , %2", "Dati completi dei profili dell'app %1 in data %2", writeProfiles);
}

void MyAdminExportViewController::onClick_ExportTherapies() {
    exportFile("Export Terapie %1 , %2", "Dati completi delle  terapie dell'app %1 in data %2",
               writeTherapies);
}

void MyAdminExportViewController::onClick_ExportEpisodes() {
    exportFile("Export Episodi %1 , %2", "Dati completi degli  episodi dell'app %1 in data %2",
               writeEpisodes);
}

void MyAdminExportViewController::onClick_ExportFavorites() {
    exportFile("Export Preferiti %1 , %2", "Dati completi dei preferiti dell'app %1 in data %2",
               writeFavorites);
}

void MyAdminExportViewController::exportFile(const char* subjectFormat, const char* bodyFormat,
                                             std::filesystem::path (*write)()) {
    // The date is taken once, so the subject and the body show the same moment.
    const QString date = dateText();
    const QString subject = QString::fromUtf8(subjectFormat).arg(QLatin1String(kAppName), date);
    const QString body = QString::fromUtf8(bodyFormat).arg(QLatin1String(kAppName), date);
    // The file is written anew on every tap, synchronously, just before sending.
    sendEmail(MyAppSettings::exportRecipient(), subject, body, write());
}

void MyAdminExportViewController::sendEmail(const std::string& recipient, const QString& subject,
                                            const QString& body, const std::filesystem::path& filePath) {
    // The whole file is loaded into memory because the attachment carries its bytes.
    const auto bytes = readWholeFile(filePath);
    if (!bytes) {
        // The export could not be written (logged by the exporter): nothing to send.
        showStatus(MyTexts::text("strlocExportWriteFailed"));
        alertWithTitle(MyTexts::text("strlocAlertErrorTitle"), MyTexts::text("strlocExportWriteFailed"));
        return;
    }
    const auto composer = MyPlatform::mailComposer();
    // On a platform without a mail composer the file stays on disk, and the status names the
    // folder that holds it.
    if (!composer) {
        showStatus(
            MyTexts::format("strlocExportKept", {QString::fromStdString(filePath.parent_path().string())}));
        return;
    }
    // The export files have no extension: the attachment is named with ".csv" for the spreadsheet.
    std::string name = filePath.stem().string();
    // The check looks for "csv" anywhere in the stem, so a stem such as "profiles_csv" is left
    // without an added extension.
    if (name.find("csv") == std::string::npos) name += ".csv";

    MyMail mail;
    mail.recipients = {recipient};
    mail.subject = subject.toStdString();
    mail.body = body.toStdString();
    mail.attachments.push_back({*bytes, "text/csv", name});
    // Clears any earlier status before the composer opens; the mail's outcome replaces it later.
    showStatus(QString());
    QPointer<MyAdminExportViewController> self(this);
    // The outcome may arrive after the screen has closed; the QPointer check then skips the status
    // update.
    composer->compose(mail, [self](const MyMailOutcome& outcome) {
        if (self) self->showStatus(mailOutcomeText(outcome));
    });
}

QString MyAdminExportViewController::dateText() {
    // The calendar year: a week-based year would name the next year in the last days of December.
    return QString::fromStdString(MyDateFormatter::format(MyClock::now(), "dd/MM/yyyy - HH:mm:ss"));
}

void MyAdminExportViewController::setButtonsEnabled(bool enabled) {
    // Only the four export buttons change state; the retry button is not affected.
    for (auto* button : {profilesButton, therapiesButton, episodesButton, favoritesButton})
        button->setEnabled(enabled);
}

// Empty text also hides the label, so showStatus(QString()) clears the status completely.
void MyAdminExportViewController::showStatus(const QString& text) {
    statusLabel->setText(text);
    statusLabel->setHidden(text.isEmpty());
}

}  // namespace curavia
