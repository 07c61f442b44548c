#include "chart/chartexport.h"

#include "common/csvfile.h"
#include "common/numbertext.h"

#include <cmath>

namespace chartexport {

QList<QStringList> table(const QList<Point> &points, const QString &activityUnit, const QString &decimalPoint)
{
    QList<QStringList> rows;
    rows.reserve(points.size() + 1);
    QString activity = QStringLiteral("Aktywność");
    if (!activityUnit.isEmpty())
        activity += QStringLiteral(" [%1]").arg(activityUnit);
    rows << QStringList{QStringLiteral("Punkt"), QStringLiteral("Czas"), activity};
    for (const Point &point : points) {
        rows << QStringList{point.label,
                            std::isnan(point.time) ? QString() : halvora::numberToText(point.time, decimalPoint),
                            halvora::numberToText(point.activity, decimalPoint)};
    }
    return rows;
}

QByteArray csvBytes(const QList<Point> &points, const QString &activityUnit, const QString &decimalPoint)
{
    return csvfile::csvBytes(table(points, activityUnit, decimalPoint), csvfile::fieldSeparatorFor(decimalPoint));
}

QString clipboardText(const QList<Point> &points, const QString &activityUnit, const QString &decimalPoint)
{
    return csvfile::tabText(table(points, activityUnit, decimalPoint));
}

} // namespace chartexport
