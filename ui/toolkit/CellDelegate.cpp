/*
 * Cuts cell texts in initStyleOption, which painting and ShownText share, so helpEvent compares
 * the tooltip with exactly what the cell shows. The event filter watches the open editor and hands
 * a pasted block to the grid.
 */
#include "ui/toolkit/CellDelegate.h"

#include <QAbstractItemView>
#include <QHelpEvent>
#include <QKeyEvent>
#include <QStyle>
#include <QToolTip>

#include "ui/toolkit/CellElide.h"
#include "ui/toolkit/StringGrid.h"

namespace toolkit {

namespace {

// The margins the style keeps between a cell's edge and its text.
int TextWidth(const QStyleOptionViewItem& option)
{
    const QStyle* style = option.widget ? option.widget->style() : nullptr;
    // Taken off both sides: a style margin of 2 gives 3, so a 100-pixel cell leaves 94 for text.
    // With no widget to supply a style, the full width counts.
    const int margin = style ? style->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, option.widget) + 1 : 0;
    return option.rect.width() - 2 * margin;
}

}  // namespace

CellDelegate::CellDelegate(StringGrid* grid) : QStyledItemDelegate(grid), grid_(grid) {}

QString CellDelegate::ShownText(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem shown = option;
    initStyleOption(&shown, index);
    return shown.text;
}

void CellDelegate::initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const
{
    QStyledItemDelegate::initStyleOption(option, index);
    // Follows the base call, which supplies the text and any font from the model that the metrics
    // depend on.
    if (!option->text.isEmpty())
        option->text = ElideCellText(option->text, option->fontMetrics, TextWidth(*option));
}

bool CellDelegate::helpEvent(QHelpEvent* event, QAbstractItemView* view, const QStyleOptionViewItem& option,
                             const QModelIndex& index)
{
    // A tooltip that only repeats what the cell shows in full says nothing.
    const QString text = index.data().toString();
    if (event->type() == QEvent::ToolTip && ShownText(option, index) == text
        && index.data(Qt::ToolTipRole).toString() == text) {
        QToolTip::hideText();
        return true;
    }
    return QStyledItemDelegate::helpEvent(event, view, option, index);
}

bool CellDelegate::eventFilter(QObject* editor, QEvent* event)
{
    auto* key = event->type() == QEvent::KeyPress ? static_cast<QKeyEvent*>(event) : nullptr;
    if (key != nullptr && key->matches(QKeySequence::Paste) && grid_->ClipboardHoldsBlock()) {
        grid_->Paste();
        // Returning true keeps the key from the editor, which would otherwise paste the block into
        // its own cell too.
        return true;
    }
    return QStyledItemDelegate::eventFilter(editor, event);
}

}  // namespace toolkit
