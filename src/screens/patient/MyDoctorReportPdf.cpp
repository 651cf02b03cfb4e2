/*
 * Renders the doctor's report to a PDF held in memory. render opens an A4 PDF writer at 72 dpi on
 * a byte buffer and writes the heading lines, a therapies section, and an episodes section for
 * each pathology. The Pages helper owns the painter and a vertical cursor. Every drawing step asks
 * it for room with need(), which starts a new page when the block would pass the bottom margin,
 * and moves the cursor with text() or advance(). Therapies get text lines and a strip of weekly
 * adherence boxes; pathologies get one line chart per month that has episodes, plus a table of
 * every episode's values. fileName builds the file name from the period's first and last days.
 */
#include "screens/patient/MyDoctorReportPdf.h"

#include <QBuffer>
#include <QFontMetricsF>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <algorithm>
#include <map>
#include <vector>

#include "core/MyClock.h"
#include "core/MyDateFormatter.h"
#include "data/MyPatientData.h"
#include "screens/episodes/MyEpisodeForm.h"
#include "screens/therapy/MyTherapyScreenUtils.h"
#include "therapy/MyTherapyManager.h"
#include "ui/MyTexts.h"

namespace curavia {

namespace {

using std::chrono::sys_days;

// Formats the start of the given day as given by MyReportPeriod; the pattern defaults to
// day/month/year.
QString dayText(sys_days day, const char* pattern = "dd/MM/yyyy") {
    return QString::fromStdString(MyDateFormatter::format(MyReportPeriod::startOf(day), pattern));
}

QString percentText(float percentage) {
    return QString::fromStdString(MyTherapyManager::adherenceText(percentage));
}

// The osteoarthritis form is matched by its own category first; any other category is looked up
// and may give null, which drawPathology checks.
const MyEpisodeForm* formOf(const std::string& categoryID) {
    if (categoryID == MyEpisodeForm::artrosi().categoryID) return &MyEpisodeForm::artrosi();
    return MyEpisodeForm::forCategory(categoryID);
}

// Writes down a page of 72 points to the inch (A4: 595 x 842), starting a new page when what comes
// next does not fit.
class Pages {
  public:
    // At 72 dpi one device unit is one point, so on A4 the usable width is 595 - 80 = 515 and the
    // cursor may run down to 842 - 40 = 802.
    explicit Pages(QPdfWriter& writer) : writer_(writer), painter_(&writer) {
        width_ = writer.width() - 2 * kMargin;
        height_ = writer.height() - kMargin;
        y_ = kMargin;
    }
    QPainter& painter() { return painter_; }
    double left() const { return kMargin; }
    double width() const { return width_; }
    double y() const { return y_; }
    void advance(double height) { y_ += height; }
    // Makes room for `height` points, on a new page if needed.
    void need(double height) {
        // A block that ends exactly at the limit stays on the page; a block taller than a whole
        // page still goes to a fresh page and runs past its bottom.
        if (y_ + height <= height_) return;
        writer_.newPage();
        y_ = kMargin;
    }
    // A paragraph wrapped to the width; answers its height.
    void text(const QString& text, double size, bool bold = false, const QColor& color = Qt::black) {
        QFont font("Sans Serif");
        font.setPointSizeF(size);
        font.setBold(bold);
        painter_.setFont(font);
        painter_.setPen(color);
        const QRectF bounds =
            painter_.boundingRect(QRectF(left(), 0, width_, 10000), Qt::TextWordWrap | Qt::AlignLeft, text);
        need(bounds.height());
        painter_.drawText(QRectF(left(), y_, width_, bounds.height()), Qt::TextWordWrap | Qt::AlignLeft,
                          text);
        y_ += bounds.height() + size * 0.3;
    }

