#include "ui/toolkit/AxisLabels.h"

#include <string>

#include "core/NumberText.h"

namespace toolkit {

QString TickText(Tick tick)
{
    if (tick.multiple == 0)
        return QStringLiteral("0");
    std::string digits = std::to_string(tick.multiple < 0 ? -tick.multiple : tick.multiple);
    const std::size_t kept = digits.find_last_not_of('0') + 1;
    const int exponent = tick.power + static_cast<int>(digits.size());
    digits.erase(kept);
    return QString::fromStdString(LayOutDigits(tick.multiple < 0, digits, exponent));
}

void LabelAxis(QCategoryAxis* axis, const QList<AxisLabel>& labels)
{
    for (const QString& old : axis->categoriesLabels())
        axis->remove(old);
    if (labels.isEmpty())
        return;
    axis->setLabelsPosition(QCategoryAxis::AxisLabelsPositionOnValue);
    // A category ends at its label; the first one starts where it ends, so the lowest value is
    // labelled too.
    axis->setStartValue(labels.first().at);
    for (const AxisLabel& label : labels)
        axis->append(label.text, label.at);
    axis->setRange(labels.first().at, labels.last().at);
}

}  // namespace toolkit
