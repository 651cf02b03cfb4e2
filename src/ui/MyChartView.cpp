/*
 * Holds a chart's series. Each series keeps its own points and signals their changes. The chart
 * parents the series it creates and signals when its list changes.
 */
#include "ui/MyChartView.h"

namespace curavia {

void MyChartSeries::setPoints(const QList<QPointF>& points) {
    // An equal list changes nothing and sends no signal.
    if (points == points_) return;
    points_ = points;
    emit pointsChanged();
}

void MyChartSeries::addPoint(double x, double y) {
    // Appends and signals every time, even for a point already present.
    points_.append(QPointF(x, y));
    emit pointsChanged();
}

MyChartView::MyChartView(QObject* parent) : MyView(parent) {
    setBackgroundColor(Qt::white);
}

MyChartSeries* MyChartView::addSeries(const QString& name, const QColor& color) {
    auto* series = new MyChartSeries(this);
    series->setName(name);
    series->setColor(color);
    series_.append(series);
    emit seriesChanged();
    return series;
}

void MyChartView::removeAllSeries() {
    if (series_.isEmpty()) return;
    // The list is emptied and signalled before the old series are deleted later, so readers see
    // the empty list while the objects still exist.
    const auto old = series_;
    series_.clear();
    emit seriesChanged();
    for (auto* series : old) series->deleteLater();
}

QList<QObject*> MyChartView::seriesObjects() const {
    QList<QObject*> objects;
    for (auto* series : series_) objects.append(series);
    return objects;
}

}  // namespace curavia