  private:
    // The same 40 points serve as the top, left, right and bottom margin.
    static constexpr double kMargin = 40;
    QPdfWriter& writer_;
    QPainter painter_;
    double width_ = 0;
    double height_ = 0;
    double y_ = 0;
};

// One box per week: green for the share taken, red for the share missed, "taken/due" below where it
// fits.
void drawWeekStrip(Pages& pages, const std::vector<MyReportWeek>& weeks) {
    if (weeks.empty()) return;
    const double gap = 2;
    // Boxes are at most 40 points wide and shrink to share the width, with a 2-point gap per box.
    // For example, 515 points and 20 weeks give (515 - 40) / 20 = 23.75 points, which is below 26,
    // so the labels are dropped.
    const double box = std::min(40.0, (pages.width() - gap * double(weeks.size())) / double(weeks.size()));
    const bool labels = box >= 26;
    pages.need(labels ? 34 : 18);
    QPainter& painter = pages.painter();
    QFont font("Sans Serif");
    font.setPointSizeF(6.5);
    painter.setFont(font);
    double x = pages.left();
    for (const auto& week : weeks) {
        // Due is taken plus missed, so a week with nothing due stays a plain grey box.
        const long due = week.taken + week.missed;
        const QRectF frame(x, pages.y(), box, 14);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xe5, 0xe5, 0xea));
        painter.drawRect(frame);
        if (due > 0) {
            // The green part is the taken share of the box, e.g. 3 of 4 in a 40-point box gives 30
            // points of green and 10 of red.
            const double takenWidth = box * double(week.taken) / double(due);
            painter.setBrush(QColor(0x18, 0xc1, 0x3f));
            painter.drawRect(QRectF(x, pages.y(), takenWidth, 14));
            painter.setBrush(MyTherapyScreenUtils::systemRed());
            painter.drawRect(QRectF(x + takenWidth, pages.y(), box - takenWidth, 14));
        }
        if (labels) {
            painter.setPen(Qt::black);
            painter.drawText(QRectF(x, pages.y() + 15, box, 9), Qt::AlignCenter,
                             QStringLiteral("%1/%2").arg(week.taken).arg(due));
            painter.drawText(QRectF(x, pages.y() + 23, box, 9), Qt::AlignCenter,
                             dayText(week.first, "dd/MM"));
        }
        x += box + gap;
    }
    // The advance leaves a small gap below what was drawn: 38 against 34 with labels, and 20
    // against 18 without.
    pages.advance(labels ? 38 : 20);
}

void drawTherapy(Pages& pages, const MyReportTherapy& therapy) {
    // Reserves 90 points up front, so the therapy's name and first lines start together on one
    // page.
    pages.need(90);
    // A missing product name shows as a dash.
    pages.text(QString::fromStdString(therapy.productName.value_or("–")), 12, true);
    pages.text(
        MyTexts::format("strlocReportTherapyDates", {dayText(therapy.firstDay), dayText(therapy.lastDay)}),
        9.5);
    QStringList times;
    for (const auto& time : therapy.timings) times << QString::fromStdString(time);
    pages.text(MyTexts::format("strlocReportTimes", {times.join(QStringLiteral(", "))}), 9.5);
    pages.text(MyTexts::format("strlocReportFigures",
                               {QString::number(therapy.figures.due), QString::number(therapy.figures.taken),
                                percentText(therapy.figures.percentage)}),
               9.5, true, MyTherapyScreenUtils::adherenceColor(therapy.figures.percentage));
    pages.text(MyTexts::format("strlocReportPeriodFigures", {QString::number(therapy.periodDue()),
                                                             QString::number(therapy.periodTaken())}),
               9.5);
    drawWeekStrip(pages, therapy.weeks);
}

// A month's chart as the episode diary draws it: days 1 to 31, the form's scale, one line per
// charted value in its colour.
void drawMonthChart(Pages& pages, const MyEpisodeForm& form, const QString& title,
                    const std::vector<std::pair<int, MyJson>>& days) {
    // Only charted fields are drawn; a form with none gets neither a chart nor a title.
    const auto charted = form.chartedFields();
    if (charted.empty()) return;
    const double height = 120;
    // Room for the title, the plot and the labels below it is reserved at once, so the chart is
    // not split across pages.
    pages.need(height + 40);
    pages.text(title, 9.5, true);
    pages.advance(6);
    QPainter& painter = pages.painter();
    const QRectF plot(pages.left() + 20, pages.y(), pages.width() - 20, height);
    // A span of at least 1 avoids dividing by zero when the form's maximum equals its minimum.
    const double span = std::max(1.0, form.chartMaximum - form.chartMinimum);
    // Maps day 1 to the left edge and day 31 to the right edge over 30 steps. The value runs from
    // chartMinimum at the bottom to chartMinimum plus span at the top, e.g. with a scale of 0 to
    // 10, the value 5 sits at half height.
    auto at = [&](double day, double value) {
        return QPointF(plot.left() + plot.width() * (day - 1) / 30.0,
                       plot.bottom() - plot.height() * (value - form.chartMinimum) / span);
    };
    QFont font("Sans Serif");
    font.setPointSizeF(6.5);
    painter.setFont(font);
    painter.setBrush(Qt::NoBrush);
    // Gridlines step by a fifth of the span, at least 1: a span of 10 gives 0, 2, 4, 6, 8, 10, and
    // a span of 3 gives every unit.
    for (int tick = 0; tick <= int(span); tick += std::max(1, int(span) / 5)) {
        const QPointF from = at(1, form.chartMinimum + tick);
        painter.setPen(QColor(0xd1, 0xd1, 0xd6));
        painter.drawLine(from, QPointF(plot.right(), from.y()));
        painter.setPen(Qt::black);
        painter.drawText(QRectF(pages.left(), from.y() - 5, 16, 10), Qt::AlignRight,
                         QString::number(form.chartMinimum + tick));
    }
    // Day labels appear at 1, 6, 11, 16, 21, 26 and 31.
    for (int day = 1; day <= 31; day += 5)
        painter.drawText(QRectF(at(day, form.chartMinimum).x() - 8, plot.bottom() + 2, 16, 9),
                         Qt::AlignCenter, QString::number(day));
    double legendX = plot.left();
    for (const auto* field : charted) {
        const QColor color = field->chartColor.value_or(QColor(Qt::black));
        QPainterPath line;
        // Points are joined in the vector's order, which is the order in which the episodes were
        // appended.
        for (std::size_t i = 0; i < days.size(); ++i) {
            const QPointF point = at(days[i].first, field->numberIn(days[i].second));
            if (i == 0)
                line.moveTo(point);
            else
                line.lineTo(point);
        }
        painter.setPen(QPen(color, 1.2));
        painter.drawPath(line);
        painter.setBrush(color);
        for (const auto& [day, details] : days)
            painter.drawEllipse(at(day, field->numberIn(details)), 1.6, 1.6);
        painter.setBrush(Qt::NoBrush);
        const QString label = MyTexts::text(field->labelKey);
        painter.drawText(QRectF(legendX, plot.bottom() + 12, 150, 10), Qt::AlignLeft,
                         QStringLiteral("— ") + label);
        // Legend entries are spaced by an estimate of 20 points plus 4 per character, capped at
        // 150, e.g. 60 points for a 10-character label.
        legendX += std::min(150.0, 20.0 + 4.0 * static_cast<double>(label.size()));
    }
    // The 28 points below the plot cover the day labels and the legend.
    pages.advance(height + 28);
}

