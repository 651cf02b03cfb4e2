#pragma once

#include <QString>

#include "platform/MyMailComposer.h"

namespace curavia {

// What a screen's status line says of a mail it handed to the mail port: nothing when a mail
// program took it; where the attachments were saved when none did; why it failed otherwise.
QString mailOutcomeText(const MyMailOutcome& outcome);

}  // namespace curavia
