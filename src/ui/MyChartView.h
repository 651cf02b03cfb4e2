#pragma once

#include <QtQml/qqmlregistration.h>
#include <QList>
#include <QPointF>

#include "ui/MyView.h"

namespace curavia {

// One line of a chart: its legend label, colour and points, drawn with round point marks that
// have a hole of holeColor.
class MyChartSeries : public QObject {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(QString, name, setName, QString())
    MY_PROPERTY(QColor, color, setColor, QColor(Qt::black))
    MY_PROPERTY(double, lineWidth, setLineWidth, 1.0)
    MY_PROPERTY(double, pointRadius, setPointRadius, 0.0)
    MY_PROPERTY(double, holeRadius, setHoleRadius, 0.0)
    MY_PROPERTY(QColor, holeColor, setHoleColor, QColor(Qt::white))
    MY_PROPERTY(bool, valuesVisible, setValuesVisible, false)
    Q_PROPERTY(QList<QPointF> points READ points NOTIFY pointsChanged)

  public:
    using QObject::QObject;
    QList<QPointF> points() const { return points_; }
    void setPoints(const QList<QPointF>& points);
    Q_INVOKABLE void addPoint(double x, double y);

  signals:
    void pointsChanged();

  private:
    QList<QPointF> points_;
};

// A line chart with value axes: the series, the axis ranges and what of the axes is drawn.
class MyChartView : public curavia::MyView {
    Q_OBJECT
    QML_ELEMENT
    MY_PROPERTY(double, xMinimum, setXMinimum, 0.0)
    MY_PROPERTY(double, xMaximum, setXMaximum, 1.0)
    MY_PROPERTY(double, yMinimum, setYMinimum, 0.0)
    MY_PROPERTY(double, yMaximum, setYMaximum, 1.0)
    MY_PROPERTY(int, xTickCount, setXTickCount, 5)
    MY_PROPERTY(int, yTickCount, setYTickCount, 5)
    // The y axis's labels at whole multiples of this step from yMinimum (a multiple of it where the
    // plot is short), instead of yTickCount; 0 for yTickCount.
    MY_PROPERTY(double, yTickInterval, setYTickInterval, 0.0)
    MY_PROPERTY(bool, xGridVisible, setXGridVisible, true)
    MY_PROPERTY(bool, yGridVisible, setYGridVisible, true)
    MY_PROPERTY(bool, xAxisLineVisible, setXAxisLineVisible, true)
    MY_PROPERTY(bool, yAxisLineVisible, setYAxisLineVisible, true)
    MY_PROPERTY(QColor, labelColor, setLabelColor, QColor(Qt::black))
    MY_PROPERTY(QColor, gridColor, setGridColor, QColor(0xd1, 0xd1, 0xd6))
    MY_PROPERTY(double, labelFontSize, setLabelFontSize, 11.0)
    MY_PROPERTY(bool, legendVisible, setLegendVisible, true)
    MY_PROPERTY(double, margin, setMargin, 0.0)
    // Length of the drawing-in animation, in milliseconds; 0 draws at once.
    MY_PROPERTY(int, animationDuration, setAnimationDuration, 0)
    Q_PROPERTY(QList<QObject*> series READ seriesObjects NOTIFY seriesChanged)

  public:
    explicit MyChartView(QObject* parent = nullptr);

    Q_INVOKABLE curavia::MyChartSeries* addSeries(const QString& name, const QColor& color);
    Q_INVOKABLE void removeAllSeries();
    QList<MyChartSeries*> series() const { return series_; }
    QList<QObject*> seriesObjects() const;

  signals:
    // The series list changed; each series signals its own changes.
    void seriesChanged();

  private:
    QList<MyChartSeries*> series_;
};

}  // namespace curavia