void drawPathology(Pages& pages, const MyReportPathology& pathology) {
    // Reserves room so the pathology's heading and episode count are not split from each other
    // across a page break.
    pages.need(60);
    pages.text(QString::fromStdString(pathology.categoryName.value_or(pathology.categoryID)), 12, true);
    pages.text(MyTexts::format("strlocReportEpisodeCount", {QString::number(pathology.episodes.size())}),
               9.5);
    const MyEpisodeForm* form = formOf(pathology.categoryID);
    if (!form) return;

    // The month charts, one per month that has episodes.
    std::map<std::pair<int, int>, std::vector<std::pair<int, MyJson>>> months;
    for (const auto& episode : pathology.episodes) {
        const MyDateComponents day = MyDateFormatter::components(*episode->episodeDate());
        // Each episode joins its month's list with its day of the month and its form details.
        months[{day.year, day.month}].emplace_back(day.day, form->detailsOf(*episode));
    }
    for (auto& [month, days] : months) {
        MyDateComponents first;
        first.year = month.first;
        first.month = month.second;
        first.day = 1;
        const QString title =
            QString::fromStdString(MyDateFormatter::format(MyDateFormatter::date(first), "MMMM yyyy"));
        drawMonthChart(pages, *form, title, days);
    }

    // The table: a header of the values' names, then each episode's day and values. The day column
    // is as wide as its widest text (up to a third of the page), so a date never wraps; a row is as
    // tall as its tallest cell, so no text runs into the next row.
    const auto& fields = form->fields;
    QPainter& painter = pages.painter();
    QFont font("Sans Serif");
    font.setPointSizeF(7);
    std::vector<QStringList> rows;
    QStringList header{MyTexts::text("strlocReportDay")};
    for (const auto& field : fields) header << MyTexts::text(field.labelKey);
    for (const auto& episode : pathology.episodes) {
        const MyJson details = form->detailsOf(*episode);
        QString title = form->titleOf(details, episode->episodeDate());
        if (title.isEmpty())
            title = QString::fromStdString(MyDateFormatter::format(*episode->episodeDate(), "dd/MM/yyyy"));
        QStringList cells{title};
        for (const auto& field : fields) cells << field.displayText(details);
        rows.push_back(cells);
    }
    double dayWidth = 0;
    // The header is measured in bold and the rows in regular, matching how row() draws them; the 8
    // points leave room for the cell's 4-point inset.
    for (const bool bold : {true, false}) {
        font.setBold(bold);
        const QFontMetricsF metrics(font);
        for (const auto& cells : bold ? std::vector<QStringList>{header} : rows)
            dayWidth = std::max(dayWidth, metrics.horizontalAdvance(cells.front()) + 8);
    }
    // The day column is capped at a third of the width, e.g. about 171.7 points out of 515.
    dayWidth = std::min(dayWidth, pages.width() / 3);
    // The remaining width is split evenly among the fields; the floor of 1 avoids dividing by zero
    // for a form without fields.
    const double column = (pages.width() - dayWidth) / double(std::max<std::size_t>(fields.size(), 1));
    // Cell 0 is the day column; cell i from 1 on starts after it at column * (i - 1), and each
    // cell is 4 points narrower than its slot to leave a gap.
    auto cellRect = [&](int i, double height) {
        return i == 0 ? QRectF(pages.left(), pages.y(), dayWidth - 4, height)
                      : QRectF(pages.left() + dayWidth + column * (i - 1), pages.y(), column - 4, height);
    };
    auto row = [&](const QStringList& cells, bool header) {
        font.setBold(header);
        painter.setFont(font);
        // Minimum heights are 20 points for the header and 11 for a row; the row grows to its
        // tallest wrapped cell plus 2.
        double height = header ? 20 : 11;
        for (int i = 0; i < cells.size(); ++i)
            height = std::max(
                height, painter.boundingRect(cellRect(i, 10000), Qt::TextWordWrap | Qt::AlignLeft, cells[i])
                                .height() +
                            2);
        // The page break is decided row by row, so the header row is not repeated on a new page.
        pages.need(height);
        painter.setPen(Qt::black);
        for (int i = 0; i < cells.size(); ++i)
            painter.drawText(cellRect(i, height), Qt::TextWordWrap | Qt::AlignLeft | Qt::AlignTop, cells[i]);
        pages.advance(height);
        // The separator is drawn 1 point above the moved cursor, at the bottom edge of the row
        // just drawn.
        painter.setPen(QColor(0xe5, 0xe5, 0xea));
        painter.drawLine(QPointF(pages.left(), pages.y() - 1),
                         QPointF(pages.left() + pages.width(), pages.y() - 1));
    };
    row(header, true);
    for (const auto& cells : rows) row(cells, false);
    pages.advance(10);
}

}  // namespace

