/*
 * Prepares a mail for the desktop's mail client. Each attachment is written into a fresh private
 * folder, named from a prefix and the current milliseconds. xdg-email is then launched with the
 * subject, body, attachments and recipients as separate arguments. The completion, if any, is
 * posted to the main dispatch queue with one outcome. The outcome is Failed when the folder or a
 * file cannot be made, Handed when the tool exits normally with code 0, and Saved with the
 * folder's path otherwise, including when xdg-email is missing or fails to start.
 */
#include "platform/desktop/MyDesktopMailComposer.h"

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>

#include "core/MyClock.h"
#include "core/MyDispatch.h"
#include "core/MyPaths.h"
#include "core/MyUtils.h"

namespace curavia {

namespace {
// Only the last part of a name, so an attachment name cannot point outside its folder.
QString safeFileName(const std::string& name, int index) {
    // fileName() drops any directory part, so "../x.pdf" becomes "x.pdf"; an empty, "." or ".."
    // result falls back to a numbered name, e.g. attachment-3 for index 2.
    QString file = QFileInfo(QString::fromStdString(name)).fileName();
    // NUL characters are removed before the emptiness check, so a name made only of NULs also
    // falls back.
    file.remove(QLatin1Char('\0'));
    if (file.isEmpty() || file == "." || file == "..") file = QStringLiteral("attachment-%1").arg(index + 1);
    return file;
}
}  // namespace

MyDesktopMailComposer::MyDesktopMailComposer(std::filesystem::path folder) : folder_(std::move(folder)) {}

void MyDesktopMailComposer::compose(const MyMail& mail,
                                    std::function<void(const MyMailOutcome&)> completion) {
    // finish copies the completion into the posted task, so the caller gets the outcome on the
    // main queue whether compose ends here or in a process callback.
    auto finish = [completion](MyMailOutcome outcome) {
        if (completion) MyDispatch::main().async([completion, outcome] { completion(outcome); });
    };

    const QString folder = QString::fromStdString(
        (folder_ / (std::string(kMailFolderPrefix) + std::to_string(millisecondsOf(MyClock::now()))))
            .string());
    std::error_code made;
    MyPaths::createPrivateDirectories(folder.toStdString(), made);
    if (made) {
        finish(
            {MyMailOutcome::Kind::Failed, {}, "The folder " + folder.toStdString() + " could not be made"});
        return;
    }
    QStringList files;
    for (int i = 0; i < int(mail.attachments.size()); ++i) {
        QFile file(QDir(folder).filePath(safeFileName(mail.attachments[i].fileName, i)));
        // Creating the file with private permissions first means QFile then opens and truncates an
        // owner-only file instead of making one with default permissions.
        MyPaths::createPrivateFile(file.fileName().toStdString());  // an export of health data
        // A short write counts as failure; files written before it stay in the folder.
        if (!file.open(QIODevice::WriteOnly) ||
            file.write(mail.attachments[i].data.data(), qint64(mail.attachments[i].data.size())) !=
                qint64(mail.attachments[i].data.size())) {
            finish({MyMailOutcome::Kind::Failed,
                    {},
                    "The file " + file.fileName().toStdString() + " could not be written"});
            return;
        }
        files << file.fileName();
    }
    const MyMailOutcome saved{MyMailOutcome::Kind::Saved, folder.toStdString(),
                              "No mail client: the files are in " + folder.toStdString()};

    const QString tool = QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
    if (tool.isEmpty()) {
        MyUtils::log(saved.message);
        finish(saved);
        return;
    }
    // Arguments go to the tool one by one, never through a shell.
    QStringList arguments{QStringLiteral("--utf8"), QStringLiteral("--subject"),
                          QString::fromStdString(mail.subject), QStringLiteral("--body"),
                          QString::fromStdString(mail.body)};
    for (const QString& file : files) arguments << QStringLiteral("--attach") << file;
    for (const auto& recipient : mail.recipients) arguments << QString::fromStdString(recipient);

    auto* process = new QProcess();
    // The process has no parent and deletes itself with deleteLater in whichever handler ends it;
    // using it as the context object drops both connections with it.
    QObject::connect(process, &QProcess::finished, process,
                     [process, saved, finish](int code, QProcess::ExitStatus status) {
                         process->deleteLater();
                         if (status == QProcess::NormalExit && code == 0) {
                             finish({MyMailOutcome::Kind::Handed, saved.folder, {}});
                             return;
                         }
                         MyUtils::log(saved.message);
                         finish(saved);
                     });
    QObject::connect(process, &QProcess::errorOccurred, process,
                     [process, saved, finish](QProcess::ProcessError error) {
                         // Other errors, such as a crash, are followed by finished, which reports
                         // the outcome; handling them here too would finish twice.
                         if (error != QProcess::FailedToStart) return;
                         process->deleteLater();
                         MyUtils::log(saved.message);
                         finish(saved);
                     });
    process->start(tool, arguments);
}

}  // namespace curavia
