#pragma once

#include <QString>
#include <QStringList>

namespace curavia {

// The one lookup of user-visible texts: by their strloc key, through Qt's id-based translation.
class MyTexts {
  public:
    // The text of the key (the key itself while no translation is loaded).
    static QString text(const char* key);
    // The text of the key used as a format, %1, %2 ... filled in order. Without a translation the
    // key is followed by the arguments, so that what was filled in stays visible.
    static QString format(const char* key, const QStringList& arguments);
};

}  // namespace curavia
