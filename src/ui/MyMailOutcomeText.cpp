#include "ui/MyMailOutcomeText.h"

#include "ui/MyTexts.h"

namespace curavia {

QString mailOutcomeText(const MyMailOutcome& outcome) {
    switch (outcome.kind) {
        case MyMailOutcome::Kind::Handed:
            break;
        case MyMailOutcome::Kind::Saved:
            // No mail client took it: say where the file is instead of failing silently.
            return MyTexts::format("strlocExportKept", {QString::fromStdString(outcome.folder.string())});
        case MyMailOutcome::Kind::Failed:
            return MyTexts::format("strlocExportMailFailed", {QString::fromStdString(outcome.message)});
    }
    return {};
}

}  // namespace curavia