std::string MyDoctorReportPdf::render(const MyDoctorReport& report) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    {
        QPdfWriter writer(&buffer);
        writer.setPageSize(QPageSize(QPageSize::A4));
        // 72 dpi makes one device unit one point, which all of Pages' sizes rely on.
        writer.setResolution(72);
        writer.setTitle(MyTexts::text("strlocReportTitle"));
        writer.setCreator(QStringLiteral("Curavia"));
        // Pages is declared after the writer, so it is destroyed first and ends the painting while
        // the writer still exists.
        Pages pages(writer);

        pages.text(MyTexts::text("strlocReportTitle"), 18, true);
        pages.text(MyTexts::format("strlocReportPatient", {QString::fromStdString(report.patientName)}), 12);
        pages.text(MyTexts::format("strlocReportPeriod",
                                   {dayText(report.period.first), dayText(report.period.last)}),
                   11);
        pages.text(MyTexts::format("strlocReportMade", {QString::fromStdString(MyDateFormatter::format(
                                                           MyClock::now(), "dd/MM/yyyy HH:mm"))}),
                   8.5, false, Qt::darkGray);
        pages.advance(8);

        // When isEmpty() is true the report gets this line, and the else-if below adds no therapy
        // placeholder.
        if (report.isEmpty()) pages.text(MyTexts::text("strlocReportEmpty"), 12);
        if (!report.therapies.empty()) {
            pages.text(MyTexts::text("strlocReportTherapies"), 14, true);
            pages.text(MyTexts::text("strlocReportStripNote"), 8.5, false, Qt::darkGray);
            for (const auto& therapy : report.therapies) drawTherapy(pages, therapy);
        } else if (!report.isEmpty()) {
            // A section without content still says so, rather than leave the doctor to wonder.
            pages.text(MyTexts::text("strlocReportTherapies"), 14, true);
            pages.text(MyTexts::text("strlocReportNoTherapy"), 10);
        }
        // The episodes section appears only when there are pathologies; unlike therapies, it has
        // no placeholder.
        if (!report.pathologies.empty()) {
            pages.advance(6);
            pages.text(MyTexts::text("strlocReportEpisodes"), 14, true);
            for (const auto& pathology : report.pathologies) drawPathology(pages, pathology);
        }
    }
    return bytes.toStdString();
}

std::string MyDoctorReportPdf::fileName(const MyDoctorReport& report) {
    // Produces "report-" followed by the period's first and last days, each as yyyy-MM-dd, and
    // ".pdf".
    return "report-" + dayText(report.period.first, "yyyy-MM-dd").toStdString() + "-" +
           dayText(report.period.last, "yyyy-MM-dd").toStdString() + ".pdf";
}

}  // namespace curavia
