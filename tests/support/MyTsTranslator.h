#pragma once

#include <QFile>
#include <QHash>
#include <QTranslator>
#include <QXmlStreamReader>

#include "core/MyResources.h"

namespace curavia::test {

// The package's Italian texts read straight from the translation source, so the screens' tests
// see what a patient reads and notice a key without a text.
class MyTsTranslator : public QTranslator {
  public:
    explicit MyTsTranslator(const std::string& file = "curavia_it.ts") {
        const auto path = MyResources::path("translations", file);
        if (!path) return;
        QFile source(QString::fromStdString(path->string()));
        if (!source.open(QIODevice::ReadOnly)) return;
        QXmlStreamReader xml(&source);
        QString id;
        while (!xml.atEnd()) {
            xml.readNext();
            if (!xml.isStartElement()) continue;
            if (xml.name() == QLatin1String("message"))
                id = xml.attributes().value(QStringLiteral("id")).toString();
            else if (xml.name() == QLatin1String("translation") && !id.isEmpty())
                texts_.insert(id, xml.readElementText());
        }
    }
    bool isEmpty() const override { return texts_.isEmpty(); }
    QString translate(const char*, const char* sourceText, const char* = nullptr, int = -1) const override {
        return texts_.value(QString::fromUtf8(sourceText));
    }
    bool has(const QString& id) const { return texts_.contains(id); }

  private:
    QHash<QString, QString> texts_;
};

}  // namespace curavia::test
